/*
 * Turns records into files and back. A save encodes the record as JSON text or binary, settles the
 * target name, and writes atomically; a load checks that the file exists and its size, reads it
 * whole, then decodes it into a record. Both formats share ReadRecordFile and WriteRecordFile and
 * differ only in the encoding step. Failures are logged here and reported through the return
 * value, and no state is kept between calls.
 */
#include "framework/save/SerializationManager.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace BrisvaneTools::Core::Save {
namespace {

using Mode = SerializationManager::ExistingFileResolveMode;

// Binary records: magic, format version, the record's type name, then the
// record's fields as CBOR.
constexpr char kBinaryMagic[4] = {'B', 'S', 'A', 'V'};
// DecodeBinary accepts this value only, so raising it makes every binary file written before
// unreadable.
constexpr unsigned char kBinaryVersion = 1;

// The next name after an existing candidate: "x_0007.ext" -> "x_0008.ext",
// anything else -> "x_0001.ext". Only the file name is searched for the
// underscore, so a folder such as "slot_0001/" never turns into a sibling file.
std::string NextIncrementCandidate(const std::string& candidate, const std::string& extension) {
    const std::string folder = engine::Paths::Directory(candidate);
    const std::string fileName = engine::Paths::FileName(candidate);
    const size_t underscore = fileName.rfind('_');
    // At least four characters must follow the underscore, or the range given to from_chars would
    // run past the end of the name.
    if (underscore != std::string::npos && fileName.size() - underscore - 1 >= 4) {
        const char* first = fileName.data() + underscore + 1;
        int n = 0;
        const auto [end, error] = std::from_chars(first, first + 4, n);
        // All four characters must be digits. In "a_1.sav" parsing stops after the 1, so the name
        // falls through and becomes "a_1_0001.sav", while "a_0007.sav" gives "a_0008.sav".
        if (error == std::errc() && end == first + 4) {
            return engine::Paths::Join(
                folder, fmt::format("{}{:04d}{}", fileName.substr(0, underscore + 1), n + 1, extension));
        }
    }
    const std::string stem = engine::Paths::FileNameWithoutExtension(candidate);
    return engine::Paths::Join(folder, stem + "_0001" + extension);
}

}  // namespace

bool SerializationManager::ResolvePathConflict(const std::string& filePath, std::string& newFilePath,
                                               ExistingFileResolveMode fileResolveMode) {
    const std::string folder = engine::Paths::Directory(filePath);
    // The folder is created before the name is settled, so the later write finds it in place. A
    // bare file name has no folder and skips this.
    if (!folder.empty() && !engine::Paths::IsDirectory(folder)) engine::Paths::CreateDirectories(folder);
    return ResolveExistingFile(fileResolveMode, filePath, newFilePath);
}

bool SerializationManager::ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath,
                                               std::string& newFullPath) {
    newFullPath = fullPath;
    switch (mode) {
        case Mode::Replace:
            return true;
        case Mode::Increment: {
            const std::string ext = engine::Paths::Extension(fullPath);
            // The dot is put back only when there is an extension, so a name without one does not
            // end in a dot.
            const std::string extension = ext.empty() ? "" : "." + ext;
            int made = 0;
            while (engine::Paths::Exists(newFullPath)) {
                newFullPath = NextIncrementCandidate(newFullPath, extension);
                // Counts the names tried, not the files found. Starting from an existing "x.save",
                // the first candidate is "x_0001.save" and the thousandth "x_1000.save", which is
                // still used if it is free.
                if (++made == kMaxIncrementCandidates) {
                    engine::Log("count OUT, more than 1000 file with same user name");
                    // Writing over the last candidate when it exists would destroy a file
                    // the caller asked to keep; refuse instead.
                    return !engine::Paths::Exists(newFullPath);
                }
            }
            return true;
        }
        case Mode::Ignore:
        default:
            return false;
    }
}

void SerializationManager::LogLoadFailure(const std::string& filePath, const std::string& reason) {
    if (!reason.empty()) engine::LogWarning("[Save] {0}: {1}", filePath, reason);
    engine::LogError("[Save] Error, fail to load file at {0}", filePath);
}

std::string SerializationManager::SetAsideUnreadable(const std::string& filePath) {
    if (filePath.empty() || !engine::Paths::IsFile(filePath)) return "";
    const auto aside = [&](int i) {
        return filePath + kUnreadableSuffix + (i == 0 ? std::string() : "." + std::to_string(i));
    };
    // The newest copy takes the plain name; older ones move up one number and the
    // oldest beyond the kept few goes.
    std::error_code ec;
    // With three copies kept, this removes ".unreadable.2", the oldest. A missing file is no error
    // here.
    std::filesystem::remove(aside(kUnreadableKept - 1), ec);
    // Runs from the highest number down so that each target name is already vacated:
    // ".unreadable.1" moves to ".2", then ".unreadable" to ".1". The other direction would
    // overwrite copies not yet moved.
    for (int i = kUnreadableKept - 2; i >= 0; --i) {
        if (engine::Paths::Exists(aside(i))) std::filesystem::rename(aside(i), aside(i + 1), ec);
    }
    // A successful rename clears ec, so the check below judges this move alone and not the
    // shifting of older copies.
    std::filesystem::rename(filePath, aside(0), ec);
    if (ec) {
        engine::LogError("[Save] The unreadable file {0} could not be moved aside: {1}", filePath,
                         ec.message());
        return "";
    }
    engine::LogWarning("[Save] The unreadable file {0} was moved aside to {1}", filePath, aside(0));
    return aside(0);
}

