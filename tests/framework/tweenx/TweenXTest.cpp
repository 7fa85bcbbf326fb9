// ResetTween settles an object: its tweens end on their end values, and
// nothing a completion starts on it survives.
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "framework/core/extensions/TweenX.h"

namespace {

using namespace engine;
namespace Utils = BrisvaneTools::Core::Extensions::Utils;

struct Box : Object {
    float value = 0.0f;
};

Tween Value(Box& box, float to, float duration) {
    return Tweens::ToTarget(
        box, [](Box& b) { return b.value; }, [](Box& b, float v) { b.value = v; }, to, duration);
}

TEST(TweenXTest, ResetTweenCompletesThenKillsEverythingOnTheTarget) {
    TweenManager manager;
    Box box;
    Box other;
    int completions = 0;
    Value(box, 10.0f, 1.0f).OnComplete([&] {
        ++completions;
        Value(box, -5.0f, 1.0f);  // started by the completion: killed too
    });
    Value(other, 3.0f, 1.0f);
    manager.Update(0.25f, 0.25f);
    EXPECT_EQ(Utils::ResetTween(box), 1);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(box));
    EXPECT_TRUE(Tweens::IsTweening(other));
    manager.Update(1.0f, 1.0f);
    EXPECT_EQ(box.value, 10.0f);
    EXPECT_EQ(Utils::ResetTween(box), 0);  // nothing running: nothing happens
}

}  // namespace
