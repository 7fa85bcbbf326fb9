#pragma once
// A record with every kind of field the save framework knows, beside the game's
// own record, so the save targets reach every reader path.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/save/FileConfiguration.h"
#include "framework/save/Record.h"
#include "framework/save/SaveTypes.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz {

namespace Save = BrisvaneTools::Core::Save;

enum class Shade : std::int32_t { Light = 0, Dark = 1, Clear = 2 };

struct Piece : Save::Record {
    std::int32_t count = 1;
    std::string label;
    void VisitFields(Save::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("label", label);
    }
};

struct Sample : Save::Record {
    std::int32_t count = 5;
    float ratio = 0.5f;
    bool on = true;
    std::string name = "sample";
    Shade shade = Shade::Dark;
    std::vector<Shade> shades{Shade::Light};
    std::vector<std::int32_t> numbers{1, 2};
    Piece piece;
    std::vector<Piece> pieces;
    Save::FileConfiguration where;
    void VisitFields(Save::FieldVisitor& v) override {
        v.Field("count", count);
        v.Field("ratio", ratio);
        v.Field("on", on);
        v.Field("name", name);
        v.Field("shade", shade);
        v.Field("shades", shades);
        v.Field("numbers", numbers);
        v.Field("piece", piece);
        v.Field("pieces", pieces);
        v.Field("where", where);
    }
};

// What both save targets start with: quiet logging and the types their records name.
inline void InitSaveTarget() {
    Quiet();
    engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    engine::RegisterCoreTypes(registry);
    Save::RegisterSaveTypes(registry);
    registry.Enum<Shade>("Fuzz.Shade",
                         {{"Light", Shade::Light}, {"Dark", Shade::Dark}, {"Clear", Shade::Clear}});
}

}  // namespace fuzz
