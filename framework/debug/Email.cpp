/*
 * Builds the log report and its mail, and passes finished mails to a MailOutbox. A mail without a
 * screenshot is posted at once; one with a screenshot waits in m_captures until the capture
 * callback or the frame limit in OnUpdate hands it to Launch. OnUpdate also removes launched
 * captures and polls the outbox, so it has to keep running for sends to be reported. OnDestroy
 * drops the waiting captures before releasing the outbox.
 */
#include "framework/debug/Email.h"

#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/io/DataFolder.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/reflect/TypeBuilder.h"
#include "framework/debug/HtmlText.h"
#include "framework/debug/MailOutbox.h"
#include "framework/debug/Pyxal.h"

namespace BrisvaneTools::Pyxal {

namespace {

// Twenty slots, each used once and in order. The odd ones from 3 to 15 take the facts and the
// time, all others a line break, so adding a fact shifts every later index along with the argument
// list in ReportBody.
constexpr const char* kReportTemplate =
    "<b>PYXAL LOGS REPORT "
    "\U0001F5A8</b>{0}{1}INFORMATION{2}<b>ProductName</b>{3}{4}<b>ProductVersion</b>{5}{6}"
    "<b>ProductID</b>{7}{8}<b>Platform</b>{9}{10}<b>DeviceID</b>{11}{12}<b>EngineVersion</b>{13}{14}Sent at "
    "{15}{16}{17} LOGS{18}===================={19}";

// The general date-and-time form of the invariant culture.
std::string GeneralDateTime(const engine::DateTime& t) {
    // Month first, zero-padded, 24-hour clock: 5 March 2024 at 14:07:09 gives "03/05/2024
    // 14:07:09". No zone is printed.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute,
                       t.second);
}

// Binary mode keeps newline translation from altering the image. A file that cannot be opened
// gives an empty vector instead of an error, and Launch relies on that.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Carries only the connection details; the user name and password travel beside it as separate
// arguments to Post.
SmtpTransport TransportOf(const MailAccount& account) {
    SmtpTransport t;
    t.host = account.host;
    t.port = account.port;
    t.caFile = account.caFile;
    return t;
}

}  // namespace

// Shared ownership lets a capture callback watch the outbox through a weak pointer without keeping
// it alive.
Email::Email() : m_outbox(std::make_shared<MailOutbox>()) {}

Email::~Email() = default;

MailMessage Email::Build(const std::string& receiver, const std::string& subject, const std::string& body) {
    MailMessage m;
    m.from = Pyxal::adress();
    m.to = receiver;
    m.subject = subject;
    m.html = body;
    return m;
}

// Captures taken on the same local day share one file name, so Launch reads the bytes into the
// message as soon as the capture is reported written.
std::string Email::ScreenshotName(const engine::DateTime& localDate) {
    return fmt::format("screenshot__{:04}-{:02}-{:02}.png", localDate.year, localDate.month, localDate.day);
}

std::string Email::Screenshot() {
    return engine::Paths::Join(engine::DataFolder::Path(), ScreenshotName(engine::DateTime::Now()));
}

std::string Email::ReportSubject() {
    return "Pyxal logs report from " + engine::Application::ProductName();
}

std::string Email::ReportBody(const std::string& lineBreak, const std::deque<Logs::Log>& items) {
    return ReportBody(lineBreak, items, engine::DateTime::UtcNow());
}

// Taking the time as a parameter makes the text repeatable for the same input; the shorter
// overload passes the current UTC time. The application's facts are escaped because they land
// inside HTML, while lineBreak goes in raw because it is markup itself.
std::string Email::ReportBody(const std::string& lineBreak, const std::deque<Logs::Log>& items,
                              const engine::DateTime& sentAtUtc) {
    const std::string& lb = lineBreak;
    // fmt::runtime moves the check of the template to run time: a slot without a matching argument
    // throws there instead of failing the build.
    std::string out = fmt::format(
        fmt::runtime(kReportTemplate), lb, lb, lb, HtmlEscape(engine::Application::ProductName()), lb,
        HtmlEscape(engine::Application::Version()), lb, HtmlEscape(engine::Application::Identifier()), lb,
        HtmlEscape(engine::Application::Platform()), lb,
        HtmlEscape(engine::Application::DeviceUniqueIdentifier()), lb,
        HtmlEscape(engine::Application::EngineVersion()), lb, GeneralDateTime(sentAtUtc), lb, lb, lb, lb);
    // With no items, the closing rule follows the LOGS heading directly.
    for (const Logs::Log& log : items) out += log.Build();
    out += "====================" + lb + lb + "Thanks for using Pyxal beep boop.. \u2764";
    return out;
}

