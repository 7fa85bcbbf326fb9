// Creation, enabling, start, activation and destruction order of behaviours.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "tests/engine/core/CallbackLog.h"

using namespace engine;
using coretest::CallbackLog;
using coretest::Recorder;
using Lines = std::vector<std::string>;

namespace {

// Builds objects with recorders, changes their state, and compares the recorded callback lines
// with the expected order, mostly as a whole list. The recorders share one log, so lines of
// different objects keep their true sequence, and tests clear it between stages so that a list
// covers only the stage at hand. Activation, enabling and immediate destruction are checked right
// after the call; start, update and deferred destruction need a Step or a flush first. Some tests
// give a recorder a lambda that destroys, deactivates or unloads while a pass is running.
constexpr double kFrame = 1.0 / 60.0;

class Lifecycle : public ::testing::Test {
protected:
    CallbackLog log;  // outlives the runtime, whose shutdown still logs
    // Members are destroyed in reverse order of declaration, so this has to stay declared after
    // the log.
    Runtime runtime;

    // The object owns the recorder, so the returned pointer is good only until the component or
    // its object is destroyed.
    Recorder* Add(SceneObject* o, const std::string& id, int order = 0) {
        return o->AddComponent<Recorder>(log, id, order);
    }
};

TEST_F(Lifecycle, AddComponentOnActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeFirstUpdate) {
    SceneObject* o = SceneObject::Create("a");
    Add(o, "a");
    EXPECT_EQ(log.lines, (Lines{"a.OnCreate", "a.OnEnable"}));
    runtime.Step(kFrame);
    runtime.Step(kFrame);
    EXPECT_EQ(log.Only("OnStart"), (Lines{"a.OnStart"}));
    // Index 2 follows the creation and enabling lines, so start and first update both belong to
    // the first step, directly one after the other.
    EXPECT_EQ(log.lines[2], "a.OnStart");
    EXPECT_EQ(log.lines[3], "a.OnUpdate");
}

// Scene loads and instantiation create everything first, then run creation steps by execution
// order, then enabling in the same order; ties keep creation order.
TEST_F(Lifecycle, BatchRunsCreationThenEnablingInExecutionOrder) {
    struct Case {
        const char* name;
        // The position in this list matters as well as the number: it decides between components
        // of equal order.
        std::vector<std::pair<std::string, int>> components;  // in creation order
        Lines expectedCreate;
    };
    const std::vector<Case> cases = {
        {"framework orders",
         {{"plain", 0}, {"camera", 90}, {"single", -1000}, {"auto", -1100}},
         {"auto.OnCreate", "single.OnCreate", "plain.OnCreate", "camera.OnCreate"}},
        {"ties keep creation order",
         {{"b", 5}, {"a", 5}, {"c", -5}, {"d", 5}},
         {"c.OnCreate", "b.OnCreate", "a.OnCreate", "d.OnCreate"}},
        {"one component", {{"only", 0}}, {"only.OnCreate"}},
    };
    for (const Case& c : cases) {
        log.Clear();
        {
            // The closing brace of this block ends the batch and runs the collected callbacks, so
            // the log is still empty inside and full after it.
            CreationBatch batch;
            SceneObject* root = SceneObject::Create("root");
            SceneObject* child = SceneObject::Create("child", root->GetTransform());
            // Spreads the components over two objects in turn, so neither the hierarchy nor the
            // order on one object can produce the expected result by chance. In the first case
            // plain and single go to root, camera and auto to child.
            for (std::size_t i = 0; i < c.components.size(); ++i)
                Add(i % 2 ? child : root, c.components[i].first, c.components[i].second);
            EXPECT_TRUE(log.lines.empty()) << c.name << ": nothing runs before the batch ends";
        }
        Lines expectedEnable;
        // Cuts "auto.OnCreate" at the dot and appends ".OnEnable", which gives the enabling lines
        // in the order of the creation lines.
        for (const auto& line : c.expectedCreate)
            expectedEnable.push_back(line.substr(0, line.find('.')) + ".OnEnable");
        Lines expected = c.expectedCreate;
        expected.insert(expected.end(), expectedEnable.begin(), expectedEnable.end());
        EXPECT_EQ(log.lines, expected) << c.name;
    }
}

TEST_F(Lifecycle, BatchLeavesInactiveObjectsForTheirActivation) {
    SceneObject* hidden = nullptr;
    {
        CreationBatch batch;
        SceneObject* shown = SceneObject::Create("shown");
        Add(shown, "shown");
        hidden = SceneObject::Create("hidden");
        Add(hidden, "hidden");
        // Switched off after its component was added but before the batch ends, which is early
        // enough: the batch looks at the state at its end.
        hidden->SetActive(false);
    }
    EXPECT_EQ(log.lines, (Lines{"shown.OnCreate", "shown.OnEnable"}));
    log.Clear();
    // Outside a batch both held-back steps run inside this call.
    hidden->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"hidden.OnCreate", "hidden.OnEnable"}));
}

