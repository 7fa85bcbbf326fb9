/*
 * Follows a log message from the call to its listeners. A Log call formats the text and attaches a
 * kind and a call site, LogStream hands the result to its subscribers, and LogCapture records it
 * for the checks. The LogStream tests change subscriptions, log and throw in the middle of a
 * delivery, and send a message from a second thread, which waits for DispatchPending. The echo to
 * stderr is a process-wide setting, so tests that change it put it back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"

namespace engine {
namespace {

TEST(Log, EachCallPublishesItsKindMessageAndCallSite) {
    struct Case {
        std::function<void()> call;
        LogKind kind;
        const char* text;
    };
    // The calls are wrapped in lambdas so that they run inside the loop, under a capture of their
    // own, and not while the table is being built.
    const Case cases[] = {
        {[] { Log("hello {0} and {1}", 3, "x"); }, LogKind::Log, "hello 3 and x"},
        {[] { LogWarning("w {}", 1.5); }, LogKind::Warning, "w 1.5"},
        {[] { LogError("e {0}{0}", 'a'); }, LogKind::Error, "e aa"},
        {[] { LogAssert("a {}", true); }, LogKind::Assert, "a true"},
        {[] { LogException("x {}", std::string("y")); }, LogKind::Exception, "x y"},
        {[] { LogException(std::runtime_error("boom")); }, LogKind::Exception, "boom"},
    };
    // Pins the numbers at both ends of the enum, so reordering the kinds fails here.
    EXPECT_EQ(static_cast<int>(LogKind::Error), 0);
    EXPECT_EQ(static_cast<int>(LogKind::Exception), 4);
    for (const auto& c : cases) {
        LogCapture capture;
        c.call();
        ASSERT_EQ(capture.Entries().size(), 1u);
        const auto& e = capture.Entries()[0];
        EXPECT_EQ(e.message, c.text);
        EXPECT_EQ(e.kind, c.kind);
        // The trace names the line that logged, relative to the source tree.
        EXPECT_NE(e.trace.find("(at tests/engine/log/LogTest.cpp:"), std::string::npos) << e.trace;
    }
}

TEST(Log, TraceHasTheCallingLine) {
    LogCapture capture;
    const int line = __LINE__ + 1;
    LogWarning("here");
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].trace.find("LogTest.cpp:" + std::to_string(line) + ")"), std::string::npos)
        << capture.Entries()[0].trace;
}

TEST(Log, BadFormatsLogTheRawTextInsteadOfThrowing) {
    LogCapture capture;
    // "value {" never closes its brace, "{1}" asks for a second argument when there is one, and
    // "{:d}" wants an integer but gets text.
    const std::string runtimeFormat = "value {";
    EXPECT_NO_THROW(Log(runtimeFormat, 5));
    EXPECT_NO_THROW(LogError("{1}", 1));
    EXPECT_NO_THROW(LogWarning("{:d}", "text"));
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"value {", "{1}", "{:d}"}));
}

TEST(Log, WithoutArgumentsTheTextIsNotFormatted) {
    LogCapture capture;
    // Formatting would turn the doubled brace into a single one, so its survival shows that the
    // text was passed through.
    Log("braces {} and {{ stay");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"braces {} and {{ stay"}));
}

TEST(LogStream, ListenerMayUnsubscribeDuringAMessage) {
    LogCapture capture;
    std::vector<std::string> calls;
    // The tokens are declared ahead of the listeners, which capture them by reference. The first
    // listener reads its own token, and that is assigned only once Subscribe has returned.
    LogStream::Token second;
    LogStream::Token first = LogStream::Subscribe([&](const std::string& m, const std::string&, LogKind) {
        calls.push_back("first:" + m);
        LogStream::Unsubscribe(first);
        // The second listener is removed while "one" is still on its way to it, so it must not be
        // called even for that message.
        LogStream::Unsubscribe(second);
    });
    second = LogStream::Subscribe(
        [&](const std::string& m, const std::string&, LogKind) { calls.push_back("second:" + m); });
    LogStream::Token late;
    // Subscribes another listener in the middle of a delivery. The check for an empty token limits
    // that to one subscription.
    LogStream::Token third = LogStream::Subscribe([&](const std::string& m, const std::string&, LogKind) {
        calls.push_back("third:" + m);
        // Joins from the next message on.
        if (!late)
            late = LogStream::Subscribe(
                [&](const std::string& m2, const std::string&, LogKind) { calls.push_back("late:" + m2); });
    });
    Log("one");
    Log("two");
    LogStream::Unsubscribe(third);
    LogStream::Unsubscribe(late);
    LogStream::Unsubscribe(late);  // twice is harmless
    Log("three");
    // "one" reaches first and third, "two" reaches third and late, and "three" finds only the
    // capture, which has seen all three messages.
    EXPECT_EQ(calls, (std::vector<std::string>{"first:one", "third:one", "third:two", "late:two"}));
    EXPECT_EQ(capture.Entries().size(), 3u);
}

TEST(LogStream, MessageLoggedByAListenerFollowsTheCurrentOne) {
    LogCapture capture;
    std::vector<std::string> order;
    LogSubscription echo([&](const std::string& m, const std::string&, LogKind) {
        order.push_back(m);
        // The inner message has to wait until "outer" has reached every listener. Delivered at
        // once, it would show up before "after:outer". The condition also keeps the echo from
        // answering its own message without end.
        if (m == "outer") Log("inner");
    });
    LogSubscription after(
        [&](const std::string& m, const std::string&, LogKind) { order.push_back("after:" + m); });
    Log("outer");
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "after:outer", "inner", "after:inner"}));
}

TEST(LogStream, AThrowingListenerDoesNotStopDelivery) {
    // Subscribed ahead of the capture, so an exception that ended the delivery would leave the
    // capture empty. The second message shows that the stream still works after a throw.
    LogSubscription thrower(
        [](const std::string&, const std::string&, LogKind) { throw std::runtime_error("listener bug"); });
    LogCapture capture;  // subscribed after the thrower
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Log("one"));
    EXPECT_NO_THROW(Log("two"));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"one", "two"}));
}

TEST(LogStream, OtherThreadsMessagesArriveOnTheMainThread) {
    LogCapture capture;
    Log("main");  // claims this thread as the main one
    std::vector<std::thread::id> deliveredOn;
    LogSubscription s([&](const std::string&, const std::string&, LogKind) {
        deliveredOn.push_back(std::this_thread::get_id());
    });
    std::thread worker([] { LogWarning("from worker {}", 1); });
    // Once the worker has been joined its message is certainly logged, so an empty list below
    // means it is being held back, not that it is late.
    worker.join();
    EXPECT_TRUE(deliveredOn.empty());
    LogStream::DispatchPending();
    ASSERT_EQ(deliveredOn.size(), 1u);
    EXPECT_EQ(deliveredOn[0], std::this_thread::get_id());
    EXPECT_TRUE(capture.Contains("from worker 1", LogKind::Warning));
}

TEST(LogStream, EchoToStderrCanBeSilenced) {
    ::testing::internal::CaptureStderr();
    LogStream::SetEchoToStderr(true);
    LogWarning("loud {}", 1);
    LogStream::SetEchoToStderr(false);
    LogWarning("quiet");
    LogStream::SetEchoToStderr(true);
    const std::string out = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("Warning: loud 1"), std::string::npos);
    EXPECT_EQ(out.find("quiet"), std::string::npos);
}

TEST(LogCapture, RecordsWhileAliveAndRestoresTheEcho) {
    // Fixes the starting state, so the value the capture has to restore is known.
    LogStream::SetEchoToStderr(true);
    {
        LogCapture capture;
        EXPECT_FALSE(LogStream::EchoToStderr());
        LogError("bad {}", 1);
        Log("fine");
        EXPECT_EQ(capture.Count(LogKind::Error), 1);
        EXPECT_TRUE(capture.Contains("bad"));
        EXPECT_FALSE(capture.Contains("bad", LogKind::Log));
        capture.Clear();
        EXPECT_TRUE(capture.Entries().empty());
        {
            LogCapture nested(false);
            Log("both");
            EXPECT_EQ(nested.Messages(), std::vector<std::string>{"both"});
        }
        // The outer capture keeps recording while the nested one lives, and the end of the nested
        // one must not switch the echo back on early.
        EXPECT_EQ(capture.Messages(), std::vector<std::string>{"both"});
        EXPECT_FALSE(LogStream::EchoToStderr());
    }
    EXPECT_TRUE(LogStream::EchoToStderr());
    LogCapture after;
    Log("later");
    EXPECT_EQ(after.Entries().size(), 1u);
}

}  // namespace
}  // namespace engine
