/*
 * Turns a reflected method into a small form and calls it. Load fills `parametorObjects` with one
 * start value per parameter, builds a linked widget for each kind it can show, and hooks the
 * widget's onEdit so that each edit is copied back into the same position. The execute button
 * hands that list to Execute, which invokes the method on the target. The widget's manager must be
 * set before Load, since the parameter widgets are made from templates reached through the group's
 * window.
 */
#include "framework/debug/gui/MethodAgent.h"

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/NiceToggle.h"
#include "framework/debug/gui/PyxalGUI.h"
#include "framework/debug/gui/ValueAgents.h"

namespace BrisvaneTools::Pyxal {

engine::Value MethodAgent::StartValue(const engine::FieldType& type) {
    switch (type.kind) {
        case engine::FieldKind::Bool:
            return engine::Value(false);
        case engine::FieldKind::Int:
            return engine::Value(std::int32_t{0});
        case engine::FieldKind::Float:
            return engine::Value(0.0f);
        case engine::FieldKind::String:
            return engine::Value("string");
        case engine::FieldKind::Vector2:
            return engine::Value(engine::Vector2());
        case engine::FieldKind::Vector3:
            return engine::Value(engine::Vector3());
        // An enum starts at the first registered member's value, which need not be 0. An enum that
        // is unregistered or has no members yields an empty Value.
        case engine::FieldKind::Enum: {
            const engine::EnumInfo* e = engine::TypeRegistry::Global().FindEnum(type.cppType);
            if (e && !e->members.empty()) return engine::Value(e->members.front().second);
            return {};
        }
        default:
            return {};
    }
}

Agent* MethodAgent::MakeParameter(std::size_t i, const engine::ParamInfo& param) {
    Minion* group = manager.Get();
    PyxalGUI* window = group ? group->manager.Get() : nullptr;
    if (!window || !param.type) return nullptr;
    // Load appends the start value for position i before calling this, so the index is in range.
    // The reference holds because nothing is appended while the widget is built.
    const engine::Value& start = parametorObjects[i];
    auto make = [&](const engine::Ref<engine::SceneObject>& from) -> class Agent* {
        class Agent* widget = window->Create(from.Get());
        if (!widget) return nullptr;
        // Passing false keeps the template's local placement instead of its place in the world.
        widget->GetSceneObject()->GetTransform()->SetParent(GetSceneObject()->GetTransform(), false);
        widget->GetSceneObject()->SetActive(true);
        return widget;
    };
    switch (param.type->kind) {
        case engine::FieldKind::Bool:
            return make(window->toggleAgent);
        case engine::FieldKind::Int:
        case engine::FieldKind::Float:
        case engine::FieldKind::String: {
            class Agent* widget = make(window->fieldAgent);
            if (auto* field = dynamic_cast<InputFieldAgent*>(widget)) {
                // Int, Float and String share the text widget. The start value is put in without
                // notifying, so that filling the box does not count as an edit.
                field->value = start;
                if (engine::InputField* input = field->input.Get())
                    input->SetTextWithoutNotify(start.ToString());
            }
            return widget;
        }
        case engine::FieldKind::Enum: {
            class Agent* widget = make(window->dropAgent);
            if (auto* drop = dynamic_cast<DropAgent*>(widget)) {
                // There is no component field from which the choices could be read, so the enum
                // and its member values are supplied here, in registration order.
                drop->type = engine::TypeRegistry::Global().FindEnum(param.type->cppType);
                drop->values.clear();
                if (drop->type)
                    for (const auto& member : drop->type->members) drop->values.push_back(member.second);
                drop->value = start;
            }
            return widget;
        }
        case engine::FieldKind::Vector2:
        case engine::FieldKind::Vector3: {
            class Agent* widget = make(window->vectorAgent);
            if (widget) widget->value = start;
            return widget;
        }
        default:
            return nullptr;
    }
}

// May be called again on the same widget: the old values and parameter widgets are dropped first.
// `method` keeps a pointer to `info`, so the registry's description must outlive this widget.
void MethodAgent::Load(const engine::MethodInfo& info, engine::Component& component,
                       const Pyxal::Command& attribute) {
    parametorObjects.clear();
    for (const auto& old : parameters)
        if (class Agent* a = old.Get()) engine::Destroy(*a->GetSceneObject());
    parameters.clear();
    method = &info;
    target = &component;
    field = info.name;
    description = attribute.description;
    const engine::Ref<MethodAgent> me(this);
    for (std::size_t i = 0; i < info.params.size(); ++i) {
        const engine::ParamInfo& param = info.params[i];
        parametorObjects.push_back(param.defaultValue
                                       ? *param.defaultValue
                                       : (param.type ? StartValue(*param.type) : engine::Value()));
        class Agent* widget = MakeParameter(i, param);
        // Null widgets are stored too, so that `parameters` and `parametorObjects` keep the same
        // positions as the method's parameters.
        parameters.emplace_back(widget);
        if (!widget) continue;
        const engine::Ref<class Agent> part(widget);
        // The listener holds Refs instead of pointers, so it does nothing once either widget is
        // gone. The index is checked because a later Load can leave a shorter list.
        widget->onEdit.AddListener([me, part, i] {
            MethodAgent* owner = me.Get();
            class Agent* a = part.Get();
            if (owner && a && i < owner->parametorObjects.size()) owner->parametorObjects[i] = a->value;
        });
        // Must come before Load, which hides the focus button of a linked widget.
        widget->linked = true;
        widget->field = param.name;
        widget->Load();
        // The switch is set after the widget's Load. Initialize snaps it to the start value
        // without invoking `pressed`; an empty value counts as off.
        if (auto* toggle = dynamic_cast<ToggleAgent*>(widget)) {
            const bool* on = parametorObjects[i].Get<bool>();
            if (NiceToggle* sw = toggle->niceToggle.Get()) sw->Initialize(on && *on);
            toggle->value = parametorObjects[i];
        }
    }
    Agent::Load();
    if (engine::Button* execute = executeButton.Get()) {
        // The parameter widgets were added as children after the button, so it is moved back below
        // them.
        execute->GetSceneObject()->GetTransform()->SetAsLastSibling();
        // Without this, a second Load would leave two listeners and one click would run the method
        // twice.
        execute->OnClick().RemoveAllListeners();
        execute->OnClick().AddListener([me] {
            if (MethodAgent* a = me.Get()) a->Execute();
        });
    }
}

bool MethodAgent::Execute() {
    engine::Component* component = target.Get();
    // Valid also turns down a component that still exists but is waiting to be destroyed. An empty
    // result from Invoke is returned as false.
    if (!method || !Valid()) {
        engine::LogWarning("[Pyxal] {}: its component is gone", field);
        return false;
    }
    return method->Invoke(static_cast<engine::Object*>(component), parametorObjects).has_value();
}

void MethodAgent::Settings(const ConsoleSettings& settings) {
    Agent::Settings(settings);
    // Replaces the plain name set by Agent::Load with two lines. With font sizes 21 and 12 and a
    // window size of 0.75, the name is drawn at 15.75 and the description at 9.
    SetLabel(fmt::format("<size={}>{}</size>\n<size={}><color=#808080>{}</size>",
                         settings.headerFontSize * settings.size, field,
                         settings.size * settings.parapgraphFontSize, description));
}

// Replaces the base Tick, which would set the label back to the bare name. Reading the window's
// size each frame lets a Resize show up without rebuilding the widget.
void MethodAgent::Tick() {
    Minion* group = manager.Get();
    const PyxalGUI* window = group ? group->manager.Get() : nullptr;
    if (window) Settings(Look::From(window->CurrentSettings(), window->Size()));
}

void MethodAgent::Describe(engine::TypeBuilder<MethodAgent>& t) {
    t.Name("BrisvaneTools.Pyxal.MethodAgent")
        .Base<Agent>()
        .Field("executeButton", &MethodAgent::executeButton)
        .Field("description", &MethodAgent::description, {.serialized = false})
        .Method("Execute", &MethodAgent::Execute);
}

}  // namespace BrisvaneTools::Pyxal