TEST_F(Lifecycle, CreationStepCanSeeEveryComponentOfTheBatch) {
    Recorder* late = nullptr;
    bool sawLate = false;
    {
        CreationBatch batch;
        SceneObject* o = SceneObject::Create("o");
        Recorder* first = Add(o, "first", -1000);
        // Setting the callback after Add works only because the batch holds creation back; outside
        // one, OnCreate would already have run inside Add.
        first->onCreate = [&] {
            // Order -1000 runs ahead of 0, so the other component is already attached and found,
            // but its own creation step has not run yet.
            sawLate = first->GetComponents<Recorder>().size() == 2 && late && !late->HasCreated();
        };
        late = Add(o, "late", 0);
    }
    EXPECT_TRUE(sawLate);
}

// Objects switched on inside a batch wait for it: already made components (created before
// the batch on an inactive object) and enabling of created ones alike, in execution order.
TEST_F(Lifecycle, ActivationInsideABatchJoinsIt) {
    SceneObject* waiting = SceneObject::Create("waiting");
    waiting->SetActive(false);
    // Added while its object is off, so its creation has not run. The batch owes it both OnCreate
    // and OnEnable.
    Add(waiting, "waiting", 5);
    SceneObject* toggled = SceneObject::Create("toggled");
    // Created and enabled here, before it is switched off, so the batch owes it only OnEnable.
    Recorder* t = Add(toggled, "toggled", 10);
    toggled->SetActive(false);
    log.Clear();
    {
        CreationBatch batch;
        Add(SceneObject::Create("made"), "made", 0);
        waiting->SetActive(true);
        toggled->SetActive(true);
        // Switching the component off and on again while its enabling is pending must not produce
        // a second OnEnable or a stray OnDisable.
        t->SetEnabled(false);
        t->SetEnabled(true);
        EXPECT_TRUE(log.lines.empty()) << "nothing runs before the batch ends";
        EXPECT_FALSE(t->IsEnableDelivered());
    }
    // Orders 0, 5 and 10 sort the lines, and every creation step comes before the first enabling.
    EXPECT_EQ(log.lines, (Lines{"made.OnCreate", "waiting.OnCreate", "made.OnEnable", "waiting.OnEnable",
                                "toggled.OnEnable"}));
    // Switched on and off again inside the batch: nothing at its end.
    log.Clear();
    {
        CreationBatch batch;
        // It starts out enabled, so off, on and off again comes down to a single OnDisable.
        toggled->SetActive(false);
        toggled->SetActive(true);
        toggled->SetActive(false);
    }
    EXPECT_EQ(log.lines, (Lines{"toggled.OnDisable"}));
}

