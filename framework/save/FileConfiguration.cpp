/*
 * Builds a save file's path from folder, name and extension, and refuses parts that could make it
 * point elsewhere. IsSafe and GetFilePath both ask UnsafeReason, so they cannot disagree on the
 * rules. The answer is worked out anew on each call, because the fields are public and may change
 * in between. CreateIterationFrom makes numbered variants and uses GetFilePath to look for a free
 * one.
 */
#include "framework/save/FileConfiguration.h"

#include <limits>

#include <fmt/format.h>

#include "engine/io/DataFolder.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace BrisvaneTools::Core::Save {
namespace {

// Refuses both kinds of slash on every platform, and the NUL character, which would end a C path
// early. The explicit length 3 keeps the NUL in the set; without it the literal would stop there.
bool IsPlainName(const std::string& name) {
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// "." and ".." name folders: as a file name (or, joined with an empty part, as
// the whole last step of the path) they would make the save path a folder.
bool IsDots(const std::string& name) {
    return name == "." || name == "..";
}

// The reason a configuration may not build a path, or "" when it may.
std::string UnsafeReason(const FileConfiguration& c) {
    if (!IsPlainName(c.fileName) || c.fileName.empty() || IsDots(c.fileName)) {
        return fmt::format("file name \"{}\" is not a plain name", c.fileName);
    }
    if (!IsPlainName(c.fileExtension) || IsDots(c.fileExtension)) {
        return fmt::format("file extension \"{}\" is not a plain name", c.fileExtension);
    }
    // Only the relative mode confines the folder. In FullPath mode the directory is taken as given
    // and just the name and extension are checked.
    if (c.directoryMode == FileConfiguration::DirectoryMode::RelativeToPersistentDataPath) {
        // An empty folder stands for the persistent data folder itself and needs no check.
        if (!c.directory.empty() &&
            (!engine::Paths::IsSafeRelative(c.directory) || c.directory.find('\\') != std::string::npos)) {
            return fmt::format("folder \"{}\" leaves the persistent data folder", c.directory);
        }
        // A folder inside may still be a symbolic link to somewhere else.
        if (!c.directory.empty() &&
            !engine::Paths::ResolvesInside(engine::DataFolder::Path(), c.fileDirectory())) {
            return fmt::format("folder \"{}\" leads out of the persistent data folder", c.directory);
        }
    }
    return "";
}

}  // namespace

FileConfiguration::FileConfiguration(DirectoryMode directoryMode_, std::string directory_,
                                     std::string fileName_, std::string fileExtension_)
    : directoryMode(directoryMode_),
      directory(std::move(directory_)),
      fileName(std::move(fileName_)),
      fileExtension(std::move(fileExtension_)) {}

FileConfiguration::FileConfiguration(const std::string& fullpath)
    : directoryMode(DirectoryMode::FullPath),
      directory(engine::Paths::Directory(fullpath)),
      fileName(engine::Paths::FileNameWithoutExtension(fullpath)),
      fileExtension(engine::Paths::Extension(fullpath)) {}

std::string FileConfiguration::fileDirectory() const {
    if (directoryMode == DirectoryMode::RelativeToPersistentDataPath) {
        return engine::Paths::Join(engine::DataFolder::Path(), directory);
    }
    return directory;
}

bool FileConfiguration::IsSafe() const {
    return UnsafeReason(*this).empty();
}

std::string FileConfiguration::GetFilePath() const {
    if (const std::string reason = UnsafeReason(*this); !reason.empty()) {
        engine::LogError("[Save] Error, unsafe file configuration refused: {}", reason);
        return "";
    }
    return engine::Paths::Join(fileDirectory(), fileName + "." + fileExtension);
}

// Iterations 0 and 1 share the plain name, so the first numbered file is mySave_0002. From 10000
// on the number simply grows to five digits.
std::string FileConfiguration::GetFileIterationName(const std::string& fileName, int iteration) {
    if (iteration < 2) return fileName;
    return fmt::format("{}_{:04d}", fileName, iteration);
}

FileConfiguration FileConfiguration::CreateIterationFrom(const FileConfiguration& fileConfig,
                                                         int iterationIndex) {
    // The variant carries the resolved folder in FullPath mode, so it no longer depends on the
    // original's directory mode.
    const auto make = [&](int i) {
        return FileConfiguration(DirectoryMode::FullPath, fileConfig.fileDirectory(),
                                 GetFileIterationName(fileConfig.fileName, i), fileConfig.fileExtension);
    };
    // An explicit index is used as it is, whether or not its file exists.
    if (iterationIndex != -1) return make(iterationIndex);
    // With mySave and mySave_0002 on disk, i = 0, 1 and 2 are taken and the search returns
    // mySave_0003.
    for (int i = 0;; ++i) {
        FileConfiguration candidate = make(i);
        const std::string path = candidate.GetFilePath();
        // An empty path means the configuration was refused; trying further numbers would only log
        // the same error again. The caller then gets a candidate that GetFilePath also refuses.
        // The limit test returns before ++i could overflow.
        if (path.empty() || !engine::Paths::Exists(path) || i == std::numeric_limits<int>::max()) {
            return candidate;
        }
    }
}

// The names are the keys in the JSON. After a rename, older files no longer supply that field and
// it keeps the value it had.
void FileConfiguration::VisitFields(FieldVisitor& v) {
    v.Field("directoryMode", directoryMode);
    v.Field("directory", directory);
    v.Field("fileName", fileName);
    v.Field("fileExtension", fileExtension);
}

}  // namespace BrisvaneTools::Core::Save
