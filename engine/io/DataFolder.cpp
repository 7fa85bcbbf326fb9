/*
 * Keeps the folder names and the override in one process-wide Settings object and derives the data
 * folder from it on each Path() call. A non-empty override wins; otherwise the platform home,
 * company and product are joined. A changed name or override therefore shows in the next Path()
 * call, while strings returned earlier keep the old folder.
 */
#include "engine/io/DataFolder.h"

#include <cstdlib>

#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct Settings {
    std::string company{DataFolder::kDefaultCompany};
    std::string product{DataFolder::kDefaultProduct};
    std::string overridePath;
};

Settings& Get() {
    // Built on the first call, so static initializers elsewhere can use it too.
    static Settings settings;
    return settings;
}

std::string PlatformDataHome() {
    // Only an absolute XDG_DATA_HOME counts, as the base-directory rules say.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return Paths::Join(home, ".local/share");
    return ".";
}

// A name that cannot climb out of or past its folder.
std::string SafeName(const std::string& name, std::string_view fallback) {
    // "a/b" is a safe relative path but would add a folder level, so a slash is refused as well.
    if (!Paths::IsSafeRelative(name) || name.find('/') != std::string::npos) {
        LogWarning("DataFolder: unusable folder name '{}', using '{}'", name, fallback);
        return std::string(fallback);
    }
    return name;
}

}  // namespace

void DataFolder::SetCompanyAndProduct(std::string company, std::string product) {
    Get().company = SafeName(company, kDefaultCompany);
    Get().product = SafeName(product, kDefaultProduct);
}

const std::string& DataFolder::CompanyName() {
    return Get().company;
}
const std::string& DataFolder::ProductName() {
    return Get().product;
}

std::string DataFolder::Path() {
    const Settings& s = Get();
    const std::string path =
        !s.overridePath.empty() ? s.overridePath : Paths::Join(PlatformDataHome(), s.company, s.product);
    if (!Paths::IsDirectory(path) && !Paths::CreateDirectories(path)) {
        // Failure is only logged: the caller still gets the path and meets the error in its own
        // file access.
        LogError("DataFolder: cannot create '{}'", path);
    }
    return path;
}

void DataFolder::SetOverride(std::string path) {
    Get().overridePath = std::move(path);
}

const std::string& DataFolder::Override() {
    return Get().overridePath;
}

// The old override is copied before the body replaces it, so nested scopes unwind in order.
ScopedDataFolderOverride::ScopedDataFolderOverride(std::string path) : m_previous(DataFolder::Override()) {
    DataFolder::SetOverride(std::move(path));
}

ScopedDataFolderOverride::~ScopedDataFolderOverride() {
    DataFolder::SetOverride(m_previous);
}

}  // namespace engine