std::optional<std::string> SerializationManager::ReadRecordFile(const std::string& filePath,
                                                                MissingFile missing, bool mentionExistence) {
    if (filePath.empty() || !engine::Paths::IsFile(filePath)) {
        if (missing == MissingFile::Warning) {
            if (mentionExistence) {
                engine::LogWarning("[Save] Error, can not load from path {0}, file does not exist", filePath);
            } else {
                engine::LogWarning("[Save] Error, can not load from path {0}", filePath);
            }
        } else {
            engine::LogError("[Save] Error, can not load from path {0}", filePath);
        }
        return std::nullopt;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(filePath, ec);
    // The size is checked before reading, so an oversized file is never pulled into memory. A file
    // of exactly 1048576 bytes still passes. ec comes first because size means nothing when the
    // query failed.
    if (ec || size > kMaxFileBytes) {
        LogLoadFailure(filePath, ec ? "its size cannot be read" : "larger than a save file can be");
        return std::nullopt;
    }
    std::optional<std::string> text = engine::ReadTextFile(filePath);
    if (!text) LogLoadFailure(filePath, "it cannot be read");
    return text;
}

bool SerializationManager::WriteRecordFile(const std::string& filePath, const std::string& bytes,
                                           ExistingFileResolveMode fileResolveMode) {
    std::string resolved;
    if (!ResolvePathConflict(filePath, resolved, fileResolveMode)) {
        engine::LogError("[Save] Error, can not solve conflict with file path name {}", filePath);
        return false;
    }
    // Writes to the resolved name, which under Increment can differ from filePath; callers learn
    // only whether the write succeeded, not which name was used.
    const engine::WriteResult written = engine::WriteFileAtomic(resolved, bytes);
    if (!written) {
        engine::LogError("[Save] Error, fail to write file at {0}: {1}", resolved, written.error);
        return false;
    }
    return true;
}

bool SerializationManager::SaveToJson(const Record& dataToSave, const std::string& filePath,
                                      ExistingFileResolveMode fileResolveMode) {
    return WriteRecordFile(filePath, RecordJson::ToJsonText(dataToSave), fileResolveMode);
}

bool SerializationManager::OverwriteFromJson(Record& dataToOverwrite, const std::string& filePath) {
    const std::optional<std::string> text = ReadRecordFile(filePath, MissingFile::Warning, true);
    if (!text) return false;
    RecordJson::ReadIssues issues;
    // A refused text leaves the record's fields as they were, so the caller decides whether to
    // reset them.
    if (!RecordJson::OverwriteFromText(dataToOverwrite, *text, &issues)) {
        LogLoadFailure(filePath, issues.refused);
        return false;
    }
    LogNullNumbers(filePath, issues);
    return true;
}

void SerializationManager::LogNullNumbers(const std::string& filePath, const RecordJson::ReadIssues& issues) {
    for (const std::string& field : issues.nullNumbers)
        engine::LogWarning("[Save] {0}: field '{1}' is null; it keeps its value", filePath, field);
}

bool SerializationManager::SaveToBinary(const Record& dataToSave, const std::string& filePath,
                                        ExistingFileResolveMode fileResolveMode) {
    // typeid on the reference yields the record's dynamic class, not Record, which is what lets
    // LoadFromBinary compare it with its own T. The name's spelling depends on the compiler, so a
    // file may not load in a build made with another one.
    return WriteRecordFile(filePath, EncodeBinary(dataToSave, typeid(dataToSave).name()), fileResolveMode);
}

std::string SerializationManager::EncodeBinary(const Record& record, const char* typeName) {
    std::string bytes(kBinaryMagic, sizeof kBinaryMagic);
    bytes += static_cast<char>(kBinaryVersion);
    const std::uint32_t nameLength = static_cast<std::uint32_t>(std::strlen(typeName));
    // The length goes out lowest byte first, whatever the machine's byte order: 300 is 0x12C and
    // becomes 2C 01 00 00. DecodeBinary reassembles it in the same order.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((nameLength >> shift) & 0xFF);
    bytes += typeName;
    const std::vector<std::uint8_t> cbor = engine::Json::to_cbor(RecordJson::ToJson(record));
    bytes.append(cbor.begin(), cbor.end());
    return bytes;
}

bool SerializationManager::DecodeBinary(const std::string& bytes, const char* typeName, Record& record,
                                        RecordJson::ReadIssues& issues) {
    // Nine bytes: four of magic, one of version and four of name length. The type name starts
    // right after them.
    constexpr size_t header = sizeof kBinaryMagic + 1 + 4;
    if (bytes.size() < header ||
        bytes.compare(0, sizeof kBinaryMagic, kBinaryMagic, sizeof kBinaryMagic) != 0 ||
        static_cast<unsigned char>(bytes[4]) != kBinaryVersion) {
        issues.refused = "not a binary record of this version";
        return false;
    }
    std::uint32_t nameLength = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast to unsigned char comes before widening; where char is signed, a byte of 0x80 or
        // more would otherwise extend its sign into the higher bytes of the length.
        nameLength |=
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[5 + static_cast<size_t>(i)]))
            << (8 * i);
    }
    // The size check above guarantees at least header bytes, so the subtraction cannot wrap.
    // Comparing the length with what remains also keeps the substr below within the data, however
    // large the stored number is.
    if (nameLength > bytes.size() - header || bytes.compare(header, nameLength, typeName) != 0 ||
        std::strlen(typeName) != nameLength) {
        issues.refused = "not a binary record of this class";
        return false;
    }
    std::string error;
    const std::optional<engine::Json> value =
        engine::ParseCbor(std::string_view(bytes).substr(header + nameLength), &error);
    if (!value) {
        issues.refused = "not one valid record body (" + error + ")";
        return false;
    }
    // The fields are assigned only here, after header, type name and body have passed, under the
    // same rules as a JSON load.
    return RecordJson::Overwrite(record, *value, &issues);
}

}  // namespace BrisvaneTools::Core::Save
