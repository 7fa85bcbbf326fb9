// The log report mail: the body's exact layout with escaped log text, the screenshot's
// name, and real sends to a loopback SMTP server (STARTTLS required, certificates checked,
// the capture of this send attached, no password in any log line).
#include "framework/debug/Email.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackSmtp.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScreenCapture.h"
#include "framework/debug/Pyxal.h"

namespace {

using namespace BrisvaneTools::Pyxal;
using mailtest::LoopbackSmtp;

// The server and the account file are both built from this user and password, so the login
// matches.
constexpr const char* kUser = "qa@loopback.test";
constexpr const char* kPassword = "s3cret-Pw-7781";
constexpr const char* kReceiver = "lead@loopback.test";

// Base64 forms a trace could leak: AUTH PLAIN ("\0user\0password") and AUTH LOGIN.
const std::vector<std::string>& Leaks() {
    // The encoded forms are written out by hand from kUser and kPassword. Change either constant
    // and they must be encoded again, or the leak checks search for text that can never appear.
    static const std::vector<std::string> leaks = {
        kPassword, "czSvnsZ2RYT8ZWp1EVG=", "AHHmLMnog5ArULTlSlSps3EImnFugfK2IXA8QHi8HOQ="};
    return leaks;
}

Logs::Log Message(std::string text, engine::LogKind kind, std::string trace = {}) {
    Logs::Log log;
    // One-digit hour, minute and second on purpose: a log line prints them unpadded as [9:5:3],
    // while the report's own "Sent at" pads to 21:04:09.
    log.date = {2024, 5, 31, 9, 5, 3};
    log.message = std::move(text);
    log.trace = std::move(trace);
    log.type = kind;
    return log;
}

TEST(EmailReport, BodyIsTheFixedLayoutWithEscapedLogText) {
    // The ampersand shows the difference between the two outputs: the HTML body must carry it as
    // &amp;, the plain subject further down as it is.
    engine::Application::SetInfo({"Kick & Merge", "1.2", "com.brisvane.kick", "Brisvane"});
    // These depend on the machine and build, so they are asked for and not written into the
    // expected text.
    const std::string device = engine::Application::DeviceUniqueIdentifier();
    const std::string engineVersion = engine::Application::EngineVersion();
    const std::string platform = engine::Application::Platform();
    const std::string head =
        "<b>PYXAL LOGS REPORT \U0001F5A8</b><br/><br/>INFORMATION<br/><b>ProductName</b>Kick &amp; Merge<br/>"
        "<b>ProductVersion</b>1.2<br/><b>ProductID</b>com.brisvane.kick<br/><b>Platform</b>" +
        platform + "<br/><b>DeviceID</b>" + device + "<br/><b>EngineVersion</b>" + engineVersion +
        "<br/>Sent at 05/31/2024 21:04:09<br/><br/> LOGS<br/>====================<br/>";
    const std::string tail = "====================<br/><br/>Thanks for using Pyxal beep boop.. \u2764";
    struct Case {
        const char* what;
        std::deque<Logs::Log> items;
        std::string logs;
    };
    // With no messages the two rulers simply meet. A warning starts with its sprite, while the
    // assert has none and starts with the space before its time. A break follows the message, then
    // comes the trace with no break of its own, so the next entry continues right behind it.
    const Case cases[] = {
        {"no kept messages", {}, ""},
        {"markup in a message and its trace",
         {Message("<img src=x onerror=alert(1)> & \"q\"", engine::LogKind::Warning, "at <Game>"),
          Message("plain", engine::LogKind::Assert)},
         "<sprite name=warning> [9:5:3] &lt;img src=x onerror=alert(1)&gt; &amp; &quot;q&quot;<br/>at "
         "&lt;Game&gt;"
         " [9:5:3] plain<br/>"},
    };
    for (const Case& c : cases) {
        // The first argument is the line break used throughout the layout.
        EXPECT_EQ(Email::ReportBody("<br/>", c.items, {2024, 5, 31, 21, 4, 9}), head + c.logs + tail)
            << c.what;
    }
    EXPECT_EQ(Email::ReportSubject(), "Pyxal logs report from Kick & Merge");
    // Application info is global, so the made-up product is taken back for later tests.
    engine::Application::Reset();
}

TEST(EmailReport, ScreenshotFileNameHasTwoUnderscoresAndTheLocalDate) {
    // A minute before midnight the name still has the same day, and 2025-12-01 shows that the day
    // is padded to two digits.
    EXPECT_EQ(Email::ScreenshotName({2024, 5, 31, 23, 59, 0}), "screenshot__2024-05-31.png");
    EXPECT_EQ(Email::ScreenshotName({2025, 12, 1, 0, 0, 0}), "screenshot__2025-12-01.png");
    EXPECT_EQ(std::filesystem::path(Email::Screenshot()).parent_path(),
              std::filesystem::path(engine::DataFolder::Path()));
}

TEST(EmailReport, AddressesAndHostsThatCouldReshapeTheTransferAreRefused) {
    // An address must be exactly one mailbox: line breaks, angle brackets, spaces, a missing @, a
    // comma-separated pair and the empty string are refused, because the text ends up in the mail
    // commands.
    for (const char* bad : {"a@b.c\r\nRCPT TO:<x@y.z>", "<a@b.c>", "a b@c.d", "nobody", "a@b.c,d@e.f", ""}) {
        EXPECT_FALSE(IsValidMailAddress(bad)) << bad;
    }
    EXPECT_TRUE(IsValidMailAddress("qa.team+logs@example.org"));
    // A host is a bare name or address. Path, user part, port, leading dash, space and the empty
    // string are refused; the port has its own field in the account file.
    for (const char* bad : {"smtp.example.org/evil", "user@host", "host:25", "-x", "a b", ""}) {
        EXPECT_FALSE(IsValidMailHost(bad)) << bad;
    }
    // An IPv6 address is accepted in brackets, so a colon is not refused in itself.
    for (const char* good : {"smtp.example.org", "127.0.0.1", "[::1]"})
        EXPECT_TRUE(IsValidMailHost(good)) << good;
}

// Stands in for the renderer: writes the requested capture at the end of the frame.
class FakeCapture : public engine::Behaviour {
protected:
    void OnLateUpdate() override {
        engine::ScreenCapture::FulfilPending([](int& w, int& h, std::vector<std::uint8_t>& rgba) {
            // 3 by 2 pixels of 4 bytes give 24 bytes. The largest value, 23 * 11 = 253, still fits
            // a byte, so the pattern does not wrap and differs at each position.
            w = 3;
            h = 2;
            rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
            for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 11);
            return true;
        });
    }
};

