/*
 * Pairs each element class with a plain save record. ToElementSave copies the live fields into a
 * record, VisitFields gives the record's fields their keys, and FromElementSave copies a loaded
 * record back into the element. RegisterDemoTypes describes the same classes to the type registry,
 * so that they can also be created from asset files.
 */
#pragma once
// A small saveable store with two kinds of element, as a game would author one:
// upgrades (a level and an unlocked flag) and characters (experience and the
// name of the equipped kit).

#include <cstdint>
#include <string>

#include "engine/reflect/TypeRegistry.h"
#include "framework/core/datastores/ElementSaveable.h"
#include "framework/core/datastores/StoreSaveable.h"

namespace demo {

using namespace BrisvaneTools::Core::DesignPatterns;
namespace Save = BrisvaneTools::Core::Save;

// The record names itself as template argument while it is still incomplete, so the body of
// ElementSaveable must not need its size or members at this point.
struct UpgradeSave : ElementSaveable<UpgradeSave>::ElementSave {
    std::int32_t level = 0;
    bool unlocked = false;
    // The order of these calls is the order of the keys in the saved text, which tests compare
    // literally. A key missing from the text leaves the default: {"level":5} loads with unlocked
    // false.
    void VisitFields(Save::FieldVisitor& v) override {
        v.Field("level", level);
        v.Field("unlocked", unlocked);
    }
};

class Upgrade : public ElementSaveable<UpgradeSave> {
public:
    Upgrade() = default;
    Upgrade(std::string guid, std::string name, std::int32_t authoredLevel)
        : ElementSaveable(std::move(guid), std::move(name)), level(authoredLevel) {}

    std::int32_t level = 0;
    bool unlocked = false;
    int fromSaveCalls = 0;
    // Becomes true only through a call with null, so false can also mean that FromElementSave has
    // not run yet.
    bool lastFromSaveWasNone = false;

protected:
    void FromElementSave(const UpgradeSave* save) override {
        ++fromSaveCalls;
        lastFromSaveWasNone = save == nullptr;
        // Null means there is no usable record. Returning here keeps the authored values instead
        // of resetting them.
        if (!save) return;
        level = save->level;
        unlocked = save->unlocked;
    }
    UpgradeSave ToElementSave() const override {
        UpgradeSave save;
        save.level = level;
        save.unlocked = unlocked;
        return save;
    }
};

struct CharacterSave : ElementSaveable<CharacterSave>::ElementSave {
    std::int32_t experience = 0;
    std::string kit;
    void VisitFields(Save::FieldVisitor& v) override {
        v.Field("experience", experience);
        v.Field("kit", kit);
    }
};

class Character : public ElementSaveable<CharacterSave> {
public:
    Character() = default;
    Character(std::string guid, std::string name) : ElementSaveable(std::move(guid), std::move(name)) {}

    std::int32_t experience = 0;
    std::string kit = "home";
    bool lastFromSaveWasNone = false;

protected:
    // Follows the same rule as Upgrade: without a record, experience and kit stay as authored.
    void FromElementSave(const CharacterSave* save) override {
        lastFromSaveWasNone = save == nullptr;
        if (!save) return;
        experience = save->experience;
        kit = save->kit;
    }
    CharacterSave ToElementSave() const override {
        CharacterSave save;
        save.experience = experience;
        save.kit = kit;
        return save;
    }
};

// Elements of both kinds in one store.
class DemoStore : public StoreSaveable<ElementSaveable<>> {};

// The demo classes as authored assets ("Demo.Upgrade", "Demo.Character", "Demo.DemoStore").
inline void RegisterDemoTypes(engine::TypeRegistry& registry) {
    registry.Register<Upgrade>([](engine::TypeBuilder<Upgrade>& t) {
        // Only level is described, so an asset cannot set unlocked. It starts false and changes
        // through a save record or code.
        t.Name("Demo.Upgrade").Base<ElementSaveable<>>().Field("level", &Upgrade::level);
    });
    registry.Register<Character>([](engine::TypeBuilder<Character>& t) {
        t.Name("Demo.Character")
            .Base<ElementSaveable<>>()
            .Field("experience", &Character::experience)
            .Field("kit", &Character::kit);
    });
    registry.Register<DemoStore>([](engine::TypeBuilder<DemoStore>& t) {
        t.Name("Demo.DemoStore").Base<Store<>>();
        // DemoStore declares nothing itself, so its fields are described by the static function it
        // inherits.
        DemoStore::DescribeFields(t);
    });
}

}  // namespace demo
