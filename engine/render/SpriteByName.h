#pragma once
// A sprite chosen by name from the built-in sheet: the reflected sprite kind, so data files
// name sprites ("sprite": "coin") and the console can offer the sheet's names. An unknown
// name is kept as written and resolves to nothing (one warning per name).
#include <string>
#include <vector>

#include "engine/reflect/FieldType.h"

namespace engine {

struct Sprite;

class SpriteByName {
public:
    static constexpr FieldKind kFieldKind = FieldKind::Sprite;

    SpriteByName() = default;
    explicit SpriteByName(std::string name) : m_name(std::move(name)) {}

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    static std::vector<std::string> Choices();

    // nullptr for no name or an unknown one.
    const Sprite* Get() const;
    bool operator==(const SpriteByName& o) const { return m_name == o.m_name; }

private:
    std::string m_name;
};

}  // namespace engine