class EmailSend : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, so the tests never run with the pointers
        // below still null. TearDown runs all the same.
        if (auto why = LoopbackSmtp::Unavailable()) GTEST_SKIP() << "No loopback SMTP server: " << *why;
        folder = (std::filesystem::path(engine::DataFolder::Path()) / "smtp").string();
        console = engine::SceneObject::Create("console");
        email = console->AddComponent<Email>();
    }
    void TearDown() override {
        Pyxal::LoadAccount(folder + "/none.json");  // forget the account
    }

    // Writes and loads an account for this server. The port and certificate file belong to one
    // server instance, so a test calls it again after starting another.
    void UseAccount(const LoopbackSmtp& server) {
        const std::string path = engine::DataFolder::Path() + "/PyxalAccount.json";
        // The values go into the JSON without escaping, so they must not contain quotes or
        // backslashes.
        std::ofstream(path) << R"({"host":"127.0.0.1","address":")" << kUser << R"(","password":")"
                            << kPassword << R"(","port":)" << server.Port() << R"(,"caFile":")"
                            << server.CaFile() << "\"}";
        ::chmod(path.c_str(), 0600);
        ASSERT_TRUE(Pyxal::LoadAccount(path));
    }

    // Frames until the send has reported (real time: the transfer runs on its worker).
    void RunUntilReported() {
        // A transfer that never finishes ends in failed expectations after 60 seconds and not in a
        // hanging run. The sleep gives the worker real time, as stepping frames alone would pass
        // almost at once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        do {
            runtime.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (email->PendingSends() > 0 && std::chrono::steady_clock::now() < deadline);
        // One more frame, so that anything still reported after the count has dropped to zero is
        // logged before the checks.
        runtime.Step(1.0 / 60.0);
    }

    engine::Runtime runtime;
    std::string folder;
    engine::SceneObject* console = nullptr;
    Email* email = nullptr;
};

