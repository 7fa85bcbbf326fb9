#pragma once
// The widget of one marked method: its name and description, one linked widget per
// parameter and an execute button that calls the method with what those widgets hold.
// A parameter without a default starts from its kind's start value (false, 0, "string",
// zero vectors, the first member); a kind without a widget keeps the no-default marker
// (an empty Value), and the call then fails in the registry's way, with one log line.
#include <vector>

#include "engine/reflect/TypeInfo.h"
#include "framework/debug/Pyxal.h"
#include "framework/debug/gui/Agent.h"

namespace engine {
class Button;
}

namespace BrisvaneTools::Pyxal {

class MethodAgent : public Agent {
public:
    engine::Ref<engine::Button> executeButton;
    std::vector<engine::Value> parametorObjects;
    std::string description;
    const engine::MethodInfo* method = nullptr;
    std::vector<engine::Ref<Agent>> parameters;  // the parameter widgets, by position

    using Agent::Load;
    void Load(const engine::MethodInfo& info, engine::Component& component, const Pyxal::Command& attribute);
    void Settings(const ConsoleSettings& settings) override;
    void Tick() override;
    // Calls the method on the component with `parametorObjects`; false when it could not.
    bool Execute();
    // The start value of a parameter without a default (empty for kinds without a widget).
    static engine::Value StartValue(const engine::FieldType& type);

    static void Describe(engine::TypeBuilder<MethodAgent>& t);

private:
    class Agent* MakeParameter(std::size_t i, const engine::ParamInfo& param);
};

}  // namespace BrisvaneTools::Pyxal