// A batch held across frames (a scene load) collects only while it is current; the game's own
// creations meanwhile run at once, and everything it collected runs when it finishes.
TEST_F(Lifecycle, SuspendedBatchLeavesOtherCreationsAlone) {
    auto batch = std::make_unique<CreationBatch>();
    SceneObject* loaded = SceneObject::Create("loaded");
    Add(loaded, "early", 0);
    // From here on new components no longer join the batch, while those it has collected keep
    // waiting.
    batch->Suspend();
    Add(SceneObject::Create("game"), "game");
    EXPECT_EQ(log.lines, (Lines{"game.OnCreate", "game.OnEnable"}));
    // A whole frame passes without a start for "early", whose creation step is still held by the
    // suspended batch.
    runtime.Step(kFrame);
    EXPECT_EQ(log.Only("OnStart"), (Lines{"game.OnStart"}));
    log.Clear();
    batch->Resume();
    {
        CreationBatch inner;  // nested batches still end on their own
        Add(SceneObject::Create("inner"), "inner");
    }
    // Collected in a later stretch than "early" but with a lower order. The batch sorts everything
    // it holds at its end, so this one runs first.
    Add(loaded, "late", -10);
    batch->Suspend();
    EXPECT_EQ(log.lines, (Lines{"inner.OnCreate", "inner.OnEnable"}));
    log.Clear();
    batch->Finish();
    EXPECT_FALSE(batch->IsOpen());
    batch->Resume();  // after the end: nothing
    // Runs at once, which shows that Resume did not reopen the finished batch.
    Add(SceneObject::Create("after"), "after");
    EXPECT_EQ(log.lines, (Lines{"late.OnCreate", "early.OnCreate", "late.OnEnable", "early.OnEnable",
                                "after.OnCreate", "after.OnEnable"}));
}

TEST_F(Lifecycle, ActivationPropagatesThroughTheHierarchy) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    SceneObject* offChild = SceneObject::Create("offChild", parent->GetTransform());
    // Off before its component is added, so that component is not created until the object is
    // first switched on.
    offChild->SetActive(false);
    Add(parent, "p");
    Add(child, "c");
    Add(offChild, "off");
    EXPECT_EQ(log.lines, (Lines{"p.OnCreate", "p.OnEnable", "c.OnCreate", "c.OnEnable"}));

    log.Clear();
    parent->SetActive(false);
    EXPECT_EQ(log.lines, (Lines{"p.OnDisable", "c.OnDisable"}));
    // The object's own flag and its effective state are kept apart: the parent changes only the
    // second, which is why the child comes back by itself later.
    EXPECT_FALSE(child->IsActiveInHierarchy());
    EXPECT_TRUE(child->IsActiveSelf());

    log.Clear();
    parent->SetActive(true);
    // The child that is off by itself stays off, and was never created.
    EXPECT_EQ(log.lines, (Lines{"p.OnEnable", "c.OnEnable"}));
    EXPECT_FALSE(offChild->IsActiveInHierarchy());

    log.Clear();
    offChild->SetActive(true);
    EXPECT_EQ(log.lines, (Lines{"off.OnCreate", "off.OnEnable"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveParentDisables) {
    SceneObject* off = SceneObject::Create("off");
    off->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    Add(o, "o");
    log.Clear();
    // Moving under an inactive parent acts like a deactivation, at once and inside the call.
    o->GetTransform()->SetParent(off->GetTransform());
    EXPECT_EQ(log.lines, (Lines{"o.OnDisable"}));
    // A null parent makes it a root again. Its own flag was on throughout, so it is enabled again,
    // without a second OnCreate.
    o->GetTransform()->SetParent(nullptr);
    EXPECT_EQ(log.lines, (Lines{"o.OnDisable", "o.OnEnable"}));
}

TEST_F(Lifecycle, StartWaitsForTheBehaviourToBeEnabled) {
    SceneObject* o = SceneObject::Create("o");
    Recorder* r = Add(o, "r");
    // Switched off before any frame ran, so the start is still owed and has to wait for the next
    // enabling.
    r->SetEnabled(false);
    runtime.Step(kFrame);
    EXPECT_TRUE(log.Only("OnStart").empty());
    EXPECT_TRUE(log.Only("OnUpdate").empty());
    r->SetEnabled(true);
    runtime.Step(kFrame);
    EXPECT_EQ(log.Only("OnStart"), (Lines{"r.OnStart"}));
    r->SetEnabled(false);
    r->SetEnabled(true);
    runtime.Step(kFrame);
    EXPECT_EQ(log.Only("OnStart").size(), 1u) << "OnStart runs once";
    // The first of the three frames ran with the behaviour off, which leaves two updates.
    EXPECT_EQ(log.Only("OnUpdate").size(), 2u);
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    SceneObject* spawner = SceneObject::Create("spawner");
    Recorder* s = Add(spawner, "spawner");
    bool spawned = false;
    s->onUpdate = [&] {
        // The callback runs in both frames, and the second must not add another "new" to the lines
        // being searched.
        if (spawned) return;
        spawned = true;
        Add(SceneObject::Create("new"), "new");
    };
    runtime.Step(kFrame);
    Lines firstFrame = log.lines;
    // It is created during the update pass without having started, so it is left out of the rest
    // of this frame.
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "new.OnUpdate"), 0);
    EXPECT_EQ(std::count(firstFrame.begin(), firstFrame.end(), "new.OnLateUpdate"), 0);
    log.Clear();
    runtime.Step(kFrame);
    auto start = std::find(log.lines.begin(), log.lines.end(), "new.OnStart");
    auto update = std::find(log.lines.begin(), log.lines.end(), "new.OnUpdate");
    ASSERT_NE(start, log.lines.end());
    EXPECT_LT(start, update);
}