TEST_F(EmailSend, ArrivesOverStartTlsWithSubjectHtmlAndOnlyThisSendsCapture) {
    struct Case {
        const char* what;
        bool captured;  // a renderer writes the capture
    };
    for (const Case c :
         {Case{"capture written", true}, Case{"nothing drawn, an old file of the day", false}}) {
        SCOPED_TRACE(c.what);
        // A folder for each round keeps the files of the two servers apart.
        LoopbackSmtp server("starttls", folder + (c.captured ? "/a" : "/b"), kUser, kPassword);
        ASSERT_TRUE(server.Ready());
        UseAccount(server);
        // Without a renderer nothing fulfils the capture request in the second round, so the mail
        // has to go out without a picture.
        engine::SceneObject* renderer = nullptr;
        if (c.captured) {
            renderer = engine::SceneObject::Create("renderer");
            renderer->AddComponent<FakeCapture>();
        }
        // Lies at the very path where today's capture would be written. The first round must
        // replace it, the second must not attach it.
        std::ofstream(Email::Screenshot(), std::ios::binary) << "an old capture";
        // With the trace on, the protocol lines reach the log, which gives the leak check below
        // something to search.
        email->SetTrace(true);

        engine::LogCapture logs;
        // Entities and a character outside ASCII show that the body passes the mail encoding
        // unchanged.
        const std::string body = "<b>report</b> &lt;x&gt; \u2764";
        email->Send(kReceiver, "Pyxal logs report from Kick", body, true);
        RunUntilReported();

        const std::vector<mailtest::ReceivedMail> mails = server.Received();
        ASSERT_EQ(mails.size(), 1u);
        const mailtest::ReceivedMail& m = mails[0];
        EXPECT_EQ(m.from, kUser);
        EXPECT_EQ(m.to, kReceiver);
        EXPECT_EQ(m.subject, "Pyxal logs report from Kick");
        // Line breaks at the end are trimmed before comparing, because mail transport may add
        // them.
        EXPECT_EQ(m.html.substr(0, m.html.find_last_not_of("\r\n") + 1), body);
        if (c.captured) {
            std::ifstream in(Email::Screenshot(), std::ios::binary);
            // The attachment is compared byte for byte with the file on disk, which the capture
            // has rewritten by now.
            const std::vector<unsigned char> written((std::istreambuf_iterator<char>(in)), {});
            ASSERT_EQ(m.attachmentNames.size(), 1u);
            EXPECT_EQ(m.attachmentNames[0], Email::ScreenshotName(engine::DateTime::Now()));
            EXPECT_EQ(m.attachments[0], written);
            EXPECT_GT(written.size(), 8u);  // a PNG, not the old file
        } else {
            EXPECT_TRUE(m.attachmentNames.empty());
        }
        // Exactly one login, and an accepted one: no retry and no attempt with other credentials.
        EXPECT_EQ(server.Logins(), std::vector<std::string>{"ok"});
        EXPECT_TRUE(
            logs.Contains(std::string("[Pyxal] Logs sent to ") + kReceiver + ".", engine::LogKind::Log));
        EXPECT_TRUE(logs.Contains("STARTTLS"));  // the trace was on
        for (const auto& line : logs.Messages()) {
            for (const auto& leak : Leaks()) EXPECT_EQ(line.find(leak), std::string::npos) << line;
        }
        // A renderer left alive would fulfil the second round's request as well and spoil the case
        // without a capture.
        if (renderer) engine::DestroyImmediate(*renderer);
    }
}

TEST_F(EmailSend, ServersWithoutStartTlsOrWithAnotherHostsCertificateAreRefused) {
    struct Case {
        const char* mode;
        const char* reason;  // part of the one warning
    };
    // One server does not offer STARTTLS, the other presents a certificate for a different host.
    // Both sends must end before the login, with a warning that names its own reason.
    for (const Case c : {Case{"plain", "STARTTLS"}, Case{"wronghost", "certificate"}}) {
        SCOPED_TRACE(c.mode);
        LoopbackSmtp server(c.mode, folder + "/" + c.mode, kUser, kPassword);
        ASSERT_TRUE(server.Ready());
        UseAccount(server);
        email->SetTrace(true);
        engine::LogCapture logs;
        email->Send(kReceiver, "subject", "<b>body</b>", false);
        // Looked at before a frame runs, while a request made by Send would still be waiting.
        EXPECT_FALSE(engine::ScreenCapture::HasPendingRequest());  // no screenshot asked for
        RunUntilReported();

        EXPECT_TRUE(server.Received().empty());
        EXPECT_TRUE(server.Logins().empty());  // the credentials never left
        int warnings = 0;
        for (const auto& e : logs.Entries()) {
            if (e.kind != engine::LogKind::Warning) continue;
            ++warnings;
            EXPECT_NE(e.message.find(std::string("Logs could not be sent to ") + kReceiver),
                      std::string::npos);
            EXPECT_NE(e.message.find(c.reason), std::string::npos) << e.message;
        }
        // The count also guards the loop above, whose checks would pass unseen if there were no
        // warning.
        EXPECT_EQ(warnings, 1);
        for (const auto& line : logs.Messages()) {
            for (const auto& leak : Leaks()) EXPECT_EQ(line.find(leak), std::string::npos) << line;
        }
    }
}

TEST(EmailAccount, WithoutAnAccountNothingIsSentAndOneLineSaysSo) {
    engine::Runtime runtime;
    Pyxal::LoadAccount(engine::DataFolder::Path() + "/missing.json");
    Email* email = engine::SceneObject::Create("console")->AddComponent<Email>();
    engine::LogCapture logs;
    // The last argument asks for a screenshot, yet none may be requested: the account is checked
    // first, since a request without a send would leave a capture nobody uses.
    email->Send(kReceiver, "s", "b", true);
    runtime.Step(0.1);
    EXPECT_EQ(email->PendingSends(), 0u);
    EXPECT_FALSE(engine::ScreenCapture::HasPendingRequest());
    EXPECT_EQ(logs.Count(engine::LogKind::Warning), 1);
    EXPECT_TRUE(logs.Contains("no mail account"));
}

}  // namespace
