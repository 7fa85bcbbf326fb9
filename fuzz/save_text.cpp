// The save record's JSON text: whatever the file holds, reading never crashes,
// and a record that read its file writes text that reads back the same.
#include <cstdint>

#include "framework/save/RecordJson.h"
#include "framework/save/ScriptableSaveData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SampleRecord.h"

namespace {

using namespace BrisvaneTools::Core::Save;

template <class R>
void Check(std::string_view text) {
    R record;
    if (!RecordJson::OverwriteFromText(record, text)) return;
    const std::string written = RecordJson::ToJsonText(record);
    R again;
    if (!RecordJson::OverwriteFromText(again, written))
        fuzz::Finding("a loaded record wrote text it cannot read");
    if (RecordJson::ToJsonText(again) != written)
        fuzz::Finding("a record changed on its way through its text");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InitSaveTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    Check<ScriptableSaveData>(text);
    Check<fuzz::Sample>(text);
    return 0;
}
