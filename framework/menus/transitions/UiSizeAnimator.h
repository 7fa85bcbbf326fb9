#pragma once
// The sprite-shaped look of the screen transitioner: the size of the animated rectangle (the
// opening, shaped by the sprite) goes from `_fullSize` (uncovered) to (0, 0) (covered) on a
// close and back on an open (unclamped, so a curve may overshoot). How sprite and background
// compose the look is the template's business: the sprite image masks the background out.
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "framework/menus/transitions/UiCover.h"

namespace engine {
class RectTransform;
}

namespace BrisvaneTools::Menus {
struct MenusTypeAccess;
}

namespace BrisvaneTools::Menus::Transitions {

class UiSizeAnimator : public UiCover {
public:
    engine::RectTransform* Frame() const;
    void Setup(const std::string& sprite, engine::Color color, float closeDuration, float openDuration);
    engine::Vector2 FullSize() const { return _fullSize; }

protected:
    void ApplyProgress(float progress) override;

private:
    friend struct Menus::MenusTypeAccess;
    engine::Ref<engine::Image> _spriteImage;
    engine::Vector2 _fullSize;
};

}  // namespace BrisvaneTools::Menus::Transitions
