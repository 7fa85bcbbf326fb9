/*
 * Fills the engine's type registry with the debug console's types and adds one named start-up
 * step. RegisterDebugTypes pairs each class with a describing function: three are written here,
 * the others come from the classes themselves. A describing function gives the type's full name,
 * its base if it has one, then strings paired with member pointers. The two public calls share no
 * state; the start-up one only leaves a closure behind, which loads the mail account when the step
 * runs.
 */
#include "framework/debug/DebugTypes.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StartupRegistry.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/ColorPicker.h"
#include "framework/debug/Dummy.h"
#include "framework/debug/Email.h"
#include "framework/debug/FrameStats.h"
#include "framework/debug/InfoGroupUI.h"
#include "framework/debug/Infos.h"
#include "framework/debug/Logs.h"
#include "framework/debug/PaletteButton.h"
#include "framework/debug/Pyxal.h"
#include "framework/debug/Settings.h"
#include "framework/debug/gui/Agent.h"
#include "framework/debug/gui/MethodAgent.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/NiceToggle.h"
#include "framework/debug/gui/PyxalGUI.h"
#include "framework/debug/gui/ValueAgents.h"

namespace BrisvaneTools::Pyxal {

namespace {

// The strings stand apart from the C++ members. Renaming a member without touching this list stops
// the build, because the member pointer no longer resolves, but a changed string compiles and
// silently alters the name reflection uses. The spelling of each string therefore matters as much
// as the pointer beside it.
void DescribeSettings(engine::TypeBuilder<Settings>& t) {
    t.Name("BrisvaneTools.Pyxal.Settings")
        .Base<engine::Asset>()
        .Field("logReceiver", &Settings::logReceiver)
        .Field("hideButton", &Settings::hideButton)
        .Field("freezeTime", &Settings::freezeTime)
        .Field("severity", &Settings::severity)
        .Field("showTime", &Settings::showTime)
        .Field("showTrace", &Settings::showTrace)
        .Field("palettes", &Settings::palettes)
        .Field("front", &Settings::front)
        .Field("back", &Settings::back)
        .Field("dark", &Settings::dark)
        .Field("basic", &Settings::basic)
        .Field("size", &Settings::size)
        .Field("headerFontSize", &Settings::headerFontSize)
        .Field("parapgraphFontSize", &Settings::parapgraphFontSize)
        .Field("logLimit", &Settings::logLimit);
}

// Unlike Settings and Logs, this type names no base, so only the fields listed here are described.
// count is visible to reflection but marked as not serialized, so a tally from one run is not kept
// with the filter's set-up.
void DescribeFilter(engine::TypeBuilder<Logs::Filter>& t) {
    t.Name("BrisvaneTools.Pyxal.Logs.Filter")
        .Field("type", &Logs::Filter::type)
        .Field("text", &Logs::Filter::text)
        .Field("image", &Logs::Filter::image)
        .Field("count", &Logs::Filter::count, {.serialized = false})
        .Field("active", &Logs::Filter::active)
        .Field("toggle", &Logs::Filter::toggle);
}

// The cast on ToggleFilter selects the form taking an std::int32_t, which is the one callers reach
// by name. Member pointers carry no parameter names, so the two methods with an argument spell
// theirs out in params. types is described but kept out of serialization, as count is in Filter.
void DescribeLogs(engine::TypeBuilder<Logs>& t) {
    t.Name("BrisvaneTools.Pyxal.Logs")
        .Base<engine::Behaviour>()
        .Field("lineTemplate", &Logs::lineTemplate)
        .Field("panel", &Logs::panel)
        .Field("holder", &Logs::holder)
        .Field("font", &Logs::font)
        .Field("activeColor", &Logs::activeColor)
        .Field("inactiveColor", &Logs::inactiveColor)
        .Field("size", &Logs::size)
        .Field("severity", &Logs::severity)
        .Field("type", &Logs::type)
        .Field("date", &Logs::date)
        .Field("trace", &Logs::trace)
        .Field("filters", &Logs::filters)
        .Field("types", &Logs::types, {.serialized = false})
        .Field("limit", &Logs::limit)
        .Field("onFilter", &Logs::onFilter)
        .Field("onDraw", &Logs::onDraw)
        .Method("Initialize", &Logs::Initialize)
        .Method("Refresh", &Logs::Refresh)
        .Method("Open", &Logs::Open)
        .Method("Close", &Logs::Close)
        .Method("ClearItems", &Logs::ClearItems)
        .Method("ToggleFilter", static_cast<void (Logs::*)(std::int32_t)>(&Logs::ToggleFilter),
                {.params = {{"index"}}})
        .Method("Resize", &Logs::Resize, {.params = {{"size"}}});
}

}  // namespace

// Parts come before the types built on them: Logs::Filter before Logs, NiceToggle::Set before
// NiceToggle, Dummy before Dummy2, which names it as its base. A new type fits the list by the
// same rule.
void RegisterDebugTypes(engine::TypeRegistry& registry) {
    // Names are tied to enumerators rather than to positions, so reordering this list changes no
    // value. LogKind goes in under its bare name, while Dummy::Mood carries the full dotted one.
    registry.Enum<engine::LogKind>("LogKind", {{"Error", engine::LogKind::Error},
                                               {"Assert", engine::LogKind::Assert},
                                               {"Warning", engine::LogKind::Warning},
                                               {"Log", engine::LogKind::Log},
                                               {"Exception", engine::LogKind::Exception}});
    registry.Enum<Dummy::Mood>(
        "BrisvaneTools.Pyxal.Dummy.Mood",
        {{"Calm", Dummy::Mood::Calm}, {"Busy", Dummy::Mood::Busy}, {"Loud", Dummy::Mood::Loud}});
    registry.Register<Settings>(DescribeSettings);
    registry.Register<Logs::Filter>(DescribeFilter);
    registry.Register<Logs>(DescribeLogs);
    // From here on the describing functions belong to the classes, which lets them take the
    // address of private members, as Dummy does for secret and Whisper.
    registry.Register<Email>(&Email::Describe);
    registry.Register<PaletteButton>(&PaletteButton::Describe);
    registry.Register<ColorPicker>(&ColorPicker::Describe);
    registry.Register<InfoGroupUI>(&InfoGroupUI::Describe);
    registry.Register<Infos>(&Infos::Describe);
    registry.Register<NiceToggle::Set>(&NiceToggle::DescribeSet);
    registry.Register<NiceToggle>(&NiceToggle::Describe);
    registry.Register<Agent>(&Agent::Describe);
    registry.Register<SliderAgent>(&SliderAgent::Describe);
    registry.Register<CounterAgent>(&CounterAgent::Describe);
    registry.Register<InputFieldAgent>(&InputFieldAgent::Describe);
    registry.Register<ToggleAgent>(&ToggleAgent::Describe);
    registry.Register<DropAgent>(&DropAgent::Describe);
    registry.Register<VectorAgent>(&VectorAgent::Describe);
    registry.Register<ColorAgent>(&ColorAgent::Describe);
    registry.Register<MethodAgent>(&MethodAgent::Describe);
    registry.Register<Minion>(&Minion::Describe);
    registry.Register<PyxalGUI>(&PyxalGUI::Describe);
    registry.Register<Dummy>(&Dummy::Describe);
    registry.Register<Dummy2>(&Dummy2::Describe);
    registry.Register<FrameStats>(&FrameStats::Describe);
}

// Nothing is loaded during this call. The closure captures nothing, so it has no lifetime to
// guard, and it ignores the runtime it is given because LoadAccount needs no argument. Email::Send
// later depends on the result: it refuses to send while Pyxal::Account() is null.
void RegisterDebugStartup() {
    engine::StartupRegistry::Add("Pyxal.LoadAccount", [](engine::Runtime&) { Pyxal::LoadAccount(); });
}

}  // namespace BrisvaneTools::Pyxal
