#pragma once
// Demo components of the console: marked members of every kind the inspector shows,
// plus the cases it must leave out (a private field, a list). They take no part in the
// game; Dummy2 adds inherited members and an override to the picture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrisvaneTools::Pyxal {

class Dummy : public engine::Behaviour {
public:
    enum class Mood : std::int32_t { Calm = 0, Busy = 1, Loud = 2 };

    float speed = 5.0f;      // slider 0..25
    float step = 1.0f;       // plus/minus 0.5
    float ratio = 0.5f;      // text input
    std::int32_t level = 0;  // slider -10..10
    std::int32_t count = 0;  // plus/minus 1
    std::int32_t score = 0;  // text input
    std::string title = "dummy";
    bool active = true;  // calls OnActiveChange after each edit
    Mood mood = Mood::Calm;
    engine::Vector2 offset;
    engine::Vector3 position;
    engine::Color tint = engine::Color::White();
    std::vector<std::int32_t> tags;  // marked, but no widget shows lists
    std::int32_t plain = 0;          // not marked

    std::int32_t activeChanges = 0;
    std::int32_t pings = 0;
    std::string lastConfigure;

    void OnActiveChange();
    void Ping();
    void Configure(bool loud, std::int32_t times, float scale, std::string label, engine::Vector2 at2,
                   engine::Vector3 at3, Mood as);
    virtual void Shout();

    std::int32_t Secret() const { return secret; }
    std::int32_t Whispers() const { return whispers; }

    static void Describe(engine::TypeBuilder<Dummy>& t);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Whisper();

    std::int32_t secret = 7;  // marked, but private: never listed
    std::int32_t whispers = 0;
};

class Dummy2 : public Dummy {
public:
    float bonus = 0.25f;  // plus/minus 0.25
    std::int32_t shouts = 0;

    void Shout() override;
    void ResetAll();

    static void Describe(engine::TypeBuilder<Dummy2>& t);
};

}  // namespace BrisvaneTools::Pyxal
