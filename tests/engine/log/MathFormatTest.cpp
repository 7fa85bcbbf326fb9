/*
 * Checks how vectors, quaternions, colours and rectangles print through fmt, both directly and
 * inside a Log message. A given spec applies to each number in the value.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/log/MathFormat.h"

namespace engine {
namespace {

TEST(MathFormat, TypesFormatWithTwoDecimalsOrTheGivenSpec) {
    EXPECT_EQ(fmt::format("{}", Vector3(1, -2.5f, 3)), "(1.00, -2.50, 3.00)");
    // 0.25 is exact in binary, so one decimal is a tie and goes to the even digit, 0.2.
    EXPECT_EQ(fmt::format("{:.1f}", Vector2(0.25f, 4)), "(0.2, 4.0)");
    EXPECT_EQ(fmt::format("{}", Quaternion::Identity()), "(0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(fmt::format("{}", Color(1, 0.5f, 0, 1)), "RGBA(1.00, 0.50, 0.00, 1.00)");
    EXPECT_EQ(fmt::format("{0} {0:.0f}", Rect(1, 2, 3, 4)), "(1.00, 2.00, 3.00, 4.00) (1, 2, 3, 4)");
    LogCapture capture;
    Log("at {0}", Vector3(0, 1, 0));
    EXPECT_EQ(capture.Messages(), std::vector<std::string>{"at (0.00, 1.00, 0.00)"});
}

}  // namespace
}  // namespace engine
