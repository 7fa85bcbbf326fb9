/*
 * Reads whole files and replaces them by way of a synced temporary. WriteFileAtomic depends on its
 * order: write, fsync, close, test hook, rename, folder sync, and last the removal of dead
 * writers' leftovers. A failed step up to the rename removes the temporary, leaves the target as
 * it was and returns the errno text.
 */
#include "engine/io/File.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/io/Paths.h"

namespace engine {

namespace {

std::function<void(const std::string&)>& Hook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

// Reads errno when called, so callers build the message before close or unlink can overwrite it.
std::string ErrnoText(std::string_view what, const std::string& path) {
    return std::string(what) + " '" + path + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked: if 4 of 10 go out, p moves on by 4 and the loop
        // retries with 6.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Temporary files of writers that died before their rename ("<name>.tmp-<pid>-<n>"
// whose process is gone) are removed, so crashes do not pile up files.
void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName) {
    const std::string prefix = fileName + ".tmp-";
    for (const std::string& name : Paths::ListFiles(folder.empty() ? "." : folder)) {
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const size_t dash = name.find('-', prefix.size());
        if (dash == std::string::npos || dash == prefix.size()) continue;
        // For "save.json.tmp-4711-3" the digits between the prefix and the next dash give 4711.
        // The size check precedes the multiplication, so pid stays below about 1e9 and fits pid_t;
        // 0 marks an unusable name.
        long pid = 0;
        for (size_t i = prefix.size(); i < dash; ++i) {
            if (name[i] < '0' || name[i] > '9' || pid > 100000000) {
                pid = 0;
                break;
            }
            pid = pid * 10 + (name[i] - '0');
        }
        // Files with our own pid may belong to a write running on another thread.
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 only probes. ESRCH alone proves the process gone; EPERM, for one, means it
        // lives under another user.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        Paths::Delete(Paths::Join(folder, name));
    }
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> ReadTextFile(std::string_view path) {
    if (!Paths::IsFile(path)) return std::nullopt;
    std::ifstream in(std::string(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit on buffer, not on in, so it yields an empty string rather
    // than no value.
    if (in.bad()) return std::nullopt;
    return std::move(buffer).str();
}

WriteResult WriteFileAtomic(std::string_view pathView, std::string_view bytes) {
    const std::string path(pathView);
    if (path.empty()) return {false, "WriteFileAtomic: empty path"};
    if (Paths::IsDirectory(path)) return {false, "WriteFileAtomic: '" + path + "' is a folder"};
    const std::string folder = Paths::Directory(path);
    if (!folder.empty() && !Paths::IsDirectory(folder)) {
        return {false, "WriteFileAtomic: folder '" + folder + "' does not exist"};
    }

    // Unique within the process and across processes sharing the folder.
    static std::atomic<unsigned> counter{0};
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    // O_EXCL makes an existing file of that name an error instead of writing into it.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {false, ErrnoText("WriteFileAtomic: cannot create", temp)};
    if (!WriteAll(fd, bytes)) {
        WriteResult r{false, ErrnoText("WriteFileAtomic: cannot write", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    // Data must reach the disk before the rename does, or a crash could leave path naming a file
    // with missing content.
    if (::fsync(fd) != 0) {
        WriteResult r{false, ErrnoText("WriteFileAtomic: cannot sync", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    if (::close(fd) != 0) {
        WriteResult r{false, ErrnoText("WriteFileAtomic: cannot close", temp)};
        ::unlink(temp.c_str());
        return r;
    }
    if (Hook()) Hook()(temp);
    // Both names share a folder, so the rename replaces path in one step and readers see either
    // the old or the new file.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        WriteResult r{false, ErrnoText("WriteFileAtomic: cannot replace", path)};
        ::unlink(temp.c_str());
        return r;
    }
    // The rename itself is only durable once the folder entry is on disk.
    SyncFolder(folder);
    RemoveStaleTemporaries(folder, Paths::FileName(path));
    return {true, {}};
}

namespace test_hooks {
void SetWriteFileAtomicHook(std::function<void(const std::string&)> hook) {
    Hook() = std::move(hook);
}
}  // namespace test_hooks

}  // namespace engine
