/*
 * Loads a mail account from a JSON file and returns it only when both the file and its contents
 * pass the checks; each refusal is logged with the path and gives an empty result. The file is
 * opened first, then judged through its descriptor, read, parsed and copied into the account field
 * by field. The password goes last, moved into a Secret once nothing else can fail.
 */
#include "framework/debug/MailAccount.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/DataFolder.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace BrisvaneTools::Pyxal {

namespace {

// An account file is a few lines; anything larger is not one.
constexpr off_t kMaxFileBytes = 64 * 1024;

void Wipe(std::string& s) {
    // Writes through a volatile pointer have to be carried out, whereas plain writes just before
    // clear() could be dropped as having no effect. clear() alone would reset the length and leave
    // the characters in memory.
    volatile char* p = s.data();
    for (std::size_t i = 0; i < s.size(); ++i) p[i] = '\0';
    s.clear();
}

// Owns the descriptor for the few lines that read the file.
struct FileHandle {
    int fd = -1;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
};

bool ReadNonEmpty(const engine::Json& json, std::string_view key, std::string& out) {
    return engine::TryGetJson(json, key, out) && !out.empty();
}

}  // namespace

Secret& Secret::operator=(Secret&& other) noexcept {
    // Without this check, moving a secret into itself would wipe the value before it was taken.
    if (this != &other) {
        Clear();
        m_value = std::move(other.m_value);
        other.Clear();
    }
    return *this;
}

void Secret::Clear() {
    Wipe(m_value);
}

std::string MailAccount::DefaultPath() {
    return engine::Paths::Join(engine::DataFolder::Path(), kFileName);
}

std::optional<MailAccount> LoadMailAccount(const std::string& path) {
    FileHandle file;
    // O_CLOEXEC keeps the descriptor from programs started later with exec, and O_NOCTTY keeps a
    // terminal device at this path from becoming the controlling terminal.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) {
        // A missing file is logged as plain information; other failures to open are errors and
        // carry the system's reason.
        if (errno == ENOENT) {
            engine::Log("[Pyxal] No mail account for log reports: {} does not exist.", path);
        } else {
            engine::LogError("[Pyxal] The mail account file {} cannot be opened ({}).", path,
                             std::strerror(errno));
        }
        return std::nullopt;
    }
    // Checked on the opened file, so a swap after the check cannot slip another one in.
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::LogError("[Pyxal] The mail account file {} is not a regular file; no account.", path);
        return std::nullopt;
    }
    if (info.st_uid != ::geteuid()) {
        engine::LogWarning("[Pyxal] The mail account file {} belongs to another user; refused.", path);
        return std::nullopt;
    }
    // One group or other bit is enough to refuse: mode 0640 fails because of 0040, while 0600
    // passes.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        engine::LogWarning(
            "[Pyxal] The mail account file {} is open to other users (mode {:o}); refused. "
            "Make it readable by its owner only (chmod 600).",
            path, info.st_mode & 0777);
        return std::nullopt;
    }
    if (info.st_size > kMaxFileBytes) {
        engine::LogError("[Pyxal] The mail account file {} is too large to be one; no account.", path);
        return std::nullopt;
    }

    // The size is at most 65536 here, which bounds the allocation.
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(file.fd, text.data() + got, text.size() - got);
        // An interrupted read is repeated, and a short one continues at got. End of file or
        // another error ends the loop with what has arrived, and the resize below cuts off the
        // unread tail.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);

    // The parser's message quotes the text around the fault, which may be the password.
    std::optional<engine::Json> json = engine::ParseJson(text);
    Wipe(text);
    MailAccount account;
    std::string password;
    // The order matters: the parse result and its type are tested before a key is looked up, and
    // the chain stops at the first text that is absent or empty.
    const bool valid = json && json->is_object() && ReadNonEmpty(*json, "host", account.host) &&
                       ReadNonEmpty(*json, "address", account.adress) &&
                       ReadNonEmpty(*json, "password", password);
    if (!valid) {
        Wipe(password);
        engine::LogError(
            "[Pyxal] The mail account file {} is malformed: it must be a JSON object with the texts "
            "\"host\", \"address\" and \"password\"; no account.",
            path);
        return std::nullopt;
    }
    if (json->contains("port")) {
        const engine::Json& port = (*json)["port"];
        // The range is tested in 64 bits, before the cast: 4294967321 would narrow to 25 and look
        // like a valid port.
        if (!port.is_number_integer() || port.get<std::int64_t>() < 1 || port.get<std::int64_t>() > 65535) {
            Wipe(password);
            engine::LogError(
                "[Pyxal] The mail account file {} has a \"port\" that is not 1..65535; no account.", path);
            return std::nullopt;
        }
        account.port = static_cast<std::int32_t>(port.get<std::int64_t>());
    }
    // The key may be absent, but a value of another type refuses the whole account instead of
    // being ignored.
    if (json->contains("caFile") && !engine::TryGetJson(*json, "caFile", account.caFile)) {
        Wipe(password);
        engine::LogError("[Pyxal] The mail account file {} has a \"caFile\" that is not a text; no account.",
                         path);
        return std::nullopt;
    }
    account.password = Secret(std::move(password));
    return account;
}

}  // namespace BrisvaneTools::Pyxal
