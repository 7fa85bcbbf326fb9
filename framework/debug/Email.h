#pragma once
// The log report mail: the window composes the report (ReportBody, ReportSubject) and
// Send()s it; the transfer runs on a worker thread and its outcome arrives as one log line
// on the main thread, while this component is alive (it is added to the window's object).
//
// Transport: the deployment's mail account (Pyxal::Account(): host, sender, password, port
// 587 unless the file says otherwise, optional CA file), STARTTLS required, certificates
// checked (SmtpTransfer.h). Without an account the send is refused with one line.
//
// Screenshot: Send(..., true) asks for a capture into Screenshot() and attaches the bytes of
// that capture once it is written; a capture that fails or is dropped (a run that draws
// nothing) sends the mail without one. An older file of the same name is never attached.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"
#include "framework/debug/Logs.h"
#include "framework/debug/MailMessage.h"
#include "framework/debug/SmtpTransfer.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrisvaneTools::Pyxal {

class MailOutbox;

class Email : public engine::Behaviour {
public:
    Email();
    ~Email() override;

    void Send(const std::string& receiver, const std::string& subject, const std::string& body,
              bool withScreenshot);
    // From the account's sender to the receiver; the body is HTML.
    static MailMessage Build(const std::string& receiver, const std::string& subject,
                             const std::string& body);
    // Full path of today's screenshot file in the persistent data folder.
    static std::string Screenshot();
    // "screenshot__2024-05-31.png"
    static std::string ScreenshotName(const engine::DateTime& localDate);

    // "Pyxal logs report from " and the product name.
    static std::string ReportSubject();
    // The report's HTML: the facts, every kept message oldest first (Logs::Log::Build), the
    // closing lines. `lineBreak` is the window's ("<br/>").
    static std::string ReportBody(const std::string& lineBreak, const std::deque<Logs::Log>& items);
    static std::string ReportBody(const std::string& lineBreak, const std::deque<Logs::Log>& items,
                                  const engine::DateTime& sentAtUtc);

    // Sends started and not yet reported.
    std::size_t PendingSends() const;
    // libcurl's dialogue into the log, credentials redacted (diagnosing a relay).
    void SetTrace(bool on);

    static void Describe(engine::TypeBuilder<Email>& t);

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct PendingCapture {
        MailMessage message;
        SmtpTransport transport;
        std::string user;
        Secret password;
        std::string path;
        std::string name;
        bool launched = false;
        int framesWaited = 0;
    };
    static constexpr int kCaptureFrames = 2;
    static void Launch(MailOutbox& outbox, PendingCapture& capture, bool written);

    std::shared_ptr<MailOutbox> m_outbox;
    std::vector<std::shared_ptr<PendingCapture>> m_captures;
};

}  // namespace BrisvaneTools::Pyxal
