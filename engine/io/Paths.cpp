/*
 * Wraps std::filesystem so that its errors turn into false or empty results. The disk queries use
 * the error_code overloads and treat an empty path as a failure, while the name helpers work on
 * the text alone. Two different checks guard containment: IsSafeRelative judges only the spelling
 * of a path, and ResolvesInside follows what is on disk.
 */
#include "engine/io/Paths.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <system_error>

namespace engine::Paths {

namespace fs = std::filesystem;

namespace {
fs::path P(std::string_view s) {
    return fs::path(std::string(s));
}
}  // namespace

std::string Join(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    // Appending an empty path would leave a trailing separator, "a/" instead of "a".
    if (b.empty()) return std::string(a);
    return (P(a) / P(b)).generic_string();
}

std::string Join(std::string_view a, std::string_view b, std::string_view c) {
    return Join(Join(a, b), c);
}

std::string Directory(std::string_view path) {
    return P(path).parent_path().generic_string();
}

std::string FileName(std::string_view path) {
    return P(path).filename().string();
}

std::string FileNameWithoutExtension(std::string_view path) {
    return P(path).stem().string();
}

std::string Extension(std::string_view path) {
    std::string ext = P(path).extension().string();
    // extension() includes the dot, so "a.tar.gz" gives ".gz" and then "gz"; ".bashrc" has no
    // extension.
    if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
    return ext;
}

bool Exists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::exists(P(path), ec);
}

bool IsFile(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(P(path), ec);
}

bool IsDirectory(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(P(path), ec);
}

bool CreateDirectories(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(P(path), ec);
    // Judged by the end state, because create_directories returns false for a folder that already
    // existed.
    return fs::is_directory(P(path), ec);
}

bool Delete(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::remove(P(path), ec);
    // symlink_status looks at the link itself, so a dangling link still counts as present. A path
    // that was already missing gives true.
    return !fs::exists(fs::symlink_status(P(path), ec));
}

bool DeleteRecursive(std::string_view path) {
    if (path.empty()) return false;
    std::error_code ec;
    // Links inside the tree are removed themselves; their targets stay.
    fs::remove_all(P(path), ec);
    return !fs::exists(fs::symlink_status(P(path), ec));
}

std::vector<std::string> ListFiles(std::string_view dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(P(dir), ec);
    if (ec) return names;
    // Plain ++ could throw; with increment(ec) an error ends the walk and keeps the names found so
    // far.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        // A separate code, so an entry whose type cannot be read is skipped without ending the
        // walk.
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool IsSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    const fs::path p = P(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        // Whole components are compared: "a..b" passes, while "a/../b" is refused although it
        // would stay inside.
        if (part == "..") return false;
    }
    return true;
}

bool ResolvesInside(std::string_view base, std::string_view path) {
    std::error_code ec;
    // weakly_canonical accepts a missing tail, so a file not yet created can be checked.
    const fs::path b = fs::weakly_canonical(P(base), ec);
    if (ec) return false;
    const fs::path p = fs::weakly_canonical(P(path), ec);
    if (ec) return false;
    // Component by component, so "/data2" is not inside "/data".
    auto bi = b.begin();
    auto pi = p.begin();
    for (; bi != b.end(); ++bi, ++pi) {
        // "/data/" ends in an empty component that "/data/x" has no match for.
        if (bi->empty() && std::next(bi) == b.end()) break;  // a trailing separator
        // A path shorter than base lies above it: "/data" is not inside "/data/sub".
        if (pi == p.end() || *bi != *pi) return false;
    }
    return true;
}

}  // namespace engine::Paths
