#pragma once
// The account that mails log reports: a deployment setting with no built-in values.
// It lives in a file of the persistent data folder that only its owner may read:
//
//   PyxalAccount.json   {"host": "smtp.example.org", "address": "qa@example.org", "password": "..."}
//
// Optional: "port" (1..65535, default 587) and "caFile" (certificates to trust instead of
// the system's, for a relay with a private authority or a test server).
//
// A file that others can read is refused with a log line (its password counts as
// leaked); a malformed one gives one error line. Neither gives an account.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace BrisvaneTools::Pyxal {

// A password in memory. It has no text form, so it cannot end up in a log line or a
// label by accident; Reveal() is for the one place that hands it to the mail client.
class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : m_value(std::move(value)) {}
    Secret(const Secret&) = default;
    Secret& operator=(const Secret&) = default;
    Secret(Secret&& other) noexcept : m_value(std::move(other.m_value)) { other.Clear(); }
    Secret& operator=(Secret&& other) noexcept;
    ~Secret() { Clear(); }

    bool Empty() const { return m_value.empty(); }
    const std::string& Reveal() const { return m_value; }
    // Overwrites the characters before letting them go.
    void Clear();

private:
    std::string m_value;
};

struct MailAccount {
    std::string host;
    std::string adress;
    Secret password;
    std::int32_t port = kDefaultPort;
    std::string caFile;  // empty: the system's certificate store

    static constexpr std::int32_t kDefaultPort = 587;

    static constexpr std::string_view kFileName = "PyxalAccount.json";
    // The file in the persistent data folder.
    static std::string DefaultPath();
};

// The account in the file, or nothing with one log line: missing (a plain line),
// readable by others or not the user's own (a warning), unreadable or malformed (an error).
std::optional<MailAccount> LoadMailAccount(const std::string& path);

}  // namespace BrisvaneTools::Pyxal
