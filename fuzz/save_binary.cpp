// The binary save form: a header naming the record's class, then CBOR. Inputs
// that do not start with the header get it put in front, so most of the work
// reaches the CBOR reader. Reading never crashes or throws, and a record that
// read its bytes encodes to bytes that read back.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "framework/save/RecordJson.h"
#include "framework/save/ScriptableSaveData.h"
#include "framework/save/SerializationManager.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/SampleRecord.h"

namespace {

using namespace BrisvaneTools::Core::Save;

// The header SaveToBinary writes for R: the bytes before the record's CBOR.
template <class R>
std::string HeaderOf() {
    const std::string path = fuzz::ScratchFolder() + "/header.bin";
    if (!SerializationManager::SaveToBinary(R(), path,
                                            SerializationManager::ExistingFileResolveMode::Replace))
        std::abort();
    const std::string bytes = engine::ReadTextFile(path).value_or("");
    const std::vector<std::uint8_t> body = engine::Json::to_cbor(RecordJson::ToJson(R()));
    return bytes.substr(0, bytes.size() - body.size());
}

template <class R>
void Check(std::string_view input, const std::string& header) {
    const std::string path = fuzz::ScratchFolder() + "/input.bin";
    fuzz::WriteFile(path, input.substr(0, 4) == "BSAV" ? std::string(input) : header + std::string(input));
    const std::unique_ptr<R> record = SerializationManager::LoadFromBinary<R>(path);
    if (!record) return;
    const std::vector<std::uint8_t> cbor = engine::Json::to_cbor(RecordJson::ToJson(*record));
    const auto value = engine::ParseCbor(std::string(cbor.begin(), cbor.end()));
    R again;
    if (!value || !RecordJson::Overwrite(again, *value))
        fuzz::Finding("a loaded record encoded bytes it cannot read");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::InitSaveTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string saveHeader = HeaderOf<ScriptableSaveData>();
    static const std::string sampleHeader = HeaderOf<fuzz::Sample>();
    const std::string_view input = fuzz::Text(data, size);
    Check<ScriptableSaveData>(input, saveHeader);
    Check<fuzz::Sample>(input, sampleHeader);
    return 0;
}
