#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/engine/core/CallbackLog.h"

using namespace engine;
using coretest::CallbackLog;
using coretest::Recorder;
using Lines = std::vector<std::string>;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Lifecycle : public ::testing::Test {
protected:
    CallbackLog log;  // outlives the runtime, whose shutdown still logs
    Runtime runtime;

    Recorder* Add(SceneObject* o, const std::string& id, int order = 0) {
        return o->AddComponent<Recorder>(log, id, order);
    }
};

TEST_F(Lifecycle, AddComponentOnActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
    SceneObject* o = SceneObject::Create("a");
    Add(o, "a");
    EXPECT_EQ(log.lines, (Lines{"a.OnCreate", "a.OnEnable"}));
    runtime.Step(kFrame);
    EXPECT_EQ(log.lines, (Lines{"a.OnCreate", "a.OnEnable", "a.OnStart", "a.OnUpdate", "a.OnLateUpdate"}));
}

}  // namespace
