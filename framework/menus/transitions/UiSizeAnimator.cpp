/*
 * Turns cover progress into the size of the object's own rectangle, which shrinks from _fullSize
 * as the screen gets covered.
 */
#include "framework/menus/transitions/UiSizeAnimator.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/menus/transitions/TransitionRoutines.h"

namespace BrisvaneTools::Menus::Transitions {

engine::RectTransform* UiSizeAnimator::Frame() const {
    return GetSceneObject() ? GetSceneObject()->GetRectTransform() : nullptr;
}

void UiSizeAnimator::Setup(const std::string& sprite, engine::Color color, float closeDuration,
                           float openDuration) {
    SetBackgroundColor(color);
    // An empty name keeps the sprite the image already has.
    if (engine::Image* image = _spriteImage.Get(); image && !sprite.empty()) image->SetSpriteName(sprite);
    SetDurations(closeDuration, openDuration);
}

void UiSizeAnimator::ApplyProgress(float progress) {
    // With a full size of 800 x 600, progress 0.25 gives 600 x 450, and an overshoot to -0.1 gives
    // 880 x 660.
    if (engine::RectTransform* frame = Frame())
        frame->SetSizeDelta(BlendUnclamped(_fullSize, engine::Vector2{0.0f, 0.0f}, progress));
}

}  // namespace BrisvaneTools::Menus::Transitions
