/*
 * Checks the settings of one mail, builds the message and lets libcurl deliver it while the caller
 * waits. SendSmtp is the path through the code: validation, transfer options, envelope, headers,
 * MIME parts, then the result turned into a readable reason. While the transfer runs, libcurl
 * calls back into OnProgress, which reads the cancel flag, and, when a trace is wanted, into
 * OnDebug, which passes the dialogue through EmitLines to hide credentials. Several sends may run
 * at once on different threads; they share only the one-time library setup.
 */
#include "framework/debug/SmtpTransfer.h"

#include <curl/curl.h>

#include <cctype>
#include <ctime>
#include <mutex>
#include <string_view>

#include <fmt/format.h>

namespace BrisvaneTools::Pyxal {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // Workers can arrive here together; call_once lets one run the setup and makes the others wait
    // until it has finished.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasControl(std::string_view s) {
    // The unsigned type matters: as a signed char, a UTF-8 byte such as 0xC3 would be negative and
    // count as a control character.
    for (const unsigned char c : s) {
        if (c < 0x20 || c == 0x7F) return true;
    }
    return false;
}

std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    // One or two bytes are left over. They are padded with zero bits, and '=' stands for each
    // missing byte: "Hi" gives v = 0x486900, the digits 18, 6 and 36, and so "SGk=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Line breaks would start a new header; anything beyond ASCII goes as an encoded word.
std::string SubjectHeader(std::string_view subject) {
    std::string flat;
    bool ascii = true;
    for (const char c : subject) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) {
            // Each control character becomes one space, so "a\r\nb" turns into "a", two spaces and
            // "b" on a single line.
            flat += ' ';
            continue;
        }
        if (u >= 0x80) ascii = false;
        flat += c;
    }
    return "Subject: " + (ascii ? flat : "=?UTF-8?B?" + Base64(flat) + "?=");
}

