// Asset files of any registered class: loaded, copied, the copy released.
#include <cstdint>

#include "engine/assets/Assets.h"
#include "fuzz/FuzzAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::World();
    fuzz::WriteInput(fuzz::Text(data, size));
    if (engine::Asset* asset = engine::Assets::LoadAsset(fuzz::kInputPath)) {
        if (engine::Asset* copy = engine::Assets::CloneAsset(*asset)) engine::Assets::Release(*copy);
    }
    engine::Assets::UnloadAll();
    return 0;
}
