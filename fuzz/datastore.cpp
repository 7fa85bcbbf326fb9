// A saveable store's file: the store loads whatever the file holds without
// crashing, hands each element its record or none, and what the elements then
// save reads back.
#include <cstdint>
#include <string>

#include "engine/io/DataFolder.h"
#include "framework/core/datastores/StoreSave.h"
#include "framework/save/RecordJson.h"
#include "fuzz/FuzzSupport.h"
#include "tests/framework/datastores/DemoStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::DataFolder::SetOverride(fuzz::ScratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteFile(fuzz::ScratchFolder() + "/demo.save", fuzz::Text(data, size));
    demo::Upgrade upgrade{"A", "Speed", 1};
    demo::Character character{"B", "Striker"};
    demo::DemoStore store;
    store.SetSaveName("demo");
    store.SetElements({&upgrade, &character});
    store.Initialize();
    if (!upgrade.IsInitialized() || !character.IsInitialized())
        fuzz::Finding("an element was left uninitialised");
    upgrade.Save();
    character.Save();
    const std::string written = BrisvaneTools::Core::Save::RecordJson::ToJsonText(*store.GetStoreSave());
    BrisvaneTools::Core::DesignPatterns::StoreSave again;
    if (!BrisvaneTools::Core::Save::RecordJson::OverwriteFromText(again, written))
        fuzz::Finding("a store's record wrote text it cannot read");
    // A file that did not load was moved aside; the next input starts clean.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fuzz::ScratchFolder(), ec))
        std::filesystem::remove(entry.path(), ec);
    return 0;
}