TEST_F(Lifecycle, ObjectCreatedByASystemBeforeUpdateStartsInTheSameFrame) {
    struct Spawner : RuntimeSystem {
        CallbackLog* log = nullptr;
        bool done = false;
        // This hook comes before the update pass, so an object made here can still be started and
        // updated in the same frame.
        void OnPointerEvents() override {
            if (done) return;
            done = true;
            SceneObject::Create("tapped")->AddComponent<Recorder>(*log, "tapped");
        }
    };
    runtime.AddSystem<Spawner>().log = &log;
    runtime.Step(kFrame);
    // There is no OnPhysicsStep line, since the fixed steps of a frame come before pointer events.
    EXPECT_EQ(log.lines, (Lines{"tapped.OnCreate", "tapped.OnEnable", "tapped.OnStart", "tapped.OnUpdate",
                                "tapped.OnLateUpdate"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    Recorder* p = Add(parent, "p");
    Add(child, "c");
    Ref<SceneObject> parentRef = parent;
    Ref<Recorder> childRecorder = child->GetComponent<Recorder>();
    bool aliveInLateUpdate = false;
    // Only marks the object: it stays alive through the late update and is freed when the frame
    // ends.
    p->onUpdate = [&] { Destroy(*parent); };
    p->onLateUpdate = [&] {
        aliveInLateUpdate = static_cast<bool>(parentRef) && parentRef->IsDestroyPending();
    };
    runtime.Step(kFrame);  // start, first update destroys
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder) << "destroying an object destroys its children";
    // Looks at the last four lines only. The whole tree is disabled before the first OnDestroy,
    // and the parent comes before the child in both rounds.
    Lines tail(log.lines.end() - 4, log.lines.end());
    EXPECT_EQ(tail, (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
    EXPECT_TRUE(runtime.GetActiveScene()->GetRootObjects().empty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    SceneObject* o = SceneObject::Create("o");
    Recorder* r = Add(o, "r");
    Ref<Recorder> ref = r;
    Destroy(*r);
    EXPECT_TRUE(ref);
    runtime.Step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    // The transform counts as a component, so one remains once the recorder is gone.
    EXPECT_EQ(o->GetComponentCount(), 1u);
    Lines tail(log.lines.end() - 2, log.lines.end());
    EXPECT_EQ(tail, (Lines{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(Lifecycle, OnDestroyOnlyForComponentsWhoseCreationRan) {
    SceneObject* o = SceneObject::Create("o");
    o->SetActive(false);
    // Its object is off, so OnCreate never ran, and the destruction below owes it no callback.
    Add(o, "never");
    DestroyImmediate(*o);
    EXPECT_TRUE(log.lines.empty());

    SceneObject* shown = SceneObject::Create("shown");
    Recorder* r = Add(shown, "once");
    r->SetEnabled(false);
    log.Clear();
    DestroyImmediate(*shown);
    EXPECT_EQ(log.lines, (Lines{"once.OnDestroy"})) << "disabled: no OnDisable, but created: OnDestroy";
}

TEST_F(Lifecycle, CallbacksMayDestroyOthersImmediatelyWhileAPassRuns) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    Recorder* ra = Add(a, "a");
    Add(b, "b");
    runtime.Step(kFrame);
    log.Clear();
    // Both have order 0 and a was added first, so b is destroyed while the update pass still has
    // it ahead.
    ra->onUpdate = [&] { DestroyImmediate(*b); };
    runtime.Step(kFrame);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "b.OnUpdate"), 0);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "b.OnDestroy"), 1);
    // The rest of the frame goes on for a after the destruction it caused.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "a.OnLateUpdate"), 1);
}

TEST_F(Lifecycle, CallbacksMayDeactivateAndDestroyDuringActivationAndDestruction) {
    SceneObject* root = SceneObject::Create("root");
    SceneObject* x = SceneObject::Create("x", root->GetTransform());
    SceneObject* y = SceneObject::Create("y", root->GetTransform());
    // Off before the recorders are added, so both creation steps are left for the activation
    // below.
    root->SetActive(false);
    Recorder* rx = Add(x, "x");
    Add(y, "y");
    // Creation steps all run first; x's enabling turns y's object off before y is enabled.
    rx->onEnable = [&] { y->SetActive(false); };
    root->SetActive(true);
    // There is no OnEnable for y: its creation step ran, but its object was off by the time its
    // turn came.
    EXPECT_EQ(log.lines, (Lines{"x.OnCreate", "y.OnCreate", "x.OnEnable"}));
    // x's destruction destroys its sibling at once, and the parent's flush still completes.
    log.Clear();
    rx->onDestroy = [&] { DestroyImmediate(*y); };
    Destroy(*root);
    // Carries out the pending destruction without running a frame.
    runtime.FlushDestroyed();
    // Destroyed once, although both x's callback and the tree's own destruction reach it. It was
    // never enabled, so it has no OnDisable.
    EXPECT_EQ(log.lines, (Lines{"x.OnDisable", "x.OnDestroy", "y.OnDestroy"}));
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST_F(Lifecycle, UnloadingASceneSparesPersistentObjects) {
    SceneObject* level = SceneObject::Create("level");
    SceneObject* manager = SceneObject::Create("manager");
    SceneObject* managerChild = SceneObject::Create("managerChild", manager->GetTransform());
    Add(level, "level");
    Add(managerChild, "manager");
    {
        // A child is kept only with its root: asked alone, nothing moves (a singleton inside a
        // level must not carry the level out of its scene).
        LogCapture capture;
        managerChild->PersistAcrossScenes();
        EXPECT_TRUE(capture.Contains("only root objects", LogKind::Warning));
        EXPECT_EQ(manager->GetScene(), runtime.GetActiveScene());
        EXPECT_EQ(managerChild->GetScene(), runtime.GetActiveScene());
    }
    // On a root the call moves the whole tree, so the child changes scene along with it.
    manager->PersistAcrossScenes();
    EXPECT_EQ(manager->GetScene(), &runtime.GetPersistentScene());
    EXPECT_EQ(managerChild->GetScene(), &runtime.GetPersistentScene());

    Scene& next = runtime.CreateScene("next", 1);
    Scene* first = runtime.GetActiveScene();
    runtime.SetActiveScene(next);
    // Names its scene, because the active one is already "next" and Create would put the object
    // there.
    SceneObject* mover = SceneObject::CreateIn(*first, "mover");
    SceneObject* moverChild = SceneObject::Create("moverChild", mover->GetTransform());
    EXPECT_FALSE(runtime.MoveObjectToScene(*moverChild, next)) << "children go with their root";
    EXPECT_TRUE(runtime.MoveObjectToScene(*mover, next));
    EXPECT_EQ(moverChild->GetScene(), &next);
    Ref<SceneObject> levelRef = level;
    log.Clear();
    EXPECT_TRUE(runtime.UnloadScene(*first));
    EXPECT_FALSE(levelRef);
    // The manager and the mover left the scene before it was unloaded, so only the level's own
    // object is destroyed.
    EXPECT_EQ(log.lines, (Lines{"level.OnDisable", "level.OnDestroy"}));
    EXPECT_EQ(runtime.GetLoadedScenes(), (std::vector<Scene*>{&next}));
    EXPECT_EQ(next.GetRootObjects(), (std::vector<SceneObject*>{mover}));
    EXPECT_NE(runtime.FindFirstOfType<Recorder>(), nullptr);
    EXPECT_FALSE(runtime.UnloadScene(runtime.GetPersistentScene()));
}

TEST_F(Lifecycle, ABehaviourMayUnloadItsOwnSceneFromItsCallback) {
    Scene& level = runtime.CreateScene("level", 2);
    SceneObject* o = SceneObject::CreateIn(level, "switch");
    SceneObject::Create("child", o->GetTransform());
    Recorder* r = Add(o, "switch");
    Ref<Recorder> ref = r;
    bool stillUsable = false;
    r->onUpdate = [&] {
        runtime.UnloadScene(level);
        // Reads the object after its scene was unloaded: the memory has to last until the callback
        // returns, even though the object is already on its way out.
        stillUsable = r->GetSceneObject()->GetName() == "switch";  // its own memory is still there
    };
    runtime.Step(kFrame);
    EXPECT_TRUE(stillUsable);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.Only("OnDestroy"), (Lines{"switch.OnDestroy"}));
    // Once its scene is unloaded, the object gets no further pass in the same frame.
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "switch.OnLateUpdate"), 0);
    EXPECT_EQ(runtime.FindScene("level"), nullptr);
    EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(LifecycleShutdown, UnlistedScenesGoAtShutdownLikeTheOthers) {
    // Declared outside the inner block because the lines of interest are written while the runtime
    // is being destroyed.
    CallbackLog log;
    {
        Runtime runtime;
        Scene& hidden = runtime.CreateScene("hidden", -1, SceneListing::Unlisted);
        SceneObject::CreateIn(hidden, "o")->AddComponent<Recorder>(log, "hidden");
    }
    EXPECT_EQ(Lines(log.lines.end() - 2, log.lines.end()), (Lines{"hidden.OnDisable", "hidden.OnDestroy"}));
}

TEST_F(Lifecycle, QuitRunsQuitCallbacksThenSetsTheFlag) {
    Recorder* r = Add(SceneObject::Create("o"), "o");
    // Starts as true, so the check for false below passes only if the quit callback really ran and
    // wrote to it.
    bool flagDuringCallback = true;
    r->onUpdate = [&] {
        runtime.Quit();
        EXPECT_FALSE(runtime.IsQuitting()) << "inside a frame the quit step waits for its end";
    };
    log.lines.reserve(32);
    struct Probe : Behaviour {
        Runtime* runtime = nullptr;
        bool* flag = nullptr;
        // Takes the flag at the moment of the callback, to show that behaviours are told before
        // the runtime counts as quitting.
        void OnApplicationQuit() override { *flag = runtime->IsQuitting(); }
    };
    Probe* probe = SceneObject::Create("probe")->AddComponent<Probe>();
    probe->runtime = &runtime;
    probe->flag = &flagDuringCallback;
    runtime.Step(kFrame);
    EXPECT_TRUE(runtime.IsQuitting());
    EXPECT_FALSE(flagDuringCallback);
    EXPECT_EQ(log.lines.back(), "o.OnApplicationQuit");
}

TEST_F(Lifecycle, FocusChangesReachBehavioursAtTheStartOfTheNextFrame) {
    Add(SceneObject::Create("o"), "o");
    runtime.Step(kFrame);
    log.Clear();
    runtime.SetFocus(false);
    EXPECT_TRUE(log.lines.empty());
    runtime.Step(kFrame);
    // The focus is already lost, so this is no change and adds no second line.
    runtime.SetFocus(false);
    runtime.Step(kFrame);
    EXPECT_EQ(log.Only("OnFocusLost"), (Lines{"o.OnFocusLost"}));
    // Delivered ahead of the frame's other callbacks, so a behaviour knows about the change before
    // it updates.
    EXPECT_EQ(log.lines.front(), "o.OnFocusLost");
}

}  // namespace
