#pragma once
// One group panel of the inspector: a title with a fold arrow over the widgets of one
// subscribed component. Folded, the widgets are switched off and the arrow is turned.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
class Image;
class GridLayoutGroup;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class Agent;
class PyxalGUI;

class Minion : public engine::Behaviour {
public:
    engine::Ref<PyxalGUI> manager;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::RectTransform> self;
    engine::Ref<engine::RectTransform> fieldHolder;
    engine::Ref<engine::GridLayoutGroup> fieldLayout;
    std::vector<engine::Ref<Agent>> agents;
    engine::Ref<engine::RectTransform> foldIconRT;
    engine::Ref<engine::Image> foldIconImage;
    bool folded = false;

    void Fold(bool value);
    // The group header's button.
    void ToggleFold();

    static void Describe(engine::TypeBuilder<Minion>& t);
};

}  // namespace BrisvaneTools::Pyxal
