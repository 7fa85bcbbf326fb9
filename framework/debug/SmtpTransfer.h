#pragma once
// Sends one mail over SMTP with libcurl, blocking the calling thread (the report mail
// runs it on a worker). The transport is fixed by policy: STARTTLS is required (a server
// that does not offer it is refused before credentials are sent), the peer's certificate
// and host name are checked, credentials are the account's alone (no netrc), and only
// the smtp protocol is allowed.
//
// The optional trace is libcurl's protocol dialogue with every authentication exchange
// replaced by "<redacted>"; message data and TLS records are never traced.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "framework/debug/MailAccount.h"
#include "framework/debug/MailMessage.h"

namespace BrisvaneTools::Pyxal {

struct SmtpTransport {
    std::string host;
    std::int32_t port = MailAccount::kDefaultPort;
    std::string caFile;  // empty: the system's store
    long connectTimeoutSeconds = 20;
    long timeoutSeconds = 120;
};

struct SmtpOutcome {
    bool sent = false;
    std::string reason;  // why not, without secrets
};

using SmtpTrace = std::function<void(const std::string& line)>;

// Host names, IPv4 or bracketed IPv6 literals only, so the setting cannot reshape the URL.
bool IsValidMailHost(const std::string& host);
// A bare address (local@domain), without spaces, controls or angle brackets.
bool IsValidMailAddress(const std::string& address);

SmtpOutcome SendSmtp(const SmtpTransport& transport, const std::string& user, const Secret& password,
                     const MailMessage& message, const std::atomic<bool>& cancel,
                     const SmtpTrace& trace = {});

}  // namespace BrisvaneTools::Pyxal
