#pragma once
// File work of the save framework: folders, name conflicts, and writing and
// reading records as JSON (the save files) or in a compact binary form.
//
//   ExistingFileResolveMode / SaveFormat      enumerations
//   ResolvePathConflict / ResolveExistingFile where a new file goes
//   SaveToJson / LoadFromJson / OverwriteFromJson
//   SaveToBinary / LoadFromBinary
//
// Writes replace the file atomically (temporary file, sync, rename), so a crash
// mid-save leaves the previous or the new record, never a torn file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "framework/save/Record.h"
#include "framework/save/RecordJson.h"

namespace BrisvaneTools::Core::Save {

enum class SaveFormat : std::int32_t { Json = 0, Binary = 1 };

class SerializationManager {
public:
    enum class ExistingFileResolveMode : std::int32_t { Replace = 0, Increment = 1, Ignore = 2 };

    // Files above this size are not records of this game; reading refuses them.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    // Increment gives up after this many candidate names.
    static constexpr int kMaxIncrementCandidates = 1000;
    // A file that failed to load is moved aside to <file>.unreadable before
    // anything can overwrite it; the newest few stay (.unreadable, .unreadable.1, ...).
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    static constexpr int kUnreadableKept = 3;

    static bool ResolvePathConflict(const std::string& filePath, std::string& newFilePath,
                                    ExistingFileResolveMode fileResolveMode);
    static bool ResolveExistingFile(ExistingFileResolveMode mode, const std::string& fullPath,
                                    std::string& newFullPath);

    static bool SaveToJson(const Record& dataToSave, const std::string& filePath,
                           ExistingFileResolveMode fileResolveMode);
    // A new T built from the file; empty (with a log line) when missing or unreadable.
    template <class T>
    static std::unique_ptr<T> LoadFromJson(const std::string& filePath);
    static bool OverwriteFromJson(Record& dataToOverwrite, const std::string& filePath);

    static bool SaveToBinary(const Record& dataToSave, const std::string& filePath,
                             ExistingFileResolveMode fileResolveMode);
    // Empty unless the file holds a record of exactly type T.
    template <class T>
    static std::unique_ptr<T> LoadFromBinary(const std::string& filePath);

    // Moves an existing file at filePath aside (one log line) and returns where it
    // went; "" when there was no file or it could not be moved.
    static std::string SetAsideUnreadable(const std::string& filePath);

private:
    enum class MissingFile { Warning, Error };
    // The file's text, or empty after logging the matching line.
    static std::optional<std::string> ReadRecordFile(const std::string& filePath, MissingFile missing,
                                                     bool mentionExistence);
    static bool WriteRecordFile(const std::string& filePath, const std::string& bytes,
                                ExistingFileResolveMode fileResolveMode);
    // The reason (a warning naming the file and, where known, the field), then the error.
    static void LogLoadFailure(const std::string& filePath, const std::string& reason);
    static void LogNullNumbers(const std::string& filePath, const RecordJson::ReadIssues& issues);
    static std::string EncodeBinary(const Record& record, const char* typeName);
    static bool DecodeBinary(const std::string& bytes, const char* typeName, Record& record,
                             RecordJson::ReadIssues& issues);
};

template <class T>
std::unique_ptr<T> SerializationManager::LoadFromJson(const std::string& filePath) {
    const std::optional<std::string> text = ReadRecordFile(filePath, MissingFile::Warning, false);
    if (!text) return nullptr;
    auto result = std::make_unique<T>();
    RecordJson::ReadIssues issues;
    if (!RecordJson::OverwriteFromText(*result, *text, &issues)) {
        LogLoadFailure(filePath, issues.refused);
        return nullptr;
    }
    LogNullNumbers(filePath, issues);
    return result;
}

template <class T>
std::unique_ptr<T> SerializationManager::LoadFromBinary(const std::string& filePath) {
    const std::optional<std::string> bytes = ReadRecordFile(filePath, MissingFile::Error, false);
    if (!bytes) return nullptr;
    auto result = std::make_unique<T>();
    RecordJson::ReadIssues issues;
    if (!DecodeBinary(*bytes, typeid(T).name(), *result, issues)) {
        LogLoadFailure(filePath, issues.refused);
        return nullptr;
    }
    LogNullNumbers(filePath, issues);
    return result;
}

}  // namespace BrisvaneTools::Core::Save
