/*
 * Folds a group by switching its widgets' objects on or off and turning the arrow to match. Fold
 * sets a given state and can be repeated without harm; ToggleFold flips the state and then asks
 * the window for a new layout.
 */
#include "framework/debug/gui/Minion.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "framework/debug/gui/Agent.h"
#include "framework/debug/gui/PyxalGUI.h"

namespace BrisvaneTools::Pyxal {

// Acts on the widgets listed at the time of the call, so the list must be filled first; one added
// later keeps its own active state until the next Fold.
void Minion::Fold(bool value) {
    for (const auto& ref : agents)
        if (Agent* agent = ref.Get()) agent->GetSceneObject()->SetActive(!value);
    folded = value;
    // The arrow points right when folded and down when open.
    if (engine::RectTransform* arrow = foldIconRT.Get())
        arrow->SetLocalRotation(engine::Quaternion::Euler({0.0f, 0.0f, value ? 90.0f : 0.0f}));
}

void Minion::ToggleFold() {
    Fold(!folded);
    // Canvases are brought up to date at once, while the window's own rebuild waits for the next
    // frame.
    engine::Canvas::ForceUpdateCanvases();
    if (PyxalGUI* window = manager.Get()) window->CallRebuild();
}

void Minion::Describe(engine::TypeBuilder<Minion>& t) {
    t.Name("BrisvaneTools.Pyxal.Minion")
        .Base<engine::Behaviour>()
        .Field("manager", &Minion::manager, {.serialized = false})
        .Field("title", &Minion::title)
        .Field("self", &Minion::self)
        .Field("fieldHolder", &Minion::fieldHolder)
        .Field("fieldLayout", &Minion::fieldLayout)
        .Field("foldIconRT", &Minion::foldIconRT)
        .Field("foldIconImage", &Minion::foldIconImage)
        .Field("folded", &Minion::folded, {.serialized = false})
        .Method("ToggleFold", &Minion::ToggleFold)
        .Method("Fold", &Minion::Fold, {.params = {{"value"}}});
}

}  // namespace BrisvaneTools::Pyxal
