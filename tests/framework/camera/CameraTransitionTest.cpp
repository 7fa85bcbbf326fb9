// The camera manager and its managed cameras from an authored scene: registration and
// lookups, transitions (first, killed, timed in real time, by speed, retimed) and the
// fallbacks for a missing transition.
#include <cmath>
#include <string>
#include <vector>

#include "CameraFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace cameratest {
namespace {

using TransitionTest = CameraFixture;

TEST_F(TransitionTest, SceneRegistersCamerasDeactivatedAndLooksThemUp) {
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->Camera(), nullptr);
    EXPECT_NE(manager->Brain(), nullptr);
    ASSERT_NE(manager->DefaultTransition(), nullptr);
    ASSERT_EQ(manager->ManagedCamera().size(), 3u);
    EXPECT_EQ(manager->CurrentManagedCamera(), nullptr);
    for (int i = 0; i < 3; ++i) {
        ManagedCamera& c = Cam(i);
        EXPECT_EQ(c.activate, c.stayActivate);
        EXPECT_EQ(c.VirtualCameraBase()->GetPriority(), -1) << i;
        EXPECT_EQ(c.GetSceneObject()->IsActiveSelf(), c.stayActivate) << i;
    }
    // The typed accessor reads the virtual camera whether or not the typed field was authored.
    EXPECT_NE(static_cast<ManagedVirtualCamera&>(Cam(0)).VirtualCamera(), nullptr);
    EXPECT_NE(static_cast<ManagedVirtualCamera&>(Cam(1)).VirtualCamera(), nullptr);

    LogCapture log;
    EXPECT_EQ(manager->GetManagedCamera("Close"), &Cam(2)) << "the later registered of two namesakes";
    EXPECT_EQ(manager->GetManagedCamera("Nope"), nullptr);
    EXPECT_EQ(manager->GetManagedCamera(-1), nullptr);
    EXPECT_EQ(manager->GetManagedCamera(3), nullptr);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Unable to find camera Nope!", "Unable to find camera at index -1!",
                                        "Unable to find camera at index 3!"}));

    // A destroyed camera leaves the list.
    Destroy(*Cam(1).GetSceneObject());
    Frames(1);
    EXPECT_EQ(manager->ManagedCamera().size(), 2u);
}

