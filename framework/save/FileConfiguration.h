#pragma once
// Where a record's file lives: a folder (relative to the persistent data folder
// or absolute), a file name and an extension.
#include <cstdint>
#include <string>

#include "framework/save/Record.h"

namespace BrisvaneTools::Core::Save {

class FileConfiguration : public Record {
public:
    enum class DirectoryMode : std::int32_t { RelativeToPersistentDataPath = 0, FullPath = 1 };

    DirectoryMode directoryMode = DirectoryMode::RelativeToPersistentDataPath;
    std::string directory;
    std::string fileName = "mySave";
    std::string fileExtension = "save";

    FileConfiguration() = default;
    FileConfiguration(DirectoryMode directoryMode, std::string directory, std::string fileName,
                      std::string fileExtension);
    // FullPath mode from a whole path: its folder, its name without extension and
    // its extension without the dot.
    explicit FileConfiguration(const std::string& fullpath);

    // The persistent data folder joined with directory (relative mode), else
    // directory unchanged.
    std::string fileDirectory() const;
    // fileDirectory / fileName.fileExtension. Empty, with an error logged, when the
    // configuration is unsafe: a relative folder that is absolute, climbs out with
    // "..", or resolves (through symbolic links) outside the persistent data folder;
    // a file name that is empty, "." or ".." or holds a separator; an extension that
    // is "." or ".." or holds a separator.
    std::string GetFilePath() const;
    // True when GetFilePath would build a path; logs nothing.
    bool IsSafe() const;

    // The name unchanged below 2, else name + "_" + at least four digits.
    static std::string GetFileIterationName(const std::string& fileName, int iteration);
    // FullPath configuration for iteration i of fileConfig's file; -1 looks for
    // the first i = 0, 1, 2, ... whose file does not exist yet.
    static FileConfiguration CreateIterationFrom(const FileConfiguration& fileConfig, int iterationIndex);

    void VisitFields(FieldVisitor& v) override;
    bool operator==(const FileConfiguration& o) const {
        return directoryMode == o.directoryMode && directory == o.directory && fileName == o.fileName &&
               fileExtension == o.fileExtension;
    }
};

}  // namespace BrisvaneTools::Core::Save