// The day and month names come from fixed tables, since mail dates are English whatever the
// locale. The time is taken in UTC, which is why the offset is a constant +0000.
std::string DateHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return fmt::format("Date: {}, {:02} {} {} {:02}:{:02}:{:02} +0000", kDays[utc.tm_wday], utc.tm_mday,
                       kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Only `s` is converted to upper case, so the prefix must be given in capitals.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// libcurl's dialogue without secrets. From the client's AUTH command until the server's
// final answer every line the client sends is a credential (AUTH PLAIN carries it on the
// command line, AUTH LOGIN on the lines after), so all of them are hidden.
struct TraceState {
    const SmtpTrace* sink = nullptr;
    const std::string* password = nullptr;
    bool inAuth = false;
};

// Splits a chunk from libcurl into lines and passes each to the sink without its line ending;
// blank lines are dropped. `inAuth` lives in the state and not here because an authentication
// exchange spans several calls.
void EmitLines(TraceState& state, std::string_view prefix, std::string_view data, bool outgoing) {
    while (!data.empty()) {
        std::size_t end = data.find('\n');
        std::string_view line = data.substr(0, end);
        data = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
        if (line.empty()) continue;
        std::string shown(line);
        if (outgoing) {
            if (StartsWithNoCase(line, "AUTH")) {
                state.inAuth = true;
                shown = "AUTH <redacted>";
            } else if (state.inAuth) {
                shown = "<redacted>";
            }
        } else if (state.inAuth && !line.empty() && (line[0] == '2' || line[0] == '4' || line[0] == '5')) {
            // A reply such as 334 asks for the next credential and keeps the hiding on; 235
            // (accepted) or 535 (refused) ends it.
            state.inAuth = false;
        }
        // A second check for lines outside the exchange that contain the password as plain text.
        // The test for an empty password is needed because an empty string is found in every line.
        if (!state.password->empty() && shown.find(*state.password) != std::string::npos)
            shown = "<redacted>";
        (*state.sink)(std::string(prefix) + shown);
    }
}

int OnDebug(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    auto& state = *static_cast<TraceState*>(user);
    // The data has no terminating zero, so its length must come from `size`.
    const std::string_view text(data, size);
    switch (type) {
        case CURLINFO_TEXT:
            EmitLines(state, "* ", text, false);
            break;
        case CURLINFO_HEADER_IN:
            EmitLines(state, "< ", text, false);
            break;
        case CURLINFO_HEADER_OUT:
            EmitLines(state, "> ", text, true);
            break;
        default:
            break;  // message data and TLS records
    }
    return 0;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero return makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which SendSmtp reports
    // as a cancelled send.
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

struct Handles {
    CURL* curl = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* recipients = nullptr;
    curl_slist* headers = nullptr;
    ~Handles() {
        // The list and mime functions accept null, so a return before these members are set needs
        // no special case.
        curl_slist_free_all(headers);
        curl_slist_free_all(recipients);
        curl_mime_free(mime);
        if (curl) curl_easy_cleanup(curl);
    }
};

}  // namespace

bool IsValidMailHost(const std::string& host) {
    if (host.empty() || host.size() > 253) return false;
    if (host.front() == '[') {
        // The minimum of three characters refuses "[]". Between the brackets only hex digits,
        // colons and dots pass, as in "[::1]".
        if (host.back() != ']' || host.size() < 3) return false;
        for (std::size_t i = 1; i + 1 < host.size(); ++i) {
            const char c = host[i];
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
        }
        return true;
    }
    for (const char c : host) {
        // Leaving out ':', '/' and '@' keeps the host from adding a port, path or user to the URL
        // built in SendSmtp.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
    }
    return host.front() != '-' && host.front() != '.';
}

bool IsValidMailAddress(const std::string& address) {
    // Control characters are refused because the address is also written into a header, where a
    // line break would begin another one.
    if (address.empty() || address.size() > 320 || HasControl(address)) return false;
    const std::size_t at = address.rfind('@');
    // Both sides of the last '@' must have text: "qa@" and "@example.org" fail.
    if (at == std::string::npos || at == 0 || at + 1 == address.size()) return false;
    return address.find_first_of(" <>,;\"\\") == std::string::npos;
}

SmtpOutcome SendSmtp(const SmtpTransport& transport, const std::string& user, const Secret& password,
                     const MailMessage& message, const std::atomic<bool>& cancel, const SmtpTrace& trace) {
    // All settings are checked before libcurl is touched, so a bad one gives a precise reason
    // without any network traffic.
    if (!IsValidMailHost(transport.host)) return {false, "the SMTP host setting is not a host name"};
    if (transport.port < 1 || transport.port > 65535) return {false, "the SMTP port setting is out of range"};
    if (!IsValidMailAddress(message.from)) return {false, "the sender address is not a mail address"};
    if (!IsValidMailAddress(message.to)) return {false, "the receiver address is not a mail address"};
    if (user.empty() || password.Empty()) return {false, "the mail account has no credentials"};

    GlobalInit();
    Handles h;
    h.curl = curl_easy_init();
    if (!h.curl) return {false, "the mail client could not start"};
    CURL* c = h.curl;
    // Starts out zeroed, so an empty first character later means that libcurl left no detailed
    // message.
    char error[CURL_ERROR_SIZE] = {};
    TraceState traceState{&trace, &password.Reveal(), false};

    const std::string url = fmt::format("smtp://{}:{}", transport.host, transport.port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 is the one that requires the certificate to match the host name.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!transport.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, transport.caFile.c_str());
    curl_easy_setopt(c, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    curl_easy_setopt(c, CURLOPT_USERNAME, user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.Reveal().c_str());
    // Keeps libcurl from using signals for its timeouts, which would not suit a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, transport.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, transport.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    // Despite its name this must be 0, or libcurl never calls OnProgress and cancelling has no
    // effect.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    if (trace) {
        curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &OnDebug);
        curl_easy_setopt(c, CURLOPT_DEBUGDATA, &traceState);
        // The debug callback is called only in verbose mode.
        curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    }

    const std::string from = "<" + message.from + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    // curl_slist_append copies the text, so the temporary string may go. The list itself is not
    // copied by setopt and has to stay alive through the transfer, hence its place in `h`.
    h.recipients = curl_slist_append(h.recipients, ("<" + message.to + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, h.recipients);

    h.headers = curl_slist_append(h.headers, DateHeader().c_str());
    h.headers = curl_slist_append(h.headers, ("From: <" + message.from + ">").c_str());
    h.headers = curl_slist_append(h.headers, ("To: <" + message.to + ">").c_str());
    h.headers = curl_slist_append(h.headers, SubjectHeader(message.subject).c_str());
    // For a mail built from MIME parts, libcurl takes the message's own headers from this option
    // and adds the MIME ones itself.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, h.headers);

    h.mime = curl_mime_init(c);
    curl_mimepart* body = curl_mime_addpart(h.mime);
    // The explicit size keeps any zero bytes, and curl_mime_data makes its own copy.
    curl_mime_data(body, message.html.data(), message.html.size());
    curl_mime_type(body, "text/html; charset=utf-8");
    // Turns UTF-8 text into ASCII with short lines, which any mail server can carry.
    curl_mime_encoder(body, "quoted-printable");
    if (message.HasAttachment()) {
        curl_mimepart* file = curl_mime_addpart(h.mime);
        curl_mime_data(file, reinterpret_cast<const char*>(message.attachment.data()),
                       message.attachment.size());
        curl_mime_filename(file, message.attachmentName.c_str());
        // The type is fixed, so an attachment is announced as PNG whatever its bytes are.
        curl_mime_type(file, "image/png");
        curl_mime_encoder(file, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, h.mime);

    // Blocks until the mail is accepted, an error occurs, a timeout expires or the cancel flag is
    // seen.
    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK) return {true, {}};
    if (result == CURLE_ABORTED_BY_CALLBACK) return {false, "the send was cancelled"};
    // The error buffer is preferred because it describes this very failure; the text for the
    // result code is general.
    std::string reason = error[0] ? std::string(error) : std::string(curl_easy_strerror(result));
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    // The reason ends up in the log, so a message that contains the password is replaced by the
    // general text.
    if (!password.Empty() && reason.find(password.Reveal()) != std::string::npos)
        reason = curl_easy_strerror(result);
    return {false, reason};
}

}  // namespace BrisvaneTools::Pyxal