TEST_F(TransitionTest, FirstTransitionActivatesAtOnceAndTheNextBlendsInRealTime) {
    int firstDone = 0;
    Cam(1).Transition([&] { ++firstDone; });
    EXPECT_EQ(firstDone, 1) << "no current camera: the callback runs at once";
    EXPECT_EQ(manager->CurrentManagedCamera(), &Cam(1));
    EXPECT_TRUE(Cam(1).activate);
    EXPECT_TRUE(Cam(1).GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Cam(1).VirtualCameraBase()->GetPriority(), 1);
    Frames(1);
    EXPECT_EQ(manager->Brain()->ActiveVirtualCamera(), Cam(1).VirtualCameraBase());

    // Without its own transition the camera takes the manager's (1 s, Linear); the
    // transition runs in unscaled time.
    Time::SetTimeScale(0.0f);
    int secondDone = 0;
    Cam(0).Transition([&] { ++secondDone; });
    EXPECT_EQ(manager->Brain()->GetDefaultBlend().style, BlendStyle::Linear);
    EXPECT_EQ(manager->Brain()->GetDefaultBlend().duration, 1.0f);
    EXPECT_FALSE(Cam(1).GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(Cam(1).VirtualCameraBase()->GetPriority(), -1);
    EXPECT_EQ(Cam(0).VirtualCameraBase()->GetPriority(), 1);
    Frames(7, 0.125);
    EXPECT_EQ(secondDone, 0);
    EXPECT_EQ(manager->CurrentTransition()->Progression(), 0.875f);
    Frames(1, 0.125);
    EXPECT_EQ(secondDone, 1) << "on the first frame at or after start + duration";
    EXPECT_EQ(manager->CurrentTransition()->Progression(), 1.0f);
    EXPECT_EQ(manager->DefaultTransition()->Progression(), 0.0f) << "the asset itself is never played";
    Time::SetTimeScale(1.0f);

    // Switching to the current camera does nothing, callback included.
    Cam(0).Transition(2.0f, [&] { ++secondDone; });
    EXPECT_EQ(secondDone, 1);
}

TEST_F(TransitionTest, NextTransitionKillsThePreviousWithoutItsCallback) {
    Cam(0).Transition();
    std::vector<std::string> done;
    Cam(1).Transition(2.0f, [&] { done.push_back("close"); });
    Frames(5);
    Cam(2).Transition(1.0f, [&] { done.push_back("near"); });
    EXPECT_EQ(manager->CurrentManagedCamera(), &Cam(2));
    Frames(30);
    EXPECT_EQ(done, (std::vector<std::string>{"near"}));

    // Kill on a transition half way runs its callback each time it is asked; once over, never.
    Cam(0).Transition(2.0f, [&] { done.push_back("wide"); });
    Frames(10);
    Transition* current = manager->CurrentTransition();
    current->Kill(true);
    current->Kill(true);
    EXPECT_EQ(done, (std::vector<std::string>{"near", "wide", "wide"}));
    Frames(20);
    EXPECT_EQ(done.size(), 3u) << "a killed transition's routine is stopped";

    Cam(1).Transition(0.0f, [&] { done.push_back("cut"); });
    EXPECT_EQ(done.back(), "cut") << "a transition of no duration ends in the frame of Play";
    manager->CurrentTransition()->Kill(true);
    EXPECT_EQ(done.size(), 4u) << "an ended transition ignores Kill";
}

TEST_F(TransitionTest, DurationFromSpeedAndMissingTransitions) {
    Cam(0).Transition();
    ManagedCamera& close = Cam(1);  // 25 units from the manager
    struct Case {
        float speed;
        float maxDuration;
        float expected;
    };
    for (const Case& c : {Case{10.0f, Manager::kNoMaxDuration, 2.5f}, Case{10.0f, 1.0f, 1.0f},
                          Case{0.0f, 3.0f, 3.0f}, Case{-5.0f, 4.0f, 4.0f}}) {
        EXPECT_FLOAT_EQ(manager->DurationFromSpeed(&close, c.speed, c.maxDuration), c.expected) << c.speed;
    }
    close.TransitionBySpeed(10.0f, 1.0f, BlendStyle::EaseIn);
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 1.0f);
    EXPECT_EQ(manager->CurrentTransition()->Style(), BlendStyle::EaseIn);
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Cam(0).TransitionBySpeed(nullptr, 100.0f, 5.0f, curve);
    EXPECT_EQ(manager->CurrentManagedCamera(), &Cam(0)) << "the camera argument is ignored";
    EXPECT_EQ(manager->CurrentTransition()->Style(), BlendStyle::Custom);
    EXPECT_EQ(manager->CurrentTransition()->Curve().Length(), 2);

    // Its own default transition wins over the manager's.
    close.Transition();
    EXPECT_FLOAT_EQ(manager->CurrentTransition()->Duration(), 2.0f);

    // Neither its own nor a default transition: an error line, current at once, callback run.
    manager->defaultTransition = nullptr;
    LogCapture log;
    int done = 0;
    Cam(2).Transition([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(manager->CurrentManagedCamera(), &Cam(2));
    EXPECT_EQ(log.Count(LogKind::Error), 1);
    Frames(1);
    EXPECT_EQ(manager->Brain()->ActiveVirtualCamera(), Cam(2).VirtualCameraBase());
}

TEST_F(TransitionTest, UpdateDurationRetimesTheBrainsBlend) {
    struct Case {
        float duration;
        UpdateDurationTypes type;
        float expectedDuration;
        float expectedSpent;
    };
    // A 2 s blend with 1 s spent, 1 s remaining.
    const Case cases[] = {
        {3.0f, UpdateDurationTypes::Shorter, 2.0f, 1.0f}, {3.0f, UpdateDurationTypes::Longer, 3.0f, 1.5f},
        {0.5f, UpdateDurationTypes::Longer, 2.0f, 1.0f},  {0.5f, UpdateDurationTypes::Shorter, 0.5f, 0.25f},
        {4.0f, UpdateDurationTypes::Both, 4.0f, 2.0f},
    };
    for (const Case& c : cases) {
        Cam(0).Transition(0.0f);
        Frames(1);
        Cam(1).Transition(2.0f);
        Frames(11);  // the brain starts the blend in the frame of Play and adds time from the next
        CameraBlend* blend = manager->Brain()->ActiveBlend();
        ASSERT_NE(blend, nullptr);
        ASSERT_NEAR(blend->timeSpent, 1.0f, 1e-4f);
        manager->UpdateCurrentTransitionDuration(c.duration, c.type);
        EXPECT_NEAR(blend->duration, c.expectedDuration, 1e-4f)
            << c.duration << " " << static_cast<int>(c.type);
        EXPECT_NEAR(blend->timeSpent, c.expectedSpent, 1e-4f)
            << c.duration << " " << static_cast<int>(c.type);
        Frames(50);
    }
    // A complete blend is left alone.
    CameraBlend* blend = manager->Brain()->ActiveBlend();
    ASSERT_TRUE(blend->IsComplete());
    const float before = blend->duration;
    manager->UpdateCurrentTransitionDuration(9.0f, UpdateDurationTypes::Both);
    EXPECT_EQ(blend->duration, before);
}

}  // namespace
}  // namespace cameratest
