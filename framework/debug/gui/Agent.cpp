/*
 * Shows and edits one named field of a component, looking both up again at each access. An edit
 * goes from Edit to Write, which fits the value to the field and stores it, and then out through
 * onEdit, so listeners run after the component has changed. `value` is what Value falls back on
 * when the target or its field cannot be found, and the sole store of a widget without a target.
 * Each frame OnUpdate calls the virtual Tick, which refreshes the label or removes the widget.
 */
#include "framework/debug/gui/Agent.h"

#include <fmt/format.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/PyxalGUI.h"

namespace BrisvaneTools::Pyxal {

// The values are matched to Look's members by position. The last three are plain floats, so
// reordering them in the struct would still compile and mix up the sizes.
Look Look::From(const Settings& settings, float size) {
    return Look{settings.front,
                settings.back,
                settings.dark,
                settings.basic,
                size,
                settings.headerFontSize,
                settings.parapgraphFontSize};
}

bool Agent::Valid() const {
    const engine::Component* c = target.Get();
    return c && !c->IsDestroyPending() && c->GetSceneObject() && !c->GetSceneObject()->IsDestroyPending();
}

const engine::FieldInfo* Agent::Field() const {
    const engine::Component* c = target.Get();
    if (!c) return nullptr;
    const engine::TypeInfo* type = engine::TypeRegistry::Global().TypeOf(*c);
    return type ? type->FindField(field) : nullptr;
}

engine::Value Agent::Value() const {
    if (!Valid()) return value;
    const engine::FieldInfo* f = Field();
    if (!f) return value;
    return f->Get(static_cast<const engine::Object*>(target.Get()));
}

void Agent::Edit(const engine::Value& v) {
    // Set before the virtual Write, which then replaces it with the value in the form the field
    // takes.
    value = v;
    Write(v);
    onEdit.Invoke();
}

void Agent::Write(const engine::Value& v) {
    engine::Value written = v;
    if (Valid()) {
        if (const engine::FieldInfo* f = Field()) {
            const float* asFloat = v.Get<float>();
            // A float meant for an Int field is rounded first: 2.6 is written as 3, and `value`
            // then holds the integer 3 as well.
            if (asFloat && f->type && f->type->kind == engine::FieldKind::Int)
                written = engine::Value(static_cast<std::int32_t>(engine::Mathf::RoundToInt(*asFloat)));
            if (!f->Set(static_cast<engine::Object*>(target.Get()), written))
                engine::LogError("[Pyxal] {}: a {} does not fit this field", field,
                                 engine::ValueTypeName(v.Type()));
        }
    }
    value = written;
}

void Agent::SetLabel(const std::string& text) {
    if (engine::Text* label = noon.Get()) label->SetText(text);
}

void Agent::Load() {
    SetLabel(field);
    // A parameter or a vector's part stands alone only with its owner.
    if (engine::SceneObject* button = focusButton.Get()) button->SetActive(!linked);
}

void Agent::Settings(const ConsoleSettings& settings) {
    // Called every frame by method widgets: a size set again would lay the label out again.
    const float fontSize = settings.parapgraphFontSize * settings.size;
    if (engine::Text* label = noon.Get(); label && label->GetFontSize() != fontSize)
        label->SetFontSize(fontSize);
}

void Agent::Tick() {
    if (Valid()) {
        SetLabel(field);
        return;
    }
    // A linked widget has no target, so Valid is false for it in normal use; its owner decides
    // when it goes.
    if (linked) return;
    Minion* group = manager.Get();
    PyxalGUI* window = group ? group->manager.Get() : nullptr;
    if (window) {
        // Going through the window also takes the widget out of its group's list and closes a
        // group left empty.
        window->Destroy(this);
    } else {
        // Outside a window (tests, tools) the widget still goes away by itself.
        engine::Destroy(*GetSceneObject());
    }
}

void Agent::ToggleFocus() {
    Minion* group = manager.Get();
    PyxalGUI* window = group ? group->manager.Get() : nullptr;
    if (!window) return;
    // While anything is in focus, the button brings that back, whichever widget it belongs to.
    if (window->Focusing()) {
        window->UnFocus();
    } else {
        window->Focus(self.Get());
    }
}

void Agent::OnUpdate() {
    Tick();
}

// Saves the rect's placement, then docks it to the parent's bottom edge: under a parent 800 wide
// it becomes 750 wide and 200 high, centred, with its lower edge 25 above the bottom.
void Agent::Watch() {
    engine::RectTransform* rect = self.Get();
    if (!rect) return;
    pOffsetMin = rect->GetOffsetMin();
    pOffsetMax = rect->GetOffsetMax();
    pAnchorMin = rect->GetAnchorMin();
    pAnchorMax = rect->GetAnchorMax();
    pPivot = rect->GetPivot();
    pSize = rect->GetSizeDelta();
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 0.0f});
    rect->SetSizeDelta({-50.0f, 200.0f});
    rect->SetAnchoredPosition({0.0f, 25.0f});
}

// Needs a Watch before it, because the saved values start at zero and are zeroed again here.
// Anchors and pivot go back first, since size and offsets are measured from them.
void Agent::UnWatch() {
    engine::RectTransform* rect = self.Get();
    if (!rect) return;
    rect->SetAnchorMin(pAnchorMin);
    rect->SetAnchorMax(pAnchorMax);
    rect->SetPivot(pPivot);
    rect->SetSizeDelta(pSize);
    rect->SetOffsetMin(pOffsetMin);
    rect->SetOffsetMax(pOffsetMax);
    pOffsetMin = pOffsetMax = pAnchorMin = pAnchorMax = pPivot = pSize = engine::Vector2();
}

void Agent::Describe(engine::TypeBuilder<Agent>& t) {
    t.Name("BrisvaneTools.Pyxal.Agent")
        .Base<engine::Behaviour>()
        .Field("self", &Agent::self)
        .Field("noon", &Agent::noon)
        .Field("focusButton", &Agent::focusButton)
        .Field("manager", &Agent::manager, {.serialized = false})
        .Field("target", &Agent::target, {.serialized = false})
        .Field("linked", &Agent::linked, {.serialized = false})
        .Field("field", &Agent::field, {.serialized = false})
        .Field("onEdit", &Agent::onEdit)
        .Method("ToggleFocus", &Agent::ToggleFocus)
        .Method("Load", &Agent::Load)
        .Method("Watch", &Agent::Watch)
        .Method("UnWatch", &Agent::UnWatch);
}

}  // namespace BrisvaneTools::Pyxal
