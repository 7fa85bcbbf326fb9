#pragma once
// The targets that read data files work on a copy of the real assets folder in
// the scratch folder, with every registered type of the game and a runtime, so
// references to real assets, resources and templates resolve. The input is
// written to fuzz/input.json under that root.
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeRegistry.h"
#include "fuzz/FuzzSupport.h"
#include "game/startup/GameStartup.h"

namespace fuzz {

inline constexpr const char* kInputPath = "fuzz/input.json";

inline engine::Runtime& World() {
    static engine::Runtime* runtime = [] {
        Quiet();
        RegisterAllTypes(engine::TypeRegistry::Global());
        const std::string root = ScratchFolder() + "/assets";
        std::filesystem::copy(FUZZ_ASSETS_DIR, root, std::filesystem::copy_options::recursive);
        engine::Assets::SetRoot(root);
        return new engine::Runtime();
    }();
    return *runtime;
}

inline void WriteInput(std::string_view bytes) {
    WriteFile(engine::Assets::FullPath(kInputPath), bytes);
}

}  // namespace fuzz
