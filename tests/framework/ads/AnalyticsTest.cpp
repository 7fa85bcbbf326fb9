// Level analytics: the event names are an external interface, so they are
// checked to the character, in order, as the analytics service receives them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/StartupRegistry.h"
#include "engine/log/Log.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "framework/ads/AdsTypes.h"
#include "framework/ads/Analytics.h"
#include "framework/ads/AnalyticsTime.h"
#include "tests/framework/ads/AdsTestSupport.h"

using BrisvaneTools::VuroManager::Analytics;
using BrisvaneTools::VuroManager::Utils::AnalyticsTime;
using Strings = std::vector<std::string>;

namespace {

// The tests call the level analytics, flush, and compare the complete list of events read back
// from the SDK's local file. There are two routes: level objects from GetLevel, which keep an
// identifier, a world and steps between calls, and static calls that go to the level chosen by
// SetLevel. Levels are static state, so they are cleared around each test and between cases. Play
// time comes from a separate per-frame counter that needs a running runtime.
class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Analytics::Clear(); }
    void TearDown() override {
        Analytics::Clear();
        // Closes the event output, so that the next test does not go on writing to this one's
        // file.
        BrisvaneSDK::Analytics().Close();
        engine::StartupRegistry::Clear();
    }
};

TEST_F(AnalyticsTest, EventNames) {
    struct Case {
        const char* what;
        std::function<void()> calls;
        Strings sent;
    };
    const Case cases[] = {
        {"level with an identifier starts twice",
         [] { Analytics::GetLevel(7, "boss").ProgressionStart().Score(120); },
         {"progression Start Level_0007", "progression Start LvlId_boss", "design Score:Level_0007 =120"}},
        {"the world joins money, score, progression, performance, upgrade and offline names only",
         [] {
             // The world is stored with the level: the GetLevel(7, "") calls below return the same
             // level and still produce World_0002. Resets, skips and custom events leave it out.
             Analytics::GetLevel(7, "").SetWorld(2).Score(120).Reset().Skip().CustomEvent("Hint").CustomEvent(
                 "Coins", 3);
             // One Money call sends two events, the claimable 50 and the total 250, in that order.
             Analytics::GetLevel(7, "").Money(50, 250).Progression(0.5f).IncrementalOfflineReward(9);
             // The performance value becomes the last part of the name, formatted as an integer, a
             // float or text, and the event itself carries no number.
             Analytics::GetLevel(7, "").PlayerPerformance("Goals", 3).PlayerPerformance("Speed", 2.5f);
             Analytics::GetLevel(7, "").PlayerPerformance("Kind", "Passer").IncrementalUpgrade("Speed", 4);
         },
         {"design Score:Level_0007:World_0002 =120", "design Reset:Level_0007", "design Skip:Level_0007",
          "design Level_0007:Hint", "design Level_0007:Coins =3",
          "design ClaimableMoney:Level_0007:World_0002 =50", "design TotalMoney:Level_0007:World_0002 =250",
          "design Progression:Level_0007:World_0002 =0.5", "design OfflineReward:Level_0007:World_0002 =9",
          "design PlayerPerformance:Level_0007:World_0002:Goals:3",
          "design PlayerPerformance:Level_0007:World_0002:Speed:2.5",
          "design PlayerPerformance:Level_0007:World_0002:Kind:Passer",
          "design SpeedLvl:Level_0007:World_0002:4"}},
        {"a second identifier is ignored; an empty one adds no label",
         [] {
             Analytics::GetLevel(7, "boss");
             // The level was created with boss, which it keeps, so the second line reads
             // LvlId_boss and not LvlId_x. No runtime runs in this test, so the play time sent
             // with the failure is 0.
             Analytics::GetLevel(7, "x").ProgressionFailed();
             Analytics::GetLevel(8, "").ProgressionStart();
         },
         {"progression Fail Level_0007", "progression Fail LvlId_boss", "design Time:Level_0007 =0",
          "progression Start Level_0008"}},
        {"steps name their part after the level, never the world",
         [] {
             // Although the level has an identifier and a world, a step sends one progression line
             // with the level and part alone.
             Analytics::GetLevel(7, "boss").SetWorld(2).GetStep(3).ProgressionStart().ProgressionComplete();
             Analytics::GetLevel(7, "").GetStep(3).Reset().Skip().CustomEvent("Tip").CustomEvent("Taps", 2);
             // The number is padded to four digits after the sign: -5 becomes -0005.
             Analytics::GetLevel(7, "").GetStep(-5).ProgressionFailed();
         },
         {"progression Start Level_0007 Part_0003", "progression Complete Level_0007 Part_0003",
          "design Time:Level_0007:Part_0003 =0", "design Reset:Level_0007:Part_0003",
          "design Skip:Level_0007:Part_0003", "design Level_0007:Part_0003:Tip",
          "design Level_0007:Part_0003:Taps =2", "progression Fail Level_0007 Part_-0005",
          "design Time:Level_0007:Part_-0005 =0"}},
        {"upgrade without a world; wide and zero level numbers",
         [] {
             Analytics::GetLevel(3, "").IncrementalUpgrade("Speed", 4);
             // Four digits are a minimum: 3 becomes 0003 and 0 becomes 0000, while 12345 is kept
             // whole.
             Analytics::GetLevel(12345, "").Skip();
             Analytics::GetLevel(0, "").Skip();
         },
         {"design SpeedLvl:Level_0003:4", "design Skip:Level_12345", "design Skip:Level_0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cases reuse level 7; without this the boss identifier of the first case would add lines
        // to the second.
        Analytics::Clear();
        // Each case writes to a folder of its own, numbered by its position in the array, so
        // SentEvents returns that case's events alone. The override must still be in force when
        // they are read.
        engine::ScopedDataFolderOverride folder(CaseFolder() + "_" + std::to_string(&c - cases));
        c.calls();
        EXPECT_EQ(SentEvents(), c.sent);
    }
}

// Seven significant digits are kept: 1234567 fits as it is, while 12345678 needs eight, so it is
// rounded to 1.234568 and written with an exponent of at least two digits.
TEST_F(AnalyticsTest, FloatsInTheGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{2.5f, "2.5"},           {0.1f, "0.1"},
                          {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
                          {0.00001f, "1E-05"},     {-3.0f, "-3"}};
    for (const Case& c : cases) EXPECT_EQ(Analytics::FormatFloat(c.value), c.text) << c.value;
}

TEST_F(AnalyticsTest, ForwardingGoesToTheChosenLevelAndIsDroppedBeforeAny) {
    engine::LogCapture capture;
    // No level is chosen yet, so both calls are dropped rather than kept for later: nothing of
    // them appears after SetLevel.
    Analytics::ProgressionStart();
    Analytics::CustomEvent("Hint", 2.0f);
    EXPECT_EQ(capture.Count(engine::LogKind::Warning), 1) << "one line, however many calls";
    EXPECT_EQ(SentEvents(), Strings{});

    Analytics::SetLevel(7);
    Analytics::ProgressionStart();
    BrisvaneSDK::ProgressionEndEvent end;
    Analytics::ProgressionCompleted(&end);
    // On this route the identifier is sent as a second label, just as given, instead of in a
    // separate LvlId_ event; a level chosen by text uses that text as its label.
    Analytics::SetLevel(4, "boss");
    Analytics::ProgressionFailed();
    Analytics::SetLevel("tutorial");
    Analytics::CustomEvent("Hint");
    Analytics::CustomEvent("Coins", 3.0f);
    // The file is read from its beginning, so the list covers all calls since the first SetLevel.
    // Unlike level objects, these calls send no Time event on completion or failure.
    EXPECT_EQ(SentEvents(), (Strings{"progression Start Level_0007", "progression Complete Level_0007",
                                     "progression Fail Level_0004 boss", "design Hint tutorial",
                                     "design Coins tutorial =3"}));
    EXPECT_EQ(capture.Count(engine::LogKind::Warning), 1);
}

TEST_F(AnalyticsTest, PlayTimeCountsFramesOnTheMonotonicClockAtMostOneSecondEach) {
    engine::RegisterCoreTypes(engine::TypeRegistry::Global());
    BrisvaneTools::VuroManager::RegisterAdsTypes(engine::TypeRegistry::Global());
    // Registered before the runtime starts, because start-up creates the play time counter.
    BrisvaneTools::VuroManager::RegisterAdsStartup();
    engine::Runtime runtime;
    runtime.Start();
    ASSERT_NE(AnalyticsTime::Instance(), nullptr);
    runtime.Step(0.25);  // the start step takes the clock's reading: this frame adds nothing
    EXPECT_FLOAT_EQ(AnalyticsTime::SessionPlaytime(), 0.0f);

    Analytics::LevelEvent& level = Analytics::GetLevel(7, "");
    runtime.Step(0.5);
    level.ProgressionComplete();  // no start yet: the whole session so far
    // The start is noted at 0.5 s of play time, and the next completion measures from here.
    level.ProgressionStart();
    engine::Time::SetTimeScale(0.0f);  // play time ignores the game's time scale
    runtime.Step(0.5);
    // Half a second from the frame before plus one second for this one brings the session from 0.5
    // to 2.0 s.
    runtime.Step(30.0);  // a hitch or a suspension counts one second
    // The time scale is global, so it is set back for whatever runs next.
    engine::Time::SetTimeScale(1.0f);
    // 2.0 - 0.5 = 1.5 s since the start.
    level.ProgressionComplete();
    // Steps keep their own start. This one was never started, so it reports the whole session of 2
    // s, not the level's 1.5.
    level.GetStep(1).ProgressionComplete();
    EXPECT_FLOAT_EQ(AnalyticsTime::SessionPlaytime(), 2.0f);
    EXPECT_EQ(SentEvents(),
              (Strings{"progression Complete Level_0007", "design Time:Level_0007 =0.5",
                       "progression Start Level_0007", "progression Complete Level_0007",
                       "design Time:Level_0007 =1.5", "progression Complete Level_0007 Part_0001",
                       "design Time:Level_0007:Part_0001 =2"}));
}

}  // namespace
