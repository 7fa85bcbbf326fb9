// The logs tab's send button: its label names the receiver, a screenshot closes the console
// first, and a send that cannot start says why in one line and nothing else.
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "ConsoleFixture.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/Text.h"
#include "framework/debug/Email.h"
#include "framework/debug/Settings.h"

namespace consoletest {

constexpr const char* kReceiver = "lead@loopback.test";

// Starts with no mail account loaded and with a settings object that has a receiver; a test opts
// in by pointing gui->settings at it.
class ConsoleReport : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        // Loading a file that is not there forgets the account. The account is global, so one
        // loaded by an earlier test would otherwise let a send start here.
        Pyxal::LoadAccount(engine::DataFolder::Path() + "/no-account.json");
        addressed.logReceiver = kReceiver;
    }
    void TearDown() override {
        // The window holds a plain pointer to settings owned by the fixture or a test, so it lets
        // go of them before the base teardown runs.
        gui->settings = nullptr;
        Pyxal::LoadAccount(engine::DataFolder::Path() + "/no-account.json");
        ConsoleTest::TearDown();
    }
    Settings addressed;
};

TEST_F(ConsoleReport, TheTemplatesButtonNamesTheReceiverAndTheWindowFindsItsMailer) {
    // The fixture's window has already started, so a second one is spawned and given its settings
    // before its first Step; its start sequence then sees the receiver.
    engine::SceneObject* second = SpawnConsole();
    ASSERT_NE(second, nullptr);
    PyxalGUI* window = second->GetComponent<PyxalGUI>();
    window->settings = &addressed;
    Step();
    ASSERT_NE(window->sendButtonText.Get(), nullptr);
    EXPECT_EQ(window->sendButtonText->GetText(), std::string("SEND TO\n") + kReceiver);
    // The template's own mailer, not a second one added at start.
    ASSERT_NE(window->email.Get(), nullptr);
    EXPECT_EQ(window->email->GetSceneObject(), second);
    EXPECT_EQ(second->GetComponents<Email>().size(), 1u);
    // This window is not covered by TearDown, which resets the settings of gui alone.
    window->settings = nullptr;
}

TEST_F(ConsoleReport, WithoutAnAccountOneLineNothingSentAndOnlyAScreenshotClosesTheConsole) {
    gui->settings = &addressed;
    for (const bool screenshot : {false, true}) {
        SCOPED_TRACE(screenshot);
        gui->sendWithScreenshot = screenshot;
        gui->Show();
        // Begins after Show, so the single expected line has to come from SendLogs or the four
        // frames after it.
        engine::LogCapture lines;
        gui->SendLogs();
        Step(4);
        // Without a screenshot the console stays open; with one it has closed, although the send
        // then fails for lack of an account.
        EXPECT_EQ(gui->shown, !screenshot);
        EXPECT_EQ(lines.Entries().size(), 1u);
        EXPECT_TRUE(lines.Contains("no mail account"));
        EXPECT_FALSE(lines.Contains("Trying to send"));
        EXPECT_EQ(gui->email->PendingSends(), 0u);
        EXPECT_FALSE(engine::ScreenCapture::HasPendingRequest());
    }
}

TEST_F(ConsoleReport, WithoutAReceiverNothingIsTriedAndTheConsoleStaysOpen) {
    Settings nobody;
    gui->settings = &nobody;
    // A screenshot is asked for, yet the console must stay open: the receiver is checked before
    // the console closes, unlike the account in the test above.
    gui->sendWithScreenshot = true;
    gui->Show();
    engine::LogCapture lines;
    gui->SendLogs();
    EXPECT_TRUE(gui->shown);
    // Fatal on purpose, since front() on an empty list would be undefined.
    ASSERT_EQ(lines.Entries().size(), 1u);
    EXPECT_EQ(lines.Entries().front().kind, engine::LogKind::Warning);
    EXPECT_TRUE(lines.Contains("no receiver"));
    EXPECT_FALSE(engine::ScreenCapture::HasPendingRequest());
}

TEST_F(ConsoleReport, AStartedSendWritesTheTryingLine) {
    // Nothing listens on port 1: the send starts, then fails on its worker.
    const std::string path = engine::DataFolder::Path() + "/report-account.json";
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the mode is changed and the file is loaded. The mode leaves the password readable by
    // its owner alone.
    std::ofstream(path) << R"({"host":"127.0.0.1","address":"qa@loopback.test","password":"pw","port":1})";
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(Pyxal::LoadAccount(path));
    gui->settings = &addressed;
    engine::LogCapture lines;
    gui->SendLogs();
    // Checked without a Step in between: the send has been handed over, and the trying line is so
    // far the one line written.
    EXPECT_EQ(gui->email->PendingSends(), 1u);
    EXPECT_EQ(lines.Entries().size(), 1u);
    EXPECT_TRUE(lines.Contains(std::string("Trying to send logs sent to ") + kReceiver + "..."));
}

}  // namespace consoletest
