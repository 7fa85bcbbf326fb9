#pragma once
// The per-user persistent data folder: <XDG data home>/<company>/<product>
// (~/.local/share when XDG_DATA_HOME is unset). The application sets the names
// at start-up; tests point the whole folder elsewhere.
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static constexpr std::string_view kDefaultCompany = "Brisvane";
    static constexpr std::string_view kDefaultProduct = "MergeKickoff";

    static void SetCompanyAndProduct(std::string company, std::string product);
    static const std::string& CompanyName();
    static const std::string& ProductName();

    // The folder path, created on first use (best effort).
    static std::string Path();
    // Uses path instead of the platform folder (a setting); an empty path clears it.
    static void SetOverride(std::string path);
    static const std::string& Override();
};

// Test hook: the data folder is path while this lives; the previous override
// comes back afterwards.
class ScopedDataFolderOverride {
public:
    explicit ScopedDataFolderOverride(std::string path);
    ~ScopedDataFolderOverride();
    ScopedDataFolderOverride(const ScopedDataFolderOverride&) = delete;
    ScopedDataFolderOverride& operator=(const ScopedDataFolderOverride&) = delete;

private:
    std::string m_previous;
};

}  // namespace engine