void Email::Send(const std::string& receiver, const std::string& subject, const std::string& body,
                 bool withScreenshot) {
    const MailAccount* account = Pyxal::Account();
    if (!account) {
        engine::LogWarning("[Pyxal] Logs not sent to {}: no mail account is set up ({} in the data folder).",
                           receiver, MailAccount::kFileName);
        return;
    }
    MailMessage message = Build(receiver, subject, body);
    SmtpTransport transport = TransportOf(*account);
    if (!withScreenshot) {
        m_outbox->Post(std::move(transport), account->adress, account->password, std::move(message));
        return;
    }
    // Everything the send needs is copied now, so a later account reload cannot mix in.
    auto capture = std::make_shared<PendingCapture>();
    capture->message = std::move(message);
    capture->transport = std::move(transport);
    capture->user = account->adress;
    capture->password = account->password;
    capture->path = Screenshot();
    capture->name = ScreenshotName(engine::DateTime::Now());
    // Once Send returns, this list holds the lasting reference to the capture, so erasing the
    // entry also disarms its callback.
    m_captures.push_back(capture);
    std::weak_ptr<PendingCapture> weakCapture = capture;
    std::weak_ptr<MailOutbox> weakOutbox = m_outbox;
    // Both pointers are weak, so a callback that arrives after the capture was removed or the
    // component destroyed finds nothing to lock and does nothing.
    engine::ScreenCapture::CaptureScreenshot(capture->path, [weakCapture, weakOutbox](bool written) {
        std::shared_ptr<PendingCapture> c = weakCapture.lock();
        std::shared_ptr<MailOutbox> outbox = weakOutbox.lock();
        if (c && outbox) Launch(*outbox, *c, written);
    });
}

// The callback and the frame limit in OnUpdate can both get here for one capture. The first sets
// launched and moves the contents out; without the flag a second call would post an emptied
// message.
void Email::Launch(MailOutbox& outbox, PendingCapture& capture, bool written) {
    if (capture.launched) return;
    capture.launched = true;
    if (written) {
        capture.message.attachment = ReadBytes(capture.path);
        // The attachment gets its name only when bytes were read, so an unreadable or empty file
        // sends the mail without one.
        if (!capture.message.attachment.empty()) capture.message.attachmentName = capture.name;
    }
    outbox.Post(std::move(capture.transport), std::move(capture.user), std::move(capture.password),
                std::move(capture.message));
}

// A launched capture is skipped because its mail is already with the outbox, even if OnUpdate has
// not erased the entry yet. One waiting capture, one launched and one send pending in the outbox
// give 1 + 0 + 1 = 2.
std::size_t Email::PendingSends() const {
    std::size_t waiting = 0;
    for (const auto& c : m_captures) waiting += c->launched ? 0 : 1;
    return waiting + (m_outbox ? m_outbox->Pending() : 0);
}

void Email::SetTrace(bool on) {
    if (m_outbox) m_outbox->trace = on;
}

void Email::OnUpdate() {
    if (!m_outbox) return;
    // A capture is written at the end of the frame that asked for it; one still open two
    // frames later has nobody to take it (nothing is drawn), so the mail goes without.
    for (auto it = m_captures.begin(); it != m_captures.end();) {
        PendingCapture& c = **it;
        // With kCaptureFrames at 2, the counter reaches 1 and 2 without effect and the third
        // update launches the mail without its picture. The counter stands still once a capture is
        // launched.
        if (!c.launched && ++c.framesWaited > kCaptureFrames) Launch(*m_outbox, c, false);
        // Also sweeps out captures launched by their callback since the last update; erase returns
        // the next entry, so none is skipped.
        it = c.launched ? m_captures.erase(it) : it + 1;
    }
    m_outbox->Poll();
}

// Captures go first, so their callbacks can no longer post; mails still waiting for a picture are
// dropped unsent.
void Email::OnDestroy() {
    // Cancels and waits for the sends still running.
    m_captures.clear();
    m_outbox.reset();
}

// Registers only the name and the base, so reflection sees no members of Email's own.
void Email::Describe(engine::TypeBuilder<Email>& t) {
    t.Name("BrisvaneTools.Pyxal.Email").Base<engine::Behaviour>();
}

}  // namespace BrisvaneTools::Pyxal
