#pragma once
// The loopback SMTP server of the mail tests (tests/data/mail/loopback_smtp.py on Debian's
// python3-aiosmtpd): started on a free port for one case and stopped when it ends.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace mailtest {

struct ReceivedMail {
    std::string from, to, subject, contentType, html;
    std::vector<std::string> attachmentNames;
    std::vector<std::vector<unsigned char>> attachments;
};

class LoopbackSmtp {
public:
    // Empty when the server cannot run here; `why` then says what is missing.
    static std::optional<std::string> Unavailable();

    LoopbackSmtp(const std::string& mode, const std::string& folder, const std::string& user,
                 const std::string& password);
    ~LoopbackSmtp();
    LoopbackSmtp(const LoopbackSmtp&) = delete;
    LoopbackSmtp& operator=(const LoopbackSmtp&) = delete;

    bool Ready() const { return m_port > 0; }
    int Port() const { return m_port; }
    std::string CaFile() const { return m_folder + "/cert.pem"; }
    // Messages accepted so far, parsed by the server's own mail library.
    std::vector<ReceivedMail> Received() const;
    // "ok" / "refused" per login attempt.
    std::vector<std::string> Logins() const;

private:
    std::string m_folder;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_port = 0;
};

}  // namespace mailtest
