#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WriteResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// The whole file as bytes; empty when it cannot be read.
std::optional<std::string> ReadTextFile(std::string_view path);

// Replaces path with bytes so that a crash at any moment leaves either the old
// or the new content: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over path (and the folder synced).
// The folder must exist. Temporary files left by writers that died are removed.
WriteResult WriteFileAtomic(std::string_view path, std::string_view bytes);

namespace test_hooks {
// Called after the temporary file is written and synced and before the rename,
// with the temporary file's path. Tests use it to simulate a crash at that point.
void SetWriteFileAtomicHook(std::function<void(const std::string& tempPath)> hook);
}  // namespace test_hooks

}  // namespace engine
