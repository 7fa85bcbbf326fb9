/*
 * Pins the exact text that analytics labels and event lines are written as. Numbers are padded
 * into labels, and events built with MakeEvent pass through ToJsonLine together with a time in
 * milliseconds. Whole lines are compared, so a change in key order, spacing or number format fails
 * here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "sdk/analytics/AnalyticsEvent.h"
#include "sdk/analytics/Labels.h"

using namespace BrisvaneSDK;

TEST(Labels, PaddedNumbers) {
    struct Case {
        int value;
        const char* text;
    };
    // Four digits are a minimum, not a limit: 12345 stays whole. The sign is not counted, so -5
    // gives -0005. INT_MIN has no positive int counterpart, so simply negating it would overflow.
    const Case cases[] = {
        {7, "0007"}, {0, "0000"}, {12345, "12345"}, {-5, "-0005"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) EXPECT_EQ(PaddedNumber(c.value), c.text) << c.value;
    EXPECT_EQ(LevelLabel(7), "Level_0007");
}

TEST(EventLine, FieldsInOrder) {
    struct Case {
        AnalyticsEvent event;
        const char* line;
    };
    Data data;
    data.Add("coins", 3.0).Add("mode", "hard");
    // A missing value is still written as null, while the data key appears just when data was
    // given. The replacement bytes sit in an ordinary literal because raw strings do not process
    // escapes.
    const Case cases[] = {
        {MakeEvent(EventKind::Design, "Score:Level_0007", {}, 120.0),
         R"({"timestamp":"1970-01-01T00:00:00.000Z","kind":"design","name":"Score:Level_0007","labels":[],"value":120.0})"},
        {MakeEvent(EventKind::Progression, "Complete", {"Level_0007", "Part_0003"}),
         R"({"timestamp":"1970-01-01T00:00:00.000Z","kind":"progression","name":"Complete","labels":["Level_0007","Part_0003"],"value":null})"},
        // JSON has no NaN: the value is written as null rather than breaking the line.
        {MakeEvent(EventKind::Design, "Time", {}, std::nan("")),
         R"({"timestamp":"1970-01-01T00:00:00.000Z","kind":"design","name":"Time","labels":[],"value":null})"},
        {MakeEvent(EventKind::Design, "Buy", {}, std::nullopt, data),
         R"({"timestamp":"1970-01-01T00:00:00.000Z","kind":"design","name":"Buy","labels":[],"value":null,"data":{"coins":3.0,"mode":"hard"}})"},
        // Invalid UTF-8 from game code is replaced, never thrown on.
        {MakeEvent(EventKind::Design, "bad\xff"),
         R"({"timestamp":"1970-01-01T00:00:00.000Z","kind":"design","name":"bad)"
         "\xEF\xBF\xBD"
         R"(","labels":[],"value":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(ToJsonLine(c.event, 0), c.line);
}

TEST(EventLine, TimestampIsUtcWithMilliseconds) {
    // 2026-12-24 11:20:05.042 UTC
    const std::string line = ToJsonLine({}, 1798111205042LL);
    // The trailing 042 of the input becomes the milliseconds, which must keep their leading zero.
    EXPECT_NE(line.find(R"("timestamp":"2026-12-24T11:20:05.042Z")"), std::string::npos) << line;
}
