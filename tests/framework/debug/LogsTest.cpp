// The log viewer: message texts, severity, filters, lines drawn one per frame only while
// the tab is open, the limit on kept messages, and lines from other threads.
#include "framework/debug/Logs.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

namespace {

using namespace BrisvaneTools::Pyxal;
using engine::LogKind;

// Hour, minute and second are single digits on purpose: the expected "[9:5:3]" shows that the time
// is written without leading zeros.
Logs::Log Message(LogKind kind) {
    Logs::Log log;
    log.date = engine::DateTime{2024, 5, 31, 9, 5, 3};
    log.message = "Pitch ready";
    log.trace = "Start (at Game.cpp:12)";
    log.type = kind;
    return log;
}

// A log entry and the viewer each build a text. The entry's own form has no bold and joins the
// trace with "<br/>"; the viewer's form puts the head in bold, joins the trace with a line break
// and leaves out the parts whose flags are off.
TEST(LogsText, IconTimeAndBothLineForms) {
    struct Case {
        LogKind kind;
        std::string icon;
    };
    const Case cases[] = {{LogKind::Error, "<sprite name=error>"},
                          {LogKind::Assert, ""},
                          {LogKind::Warning, "<sprite name=warning>"},
                          {LogKind::Log, "<sprite name=log>"},
                          {LogKind::Exception, "<sprite name=error>"}};
    // The flags are not set before the loop, so it also fixes their defaults: icon, date and trace
    // all on.
    Logs viewer;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const Logs::Log log = Message(c.kind);
        EXPECT_EQ(log.Type(), c.icon);
        EXPECT_EQ(log.Date(), "[9:5:3]");
        EXPECT_EQ(log.Build(), c.icon + " [9:5:3] Pitch ready<br/>Start (at Game.cpp:12)");
        // An assert has no icon but keeps the space after it.
        EXPECT_EQ(viewer.Build(log), "<b>" + c.icon + " [9:5:3] Pitch ready</b>\nStart (at Game.cpp:12)");
    }
    // A part that is off takes its separator with it: no space is left before the time, and no
    // line break after the bold head.
    viewer.type = false;
    viewer.trace = false;
    EXPECT_EQ(viewer.Build(Message(LogKind::Warning)), "<b>[9:5:3] Pitch ready</b>");
    viewer.date = false;
    viewer.trace = true;
    EXPECT_EQ(viewer.Build(Message(LogKind::Warning)), "<b>Pitch ready</b>\nStart (at Game.cpp:12)");
}

// Builds a viewer on a panel with an empty holder for the lines, but leaves Initialize to each
// test, since filters and limits have to be set before it. The scene pointers are plain and the
// fixture deletes none of them.
class LogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        panel = engine::CreateUiObject("logs");
        logs = panel->AddComponent<Logs>();
        holder = engine::CreateUiObject("holder", panel->GetTransform());
        logs->holder = holder->GetRectTransform();
        logs->severity = LogKind::Log;
    }

    // One filter per kind, stored active so Initialize shows it, with a label and an image.
    void AddFilters(std::vector<LogKind> kinds) {
        for (LogKind kind : kinds) {
            engine::SceneObject* button = engine::CreateUiObject("filter", panel->GetTransform());
            Logs::Filter f;
            f.type = kind;
            // Initialize turns the stored flag round, so false here means the kind is shown once
            // the viewer runs.
            f.active = false;
            f.image = button->AddComponent<engine::Image>();
            f.text = engine::CreateUiObject("count", button->GetTransform())->AddComponent<engine::Text>();
            logs->filters.push_back(std::move(f));
        }
    }

    // The texts of the line objects, top first.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (engine::Transform* child : holder->GetTransform()->GetChildren()) {
            const engine::SceneObject* o = child->GetSceneObject();
            // Removed lines can stay children of the holder until the frame ends, and tests read
            // the lines right after a toggle, so those already marked for destruction are passed
            // over.
            if (o->IsDestroyPending()) continue;
            const auto* text = o->GetComponent<engine::Text>();
            std::string line = text ? text->GetText() : "?";
            // Keep just the message: "<b>icon [time] message</b>\ntrace".
            const auto close = line.find("</b>");
            // The last "] " before the closing tag ends the time: "<b><sprite name=log> [9:5:3]
            // two</b>" gives "two". A test message must therefore not contain "] " itself.
            const auto start = line.rfind("] ", close);
            out.push_back(line.substr(start + 2, close - start - 2));
        }
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime.Step(1.0 / 60.0);
    }

    // Declared first, so the runtime exists before SetUp creates objects and is destroyed after
    // the log capture.
    engine::Runtime runtime;
    engine::LogCapture quiet;  // keeps the messages of the test off stderr
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* holder = nullptr;
    Logs* logs = nullptr;
};

