#pragma once
// The base of the console's widgets: one field of one component, shown and edited by name.
// A widget without a component of its own (a method's parameter, a vector's part) is
// `linked`: it only keeps `value` and tells its owner through onEdit.
//
// A widget never holds its component by pointer: every read and write resolves `target`
// again, and a component that is gone or about to go makes the widget invalid, so it
// removes itself at its next frame and writes nothing.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/text/FontFace.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/EventList.h"
#include "engine/reflect/Value.h"
#include "framework/debug/Settings.h"

namespace engine {
class SceneObject;
class RectTransform;
class Text;
struct FieldInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class Minion;

// What the widgets take from the console's settings, with the window's own size (the
// asset's size is only where the window starts).
struct Look {
    engine::Color front{0.15f, 0.55f, 0.95f, 1.0f};
    engine::Color back{0.85f, 0.3f, 0.3f, 1.0f};
    engine::Color dark{0.25f, 0.25f, 0.28f, 1.0f};
    engine::FontFace basic;
    float size = 0.75f;
    float headerFontSize = 21.0f;
    float parapgraphFontSize = 12.0f;

    static Look From(const Settings& settings, float size);
};
using ConsoleSettings = Look;

class Agent : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> self;
    engine::Ref<engine::Text> noon;                // name label
    engine::Ref<engine::SceneObject> focusButton;  // shown for widgets of their own only
    engine::Ref<Minion> manager;
    engine::Ref<engine::Component> target;
    bool linked = false;
    std::string field;
    engine::Value value;
    engine::EventList<> onEdit;
    engine::Vector2 pOffsetMin, pOffsetMax, pAnchorMin, pAnchorMax, pPivot, pSize;

    virtual void Load();
    virtual void Settings(const ConsoleSettings& settings);
    virtual void Watch();
    virtual void UnWatch();
    virtual void Write(const engine::Value& v);
    virtual void Edit(const engine::Value& v);
    virtual engine::Value Value() const;
    virtual void Tick();

    // The widget's focus button: alone on the screen, or back in its group.
    void ToggleFocus();

    // The field's description on the component's registered class, or nullptr.
    const engine::FieldInfo* Field() const;
    // The component is there and not on its way out.
    bool Valid() const;

    static void Describe(engine::TypeBuilder<Agent>& t);

protected:
    void SetLabel(const std::string& text);

private:
    void OnUpdate() override;
};

}  // namespace BrisvaneTools::Pyxal
