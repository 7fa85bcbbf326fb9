/*
 * Gives the console sample components to show and operate. A Dummy subscribes itself to Pyxal for
 * as long as it lives, and Describe attaches a Command marker to the members meant for the
 * console. Its methods leave a counter, a string or a log line behind, so a call made through the
 * console can be seen to have arrived.
 */
#include "framework/debug/Dummy.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/log/MathFormat.h"
#include "engine/reflect/TypeBuilder.h"
#include "framework/debug/Pyxal.h"

namespace BrisvaneTools::Pyxal {

using Command = Pyxal::Command;

// Hands over a raw pointer to this component, so it must stay paired with the UnSubscribe in
// OnDestroy.
void Dummy::OnCreate() {
    Pyxal::Subscribe(this);
}
void Dummy::OnDestroy() {
    Pyxal::UnSubscribe(this);
}

// Reached by name: the marker on active holds the string "OnActiveChange", which must match the
// name the method is registered under in Describe.
void Dummy::OnActiveChange() {
    ++activeChanges;
}

void Dummy::Ping() {
    ++pings;
    engine::Log("[Dummy] Ping {}", pings);
}

// Keeps the received arguments as one line of text. The enum is cast to int because fmt does not
// format a scoped enum by itself, so Mood::Busy ends the line with 1; MathFormat.h covers the
// vectors.
void Dummy::Configure(bool loud, std::int32_t times, float scale, std::string label, engine::Vector2 at2,
                      engine::Vector3 at3, Mood as) {
    lastConfigure =
        fmt::format("{} {} {} {} {} {} {}", loud, times, scale, label, at2, at3, static_cast<int>(as));
}

void Dummy::Shout() {
    engine::LogWarning("[Dummy] {}!", title);
}

void Dummy::Whisper() {
    ++whispers;
}

// A marker's arguments select the widget: two numbers give a slider's range, one a plus/minus
// step. A string names the method to call when it sits on a field, but is descriptive text on a
// method. In Configure only loud and times have defaults, true and 3.
void Dummy::Describe(engine::TypeBuilder<Dummy>& t) {
    t.Name("BrisvaneTools.Pyxal.Dummy")
        .Base<engine::Behaviour>()
        .Field("speed", &Dummy::speed, {.attributes = {Command(0.0f, 25.0f)}})
        .Field("step", &Dummy::step, {.attributes = {Command(0.5f)}})
        .Field("ratio", &Dummy::ratio, {.attributes = {Command()}})
        .Field("level", &Dummy::level, {.attributes = {Command(-10, 10)}})
        .Field("count", &Dummy::count, {.attributes = {Command(1)}})
        .Field("score", &Dummy::score, {.attributes = {Command()}})
        .Field("title", &Dummy::title, {.attributes = {Command()}})
        .Field("active", &Dummy::active, {.attributes = {Command("OnActiveChange")}})
        .Field("mood", &Dummy::mood, {.attributes = {Command()}})
        .Field("offset", &Dummy::offset, {.attributes = {Command()}})
        .Field("position", &Dummy::position, {.attributes = {Command()}})
        .Field("tint", &Dummy::tint, {.attributes = {Command()}})
        .Field("tags", &Dummy::tags, {.attributes = {Command()}})
        .Field("plain", &Dummy::plain)
        .Field("secret", &Dummy::secret, {.isPublic = false, .attributes = {Command()}})
        .Method("OnActiveChange", &Dummy::OnActiveChange)
        .Method("Ping", &Dummy::Ping, {.attributes = {Command("Counts and logs a ping")}})
        .Method("Configure", &Dummy::Configure,
                {.params = {{"loud", true}, {"times", 3}, {"scale"}, {"label"}, {"at2"}, {"at3"}, {"as"}},
                 .attributes = {Command()}})
        .Method("Shout", &Dummy::Shout, {.attributes = {Command("Logs the title as a warning")}})
        .Method("Whisper", &Dummy::Whisper, {.isPublic = false, .attributes = {Command()}});
}

// The qualified call bypasses virtual dispatch; a plain Shout() here would call itself without
// end. One call adds one to shouts and logs one warning.
void Dummy2::Shout() {
    ++shouts;
    Dummy::Shout();
}

void Dummy2::ResetAll() {
    speed = 5.0f;
    level = 0;
    count = 0;
    bonus = 0.25f;
}

void Dummy2::Describe(engine::TypeBuilder<Dummy2>& t) {
    // Shout is registered again for the override; it keeps the base's marker.
    t.Name("BrisvaneTools.Pyxal.Dummy2")
        .Base<Dummy>()
        .Field("bonus", &Dummy2::bonus, {.attributes = {Command(0.25f)}})
        .Field("shouts", &Dummy2::shouts, {.serialized = false})
        .Method("Shout", &Dummy2::Shout)
        .Method("ResetAll", &Dummy2::ResetAll, {.attributes = {Command("Back to the starting values")}});
}

}  // namespace BrisvaneTools::Pyxal