// Severity is an upper bound on the kind's number, where Error is 0, Assert 1, Warning 2, Log 3
// and Exception 4. With Log, kinds 0 to 3 stay and Exception is dropped; only the bound Exception
// keeps all five.
TEST_F(LogsTest, SeverityKeepsKindsUpToItsNumber) {
    struct Case {
        LogKind severity;
        std::vector<LogKind> kept;
    };
    const Case cases[] = {
        {LogKind::Log, {LogKind::Error, LogKind::Assert, LogKind::Warning, LogKind::Log}},
        {LogKind::Error, {LogKind::Error}},
        {LogKind::Exception,
         {LogKind::Error, LogKind::Assert, LogKind::Warning, LogKind::Log, LogKind::Exception}},
    };
    logs->Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.severity));
        // Items gather across cases, so each one starts from an empty list.
        logs->ClearItems();
        logs->severity = c.severity;
        for (int k = 0; k <= 4; ++k) engine::LogMessage(static_cast<LogKind>(k), "kind {}", k);
        std::vector<LogKind> kept;
        for (const auto& item : logs->items) kept.push_back(item.type);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(LogsTest, FiltersStartOppositeToTheirStoredStateAndCountEveryKeptMessage) {
    AddFilters({LogKind::Error, LogKind::Warning, LogKind::Log});
    logs->filters[1].active = true;  // stored shown: starts hidden
    logs->activeColor = engine::Color(0, 1, 0, 1);
    logs->inactiveColor = engine::Color(1, 0, 0, 1);
    logs->Initialize();
    // types holds the kinds now shown, in filter order; Warning is missing because its filter was
    // stored active.
    EXPECT_EQ(logs->types, (std::vector<LogKind>{LogKind::Error, LogKind::Log}));
    EXPECT_TRUE(logs->filters[0].active);
    EXPECT_FALSE(logs->filters[1].active);
    EXPECT_EQ(logs->filters[0].image->GetColor(), logs->activeColor);
    EXPECT_EQ(logs->filters[1].image->GetColor(), logs->inactiveColor);

    // The label is read without running a frame, so count and text must change as the message
    // arrives.
    engine::LogWarning("hidden but counted");
    engine::LogWarning("again");
    EXPECT_EQ(logs->filters[1].count, 2);
    EXPECT_EQ(logs->filters[1].text->GetText(), "2");

    // Indices outside the list do nothing.
    for (int index : {-1, 3}) logs->ToggleFilter(index);
    EXPECT_EQ(logs->types, (std::vector<LogKind>{LogKind::Error, LogKind::Log}));
    // A kind switched on goes to the end of types, so Warning now follows Log although its filter
    // stands before it.
    logs->ToggleFilter(1);
    EXPECT_EQ(logs->types, (std::vector<LogKind>{LogKind::Error, LogKind::Log, LogKind::Warning}));
    EXPECT_EQ(logs->filters[1].image->GetColor(), logs->activeColor);

    logs->ClearItems();
    EXPECT_TRUE(logs->items.empty());
    for (const auto& f : logs->filters) {
        EXPECT_EQ(f.count, 0);
        EXPECT_EQ(f.text->GetText(), "0");
    }
}

TEST_F(LogsTest, LinesExistOnlyWhileTheTabIsOpenNewestOnTopOnePerFrame) {
    AddFilters({LogKind::Warning, LogKind::Log});
    int draws = 0;
    // Counts finished draw passes, not lines.
    logs->onDraw.AddListener([&] { ++draws; });
    logs->Initialize();
    engine::Log("one");
    engine::Log("two");
    engine::Log("three");
    Frames(2);
    EXPECT_TRUE(Lines().empty());  // closed: no line objects at all
    EXPECT_TRUE(logs->texts.empty());

    logs->Open();
    Frames(1);  // the pass waits one frame first, then draws a line per frame
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one"}));
    Frames(2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"three", "two", "one"}));
    // The pass ends in the frame after its last line: three lines take three frames and onDraw
    // fires in the fourth.
    EXPECT_EQ(draws, 0);
    Frames(1);
    EXPECT_EQ(draws, 1);

    engine::LogWarning("four");  // open: shown at once, on top
    EXPECT_EQ(Lines(), (std::vector<std::string>{"four", "three", "two", "one"}));

    // One frame is allowed for each of the four lines before the new size is checked.
    logs->Resize(20.0f);
    Frames(4);
    for (const auto& line : logs->texts) EXPECT_EQ(line->GetFontSize(), 20.0f);

    logs->Close();
    Frames(1);
    EXPECT_TRUE(Lines().empty());
    // A closed tab still keeps messages, it only makes no line for them: the four from before and
    // this one give five items.
    engine::Log("five");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(logs->items.size(), 5u);
}

// A message that arrives in the middle of a pass has to wait its turn. Drawn at once, "three"
// would go above "one" and the pass would then put "two" above it, giving two, three, one.
TEST_F(LogsTest, MessagesDuringADrawPassStayInOrder) {
    AddFilters({LogKind::Log});
    logs->Initialize();
    engine::Log("one");
    engine::Log("two");
    logs->Open();
    Frames(1);
    engine::Log("three");  // the pass has not reached "two" yet
    // Two frames draw "two" and "three"; the third lets the pass end.
    Frames(3);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"three", "two", "one"}));
}

TEST_F(LogsTest, HidingAKindRedrawsTheOthersOnePerFrame) {
    AddFilters({LogKind::Warning, LogKind::Log});
    logs->Initialize();
    engine::Log("a");
    engine::LogWarning("w");
    engine::Log("b");
    logs->Open();
    Frames(4);
    ASSERT_EQ(Lines(), (std::vector<std::string>{"b", "w", "a"}));

    // The result is the new state, so false says that warnings are now hidden. The old lines go at
    // once, before any frame, and a new pass starts from the oldest message.
    EXPECT_FALSE(logs->ToggleFilter(LogKind::Warning));
    EXPECT_TRUE(Lines().empty());
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"a"}));
    // The hidden "w" between the two costs no frame, so "b" follows "a" directly.
    Frames(1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"b", "a"}));
    // No pass is running now, so a shown kind would get its line at once. This one only raises the
    // count, which makes two with "w".
    engine::LogWarning("w2");
    EXPECT_EQ(logs->filters[0].count, 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"b", "a"}));
}

// Hours of play: the viewer keeps `limit` messages and at most as many line objects,
// reusing the oldest line for the newest message.
TEST_F(LogsTest, MemoryStaysFlatOverAHundredThousandMessages) {
    AddFilters({LogKind::Log});
    logs->limit = 1000;
    logs->Initialize();
    logs->Open();
    // Lets the empty pass after Open finish, so the messages below get their lines as they arrive
    // and not one per frame.
    Frames(2);
    quiet.Clear();
    const int frames = 100;
    const int perFrame = 1000;
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < perFrame; ++i) engine::Log("message {}", f * perFrame + i);
        Frames(1);
        // The capture keeps its own copy of what is logged and would grow with every batch if it
        // were not emptied.
        quiet.Clear();
        ASSERT_LE(logs->items.size(), 1000u);
        ASSERT_LE(holder->GetTransform()->GetChildCount(), 1000u);
    }
    EXPECT_EQ(logs->items.size(), 1000u);
    // Of the messages 0 to 99999 the last 1000 remain, so the oldest kept is 100000 - 1000 =
    // 99000. Items run oldest first, while Lines runs newest first.
    EXPECT_EQ(logs->items.front().message, "message 99000");
    EXPECT_EQ(logs->texts.size(), 1000u);
    EXPECT_EQ(Lines().front(), "message 99999");
    EXPECT_EQ(Lines().back(), "message 99000");

    // The limit must hold without line objects too, when there is no old line to reuse.
    logs->Close();
    for (int i = 0; i < 100000; ++i) engine::Log("closed {}", i);
    Frames(1);
    EXPECT_EQ(logs->items.size(), 1000u);
    EXPECT_EQ(holder->GetTransform()->GetChildCount(), 0u);
}

TEST_F(LogsTest, LinesFromOtherThreadsArriveOnTheMainThread) {
    // Marks this thread as the one that receives messages. A line from another thread is held back
    // until the next Step.
    engine::LogStream::SetMainThread();
    logs->Initialize();
    std::thread worker([] { engine::LogError("from the mail sender"); });
    // Joined before the check, so the list is empty because delivery waits for the frame and not
    // because the worker has yet to log.
    worker.join();
    EXPECT_TRUE(logs->items.empty());
    Frames(1);
    ASSERT_EQ(logs->items.size(), 1u);
    EXPECT_EQ(logs->items[0].message, "from the mail sender");
}

TEST_F(LogsTest, LinesAreCopiesOfTheTemplateAndABrokenTemplateIsReportedOnce) {
    AddFilters({LogKind::Error, LogKind::Log});
    engine::SceneObject* line = engine::CreateUiObject("line");
    // Bold can only come from the template, which proves that the line is a copy; the font size
    // comes from the viewer and the copy is switched on although the template is off.
    line->AddComponent<engine::Text>()->SetBold(true);
    line->SetActive(false);
    logs->lineTemplate = line;
    logs->size = 18.0f;
    logs->Initialize();
    logs->Open();
    Frames(2);
    engine::Log("from the template");
    ASSERT_EQ(logs->texts.size(), 1u);
    EXPECT_TRUE(logs->texts[0]->GetBold());
    EXPECT_EQ(logs->texts[0]->GetFontSize(), 18.0f);
    EXPECT_TRUE(logs->texts[0]->GetSceneObject()->IsActiveSelf());

    engine::SceneObject* broken = engine::CreateUiObject("no text");
    broken->SetActive(false);
    logs->lineTemplate = broken;
    // Only errors from here on are counted.
    quiet.Clear();
    logs->Close();
    logs->Open();  // the redraw meets the broken template first
    Frames(3);
    engine::Log("needs a line");
    engine::Log("and another");
    // The redraw and both new messages need a line and fail, yet one error is written. The report
    // is itself a message of a shown kind, so one report per failed line would ask for yet another
    // line.
    EXPECT_EQ(quiet.Count(LogKind::Error), 1);
    EXPECT_TRUE(logs->texts.empty());
}

}  // namespace
