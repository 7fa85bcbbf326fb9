// Additive loads over several frames, the loaded notification, unloads, bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "engine/core/RectTransform.h"
#include "engine/io/File.h"
#include "engine/scene/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneWriter.h"
#include "TestTypes.h"

namespace scenetest {
namespace {

// The fixture comes in as a base class, so its runtime is already built when the member below
// looks up the manager for it.
struct SceneManagerTest : ::testing::Test, SceneFixture {
    SceneManager& manager = SceneManager::Of(runtime);
};

// Looks at root objects only and gives the first match, or null when no root has the name.
SceneObject* Named(Scene& scene, const std::string& name) {
    for (SceneObject* o : scene.GetRootObjects())
        if (o->GetName() == name) return o;
    return nullptr;
}

TEST_F(SceneManagerTest, AdditiveLoadSpreadsOverFramesThenNotifies) {
    // Two objects a frame is small enough that the scene cannot be finished in a single step.
    manager.SetObjectsPerFrame(2);
    std::vector<std::string> events;
    Scene* notified = nullptr;
    manager.AddSceneLoadedListener([&](Scene& s) {
        // The marker is stored first and the journal is copied behind it. Everything listed after
        // "loaded" had therefore already happened when the listener ran, while callbacks that came
        // later are missing from the list.
        notified = &s;
        events.push_back("loaded");
        events.insert(events.end(), Journal().begin(), Journal().end());
    });

    auto op = manager.LoadSceneAsync(0);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(op->Progress(), 0.0f);
    int frames = 0;
    std::vector<float> progress;
    // The limit of 20 frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    while (!op->IsDone() && frames < 20) {
        runtime.Step(0.016);
        ++frames;
        // Sampled only while the load is unfinished, so the final 1.0 stays out of the list and
        // can be checked on its own.
        if (!op->IsDone()) progress.push_back(op->Progress());
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_GE(frames, 3);
    ASSERT_FALSE(progress.empty());
    // Equal neighbours are accepted here; the larger scene further down is held to a strict rise.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.back(), 0.0f);
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_EQ(op->Progress(), 1.0f);

    ASSERT_NE(notified, nullptr);
    EXPECT_EQ(notified, op->GetScene());
    // Creation steps across the whole scene in execution order, all before the notification.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "wing.OnCreate", "early.OnCreate", "root.OnCreate",
                                                "captain.OnCreate", "wing.OnEnable", "early.OnEnable",
                                                "root.OnEnable", "captain.OnEnable"}));

    Scene& scene = *op->GetScene();
    EXPECT_EQ(scene.GetName(), "Level");
    EXPECT_EQ(scene.GetBuildIndex(), 0);
    EXPECT_EQ(manager.GetSceneByBuildIndex(0), &scene);
    ASSERT_EQ(scene.GetRootCount(), 3u);
    // Roots keep the order of the file even when one of them is made from a template between two
    // plain objects.
    EXPECT_EQ(scene.GetRootObjects()[1]->GetName(), "Squad A") << "template instances keep their place";

    auto* root = Named(scene, "Root")->GetComponent<Probe>();
    SceneObject* squad = Named(scene, "Squad A");
    // The root object refers to a template instance and to a component on it, so both links can be
    // resolved only once that instance exists.
    EXPECT_EQ(root->target.Get(), squad);
    EXPECT_EQ(root->buddy.Get(), squad->GetComponent<Probe>());
    EXPECT_EQ(root->mood, Mood::Grumpy);
    EXPECT_EQ(root->tint, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(root->curve.Evaluate(1.0f), 1.0f);
    ASSERT_EQ(root->history.size(), 2u);
    // Index 1 is the second element, so this also shows that the elements of a list of structs are
    // read separately and in order.
    EXPECT_EQ(root->history[1].level, 4);
    EXPECT_EQ(root->history[1].mark.Get(), root->GetTransform()->GetChild(0)->GetSceneObject());
    ASSERT_NE(root->settings.Get(), nullptr);
    EXPECT_EQ(root->settings->price, 25);
    EXPECT_EQ(root->settings->moods, (std::vector<Mood>{Mood::Eager, Mood::Calm}));

    auto* captain = squad->GetComponent<Probe>();
    // The tag differs from the template's own "leader", so values given by the scene win over
    // those of the template.
    EXPECT_EQ(captain->tag, "captain");
    EXPECT_EQ(captain->speed, 4.0f);
    EXPECT_EQ(captain->buddy.Get(),
              squad->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<EarlyProbe>());
    EXPECT_EQ(squad->GetTransform()->GetLocalPosition(), (Vector3{0, 0, 5}));

    SceneObject* single = Named(scene, "Singleton");
    EXPECT_EQ(single->GetLayer(), 3);
    ASSERT_NE(single->GetRectTransform(), nullptr);
    EXPECT_EQ(single->GetRectTransform()->GetSizeDelta(), (Vector2{10, 20}));

    // The next frame starts the new behaviours; the inactive child stays uncreated.
    runtime.Step(0.016);
    // The start step is not among the events above; it has to be in the journal after one more
    // frame.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "root.OnStart"), Journal().end());
    EXPECT_EQ(std::find(Journal().begin(), Journal().end(), "sleeper.OnCreate"), Journal().end());
}

// Gives the tags of the probes that recorded the callback, in journal order. The name must stand
// at the end of the line with something before it, and the tag is what precedes the first dot:
// "p3a.OnCreate" gives "p3a" for "OnCreate".
std::vector<std::string> Only(const std::string& callback) {
    std::vector<std::string> out;
    for (const std::string& line : Journal())
        if (line.size() > callback.size() &&
            line.compare(line.size() - callback.size(), callback.size(), callback) == 0)
            out.push_back(line.substr(0, line.find('.')));
    return out;
}

// A scene of many objects gets its components and fields over several frames, while no
// behaviour of it runs and the rest of the game cannot see it; every creation step of the
// scene runs in the last one, where the scene's own behaviours can find each other.
TEST_F(SceneManagerTest, ComponentsAndFieldsArriveInChunksAndCreationWaitsForTheEnd) {
    manager.SetObjectsPerFrame(4);
    int notifications = 0;
    manager.AddSceneLoadedListener([&](Scene&) { ++notifications; });
    int sawOwnScene = 0;
    // Runs in each probe's creation step and adds 1 when that probe can find a LateProbe and the
    // manager already lists the scene. A probe created too early would add 0 and leave the sum
    // short.
    CreateHook() = [&](Probe&) {
        sawOwnScene += FindFirstOfType<LateProbe>() != nullptr && manager.GetSceneByBuildIndex(13) != nullptr;
    };
    // Kept to show that the scene list holds just this one during the load, and this one followed
    // by the new scene afterwards.
    Scene* before = runtime.GetActiveScene();
    auto op = manager.LoadSceneAsync(13);
    ASSERT_NE(op, nullptr);
    std::vector<float> progress;
    std::vector<std::size_t> probesMade;
    int frames = 0;
    while (frames < 100) {
        runtime.Step(0.016);
        ++frames;
        // Leaving directly after the step keeps the last frame out of the checks below, since
        // creation and visibility are expected to change in exactly that frame.
        if (op->IsDone()) break;
        progress.push_back(op->Progress());
        EXPECT_TRUE(Journal().empty()) << "frame " << frames << ": " << ::testing::PrintToString(Journal());
        EXPECT_EQ(FindFirstOfType<Probe>(true), nullptr) << "frame " << frames;
        EXPECT_EQ(manager.GetSceneByBuildIndex(13), nullptr);
        EXPECT_EQ(manager.GetSceneByPath("scenes/Crowd.json"), nullptr);
        EXPECT_EQ(runtime.FindScene("Crowd"), nullptr);
        EXPECT_EQ(runtime.GetLoadedScenes(), (std::vector<Scene*>{before}));
        std::size_t made = 0;
        // The operation may not have a scene yet in the first frames; such a frame counts as zero
        // probes.
        if (Scene* s = op->GetScene())
            for (SceneObject* root : s->GetRootObjects())
                made += root->GetComponentsInChildren<Probe>(true).size();
        probesMade.push_back(made);
    }
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(notifications, 1);
    // The sum is 13 and not 14 because the probe on the inactive object is made but does not run
    // its creation step.
    EXPECT_EQ(sawOwnScene, 13);
    EXPECT_EQ(manager.GetSceneByBuildIndex(13), op->GetScene());
    EXPECT_EQ(runtime.GetLoadedScenes(), (std::vector<Scene*>{before, op->GetScene()}));
    EXPECT_GE(frames, 8);
    // The search looks for a neighbour pair whose first value is greater than or equal to the
    // second. Reaching the end means there is none, so the values strictly rise.
    EXPECT_EQ(std::adjacent_find(progress.begin(), progress.end(), std::greater_equal<float>()),
              progress.end())
        << "progress rises every frame: " << ::testing::PrintToString(progress);
    EXPECT_LT(progress.back(), 1.0f);
    // Components arrive over several frames, not all in the last one.
    EXPECT_TRUE(std::is_sorted(probesMade.begin(), probesMade.end()));
    const std::size_t total = 14;  // b3's object is inactive, but its probe exists
    // The last sample was taken before the finishing frame, so all components exist while no
    // callback has run yet.
    EXPECT_EQ(probesMade.back(), total);
    // Counts the frames that saw some but not all of the probes. At least two are needed to show
    // that the components did not come in one go.
    EXPECT_GE(std::count_if(probesMade.begin(), probesMade.end(),
                            [&](std::size_t n) { return n > 0 && n < total; }),
              2);

    // Thirteen tags, one for each created probe, sorted by execution order and not by place in the
    // file; b3 is absent as its object is inactive.
    const std::vector<std::string> order = {"p2", "p3a",   "p4e", "wing", "lamp",  "p1", "p3",
                                            "p4", "guest", "b1",  "b4",   "coach", "b2"};
    EXPECT_EQ(Only("OnCreate"), order);
    EXPECT_EQ(Only("OnEnable"), order);
    // No step has been made since the load finished, so the start callbacks must have run within
    // the finishing frame itself.
    EXPECT_EQ(Only("OnStart"), order) << "started in the same order, in the same frame";
    runtime.Step(0.016);
    // A further frame must not announce the same scene a second time.
    EXPECT_EQ(notifications, 1);

    // Fields read in one frame may refer to objects whose components came in another.
    Scene& scene = *op->GetScene();
    SceneObject* team = scene.GetRootObjects()[0];
    SceneObject* bench = scene.GetRootObjects()[2];
    auto* p1 = team->GetTransform()->GetChild(0)->GetSceneObject()->GetComponent<Probe>();
    auto* b4 = bench->GetTransform()->GetChild(3)->GetSceneObject()->GetComponent<Probe>();
    // p1 is in the first root and b4 in the third, and they refer to each other. Whichever is read
    // first points at something not yet complete, so resolving has to wait for both.
    EXPECT_EQ(p1->buddy.Get(), b4);
    EXPECT_EQ(b4->target.Get(), p1->GetSceneObject());
}

// The half-built scene is reachable through its operation; unloading it there ends the
// load without a notification.
TEST_F(SceneManagerTest, AHalfLoadedSceneUnloadedThroughItsOperationEndsTheLoad) {
    manager.SetObjectsPerFrame(2);
    int notifications = 0;
    manager.AddSceneLoadedListener([&](Scene&) { ++notifications; });
    auto op = manager.LoadSceneAsync(13);
    ASSERT_NE(op, nullptr);
    // Three frames at two objects each leave this scene unfinished but already reachable, which
    // the two assertions below confirm.
    for (int i = 0; i < 3; ++i) runtime.Step(0.016);
    ASSERT_FALSE(op->IsDone());
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_TRUE(runtime.UnloadScene(*op->GetScene()));
    // The operation need not end at once, but it has to notice the missing scene within three more
    // frames.
    for (int i = 0; i < 3 && !op->IsDone(); ++i) runtime.Step(0.016);
    EXPECT_TRUE(op->IsDone());
    // The operation must let go of the scene, or its caller would be left with a pointer to a
    // destroyed object.
    EXPECT_EQ(op->GetScene(), nullptr);
    EXPECT_EQ(notifications, 0);
    // None of the objects had reached its creation step, so taking them down must not run
    // callbacks either.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SceneManagerTest, AWrittenSceneReadsBackToTheSameFile) {
    Scene* scene = manager.LoadScene(0);
    ASSERT_NE(scene, nullptr);
    // The written form is taken from live objects, so template instances and resolved references
    // go through the writer as well.
    const Json written = WriteScene(scene->GetRootObjects());
    Scene& again = runtime.CreateScene("Again");
    LogCapture capture;
    SceneBuilder builder("written", written, &again, nullptr);
    // Begin has to succeed before Finish may be called. Finish then builds everything in one go,
    // without a limit per frame.
    ASSERT_TRUE(builder.Begin());
    builder.Finish();
    EXPECT_EQ(capture.Count(LogKind::Error), 0) << ::testing::PrintToString(capture.Messages());
    // Writing the second scene must give the same text, so a value lost on reading or writing
    // shows up as a difference.
    EXPECT_EQ(DumpPretty(WriteScene(again.GetRootObjects())), DumpPretty(written));
    // References inside the file stay inside the copy.
    auto* root = Named(again, "Root")->GetComponent<Probe>();
    // Both scenes are loaded and both have a "Squad A", so a reference resolved against the wrong
    // scene would be caught here.
    EXPECT_EQ(root->target.Get(), Named(again, "Squad A"));
    EXPECT_EQ(root->settings.Get(), Named(*scene, "Root")->GetComponent<Probe>()->settings.Get())
        << "assets by path";
}

TEST_F(SceneManagerTest, UnloadsLoadedScenesAndGivesNothingForOthers) {
    // Index 0 is in the build list but not loaded, while 42 is not in the list. Both give null
    // instead of an operation.
    EXPECT_EQ(manager.UnloadSceneAsync(0), nullptr);
    EXPECT_EQ(manager.UnloadSceneAsync(42), nullptr);
    EXPECT_EQ(manager.LoadSceneAsync(42), nullptr);

    auto load = manager.LoadSceneAsync(0);
    EXPECT_EQ(manager.UnloadSceneAsync(0), nullptr) << "a scene still loading is not unloadable yet";
    while (!load->IsDone()) runtime.Step(0.016);
    // A Ref turns false once its target is destroyed, so it can still be asked after the unload,
    // when a plain pointer would dangle.
    Ref<Scene> scene(load->GetScene());

    auto unload = manager.UnloadSceneAsync(0);
    ASSERT_NE(unload, nullptr);
    EXPECT_FALSE(unload->IsDone());
    EXPECT_TRUE(scene) << "unloading waits for the next frame";
    runtime.Step(0.016);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(scene);
    EXPECT_EQ(manager.GetSceneByBuildIndex(0), nullptr);

    // By path: the build index is found from the list.
    auto byPath = manager.LoadSceneAsync(std::string("scenes/bad_type.json"));
    ASSERT_NE(byPath, nullptr);
    {
        // This file has an unknown component type and logs an error for it; the capture takes that
        // message while the load goes on.
        LogCapture quiet;
        while (!byPath->IsDone()) runtime.Step(0.016);
    }
    EXPECT_EQ(byPath->GetScene()->GetBuildIndex(), 2);
    // The level was unloaded further up, so asking for it by path gives null just as asking by
    // index did.
    EXPECT_EQ(manager.UnloadSceneAsync(std::string("scenes/Level.json")), nullptr);
    EXPECT_EQ(manager.GetSceneByPath("scenes/bad_type.json"), byPath->GetScene());
    EXPECT_NE(manager.UnloadSceneAsync(std::string("scenes/bad_type.json")), nullptr);
    // A path that climbs out of the data folder gives no operation.
    EXPECT_EQ(manager.LoadSceneAsync(std::string("../outside.json")), nullptr);
    // Lets the unload requested above take place before the immediate loads begin.
    runtime.Step(0.016);

    // A single load replaces the ordinary scenes and becomes the active one.
    Scene* first = manager.LoadScene(0);
    // The second load destroys this scene before it returns, so its end has to be watched through
    // a Ref.
    Ref<Scene> firstRef(first);
    Scene* single = manager.LoadScene(0, LoadSceneMode::Single);
    EXPECT_FALSE(firstRef) << "replaced inside the load";
    EXPECT_EQ(manager.GetActiveScene(), single);
    EXPECT_EQ(runtime.GetLoadedScenes().size(), 1u);
}

// Records the end of an old scene's object into the journal.
struct Leaving : Behaviour {
    void OnDisable() override { Journal().push_back("old.OnDisable"); }
    void OnDestroy() override { Journal().push_back("old.OnDestroy"); }
};

TEST_F(SceneManagerTest, ASingleLoadRemovesTheOldSceneBeforeTheNewOneWakes) {
    // A scene-bound singleton that keeps the first instance and discards newcomers.
    Ref<Probe> registered;
    // Acts on the probe tagged "root" alone. While an earlier one is alive the newcomer destroys
    // itself, so the new root survives only if the old scene is gone before it wakes.
    CreateHook() = [&](Probe& p) {
        if (p.tag != "root") return;
        if (Probe* live = registered.Get(); live && !live->IsDestroyed())
            Destroy(p);
        else
            registered = Ref<Probe>(&p);
    };
    Scene* old = manager.LoadScene(0);
    // Gives the old scene something that records its own end, since Probe writes nothing when it
    // is disabled or destroyed.
    Named(*old, "Root")->AddComponent<Leaving>();
    manager.SetActiveScene(*old);
    // The old root records its start step in this frame and the journal is cleared later, so a
    // "root.OnStart" found at the end can only come from the new scene.
    runtime.Step(0.016);
    ASSERT_TRUE(registered);
    // A second reference to the old probe is needed because the hook overwrites registered when
    // the new root arrives.
    const Ref<Probe> first = registered;

    // The listeners are added after the first load, so they report nothing but the replacement.
    manager.AddSceneUnloadedListener([](Scene& s) { Journal().push_back("unloaded " + s.GetName()); });
    manager.AddActiveSceneChangedListener([](Scene* previous, Scene* next) {
        Journal().push_back("active " + (previous ? previous->GetName() : "-") + " > " +
                            (next ? next->GetName() : "-"));
    });
    manager.AddSceneLoadedListener([](Scene& s) { Journal().push_back("loaded " + s.GetName()); });
    Journal().clear();
    auto op = manager.LoadSceneAsync("Level", LoadSceneMode::Single);
    ASSERT_NE(op, nullptr) << "found by its build-list name";
    EXPECT_EQ(op->BuildIndex(), 0);
    while (!op->IsDone()) runtime.Step(0.016);

    const auto& j = Journal();
    // Gives the position of a line, or the journal's size when it is absent. No position is
    // greater than that, so a missing line on the left of a comparison makes it fail.
    auto at = [&](const std::string& line) { return std::find(j.begin(), j.end(), line) - j.begin(); };
    const auto firstCreate =
        std::find_if(j.begin(), j.end(),
                     [](const std::string& l) { return l.find(".OnCreate") != std::string::npos; }) -
        j.begin();
    ASSERT_LT(at("old.OnDestroy"), static_cast<long>(j.size()));
    // Both scenes are called Level, hence the same name twice. The active scene changes before the
    // old objects are taken down.
    EXPECT_LT(at("active Level > Level"), at("old.OnDisable"));
    EXPECT_LT(at("old.OnDisable"), at("old.OnDestroy"));
    EXPECT_LT(at("old.OnDestroy"), at("unloaded Level"));
    EXPECT_LT(at("unloaded Level"), firstCreate);
    EXPECT_LT(firstCreate, at("loaded Level"));
    EXPECT_LT(at("loaded Level"), at("root.OnStart")) << "the new scene starts later in that frame";
    // The old probe is gone, while registered now leads to its successor in the new scene.
    EXPECT_FALSE(first);
    ASSERT_TRUE(registered) << "the newcomer was not discarded for an instance about to go";
    EXPECT_EQ(registered->GetSceneObject()->GetScene(), op->GetScene());
    EXPECT_EQ(manager.GetActiveScene(), op->GetScene());
    EXPECT_EQ(manager.GetSceneByName("Level"), op->GetScene());
    // The same lookup accepts the short name and the full path, and gives -1 when neither is in
    // the build list.
    EXPECT_EQ(manager.GetBuildIndexByName("Crowd"), 13);
    EXPECT_EQ(manager.GetBuildIndexByName("scenes/Crowd.json"), 13);
    EXPECT_EQ(manager.GetBuildIndexByName("Nowhere"), -1);
}

TEST_F(SceneManagerTest, EachKindOfBadDataGivesOneLineAndTheRestLoads) {
    struct Case {
        int index;
        const char* line;
        bool survivor;
    };
    // Each row holds a build index, the expected message and whether the object "Survivor" must
    // exist. It is false for the two files that cannot be read as a scene at all; elsewhere one
    // bad entry must not cost the rest.
    const Case cases[] = {
        {1, "scenes/bad_json.json: not valid JSON", false},
        {2, "scenes/bad_type.json: object 'Broken': unknown component type 'Tests.Nope'", true},
        {3, "scenes/bad_field.json: object 'Broken', field 'sped': Tests.Probe has no such field", true},
        {4, "scenes/bad_kind.json: object 'Broken', field 'speed': expected a number, got a string", true},
        {5, "scenes/bad_ref.json: object 'Broken', field 'target': no object with id 99 in this file", true},
        {6,
         "scenes/bad_template.json: object 'Ghost': template 'templates/missing.json': no such template file",
         true},
        {7, "scenes/missing.json: no such scene file", false},
        {8,
         "scenes/bad_asset.json: object 'Broken', field 'settings': asset 'config/none.json': no such asset "
         "file",
         true},
        {9, "scenes/bad_enum.json: object 'Broken', field 'mood': 'Furious' is not a member of Tests.Mood",
         true},
        {10, "scenes/bad_method.json: object 'Broken', field 'onPoke[0]': SceneObject has no method 'Nope'",
         true},
        {11, "scenes/bad_runtime.json: object 'Broken', field 'runtimeOnly': a run-time field of Tests.Probe",
         true},
        {12, "scenes/bad_reference_kind.json: object 'Broken', field 'settings': unknown kind of reference",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LogCapture capture;
        Scene* scene = manager.LoadScene(c.index);
        // Even a missing or unreadable file gives a scene, only without the objects.
        ASSERT_NE(scene, nullptr);
        // Has to be an assertion that stops the test, because the check below reads the first
        // captured message.
        ASSERT_EQ(capture.Count(LogKind::Error), 1) << ::testing::PrintToString(capture.Messages());
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Messages()[0];
        EXPECT_EQ(Named(*scene, "Survivor") != nullptr, c.survivor);
    }
    // A bad value leaves the field at its default and the object's other fields loaded.
    Scene* kind = manager.GetSceneByBuildIndex(4);
    auto* broken = Named(*kind, "Broken")->GetComponent<Probe>();
    // The file holds a string for speed, so the initial value 1.0 remains, while the tag of the
    // same component is still read.
    EXPECT_EQ(broken->speed, 1.0f);
    EXPECT_EQ(broken->tag, "kept");
}

// Every node of a good scene file replaced, one at a time, by a value of another
// shape: the load logs and goes on, the objects still copy, nothing crashes.
TEST_F(SceneManagerTest, MutatedScenesLoadWithoutCrashing) {
    const auto text = ReadTextFile(TEST_DATA_DIR "/scene/scenes/Level.json");
    ASSERT_TRUE(text);
    const Json original = *ParseJson(*text);
    std::vector<Json::json_pointer> nodes;
    // Flattening lists only the leaves of the document, each under its full path.
    const Json flat = original.flatten();
    for (auto it = flat.begin(); it != flat.end(); ++it) {
        const std::string path = it.key();
        // Walks from a leaf up to its ancestors and stops before the root, so "/a/0/b" adds
        // itself, "/a/0" and "/a". A container is added once for each leaf below it and is
        // therefore picked more often.
        for (Json::json_pointer p(path); !p.empty(); p = p.parent_pointer()) nodes.push_back(p);
    }
    const Json replacements[] = {nullptr,
                                 7,
                                 -1.5,
                                 "x",
                                 Json::array(),
                                 Json::object(),
                                 Json::array({1, 2, 3}),
                                 Json{{"ref", 99999}},
                                 true,
                                 Json{{"template", "templates/Squad.json"}}};
    // A fixed seed gives the same mutations on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    LogCapture quiet;
    for (int i = 0; i < 300; ++i) {
        // Starting from a fresh copy keeps it to one mutation per round.
        Json doc = original;
        const auto& at = nodes[random() % nodes.size()];
        doc[at] = replacements[random() % std::size(replacements)];
        Scene& scene = runtime.CreateScene("Mutated");
        SceneBuilder builder("mutated", doc, &scene, nullptr);
        // A mutation may make the document unusable as a whole; Begin then returns false and
        // Finish must not be called.
        if (builder.Begin()) builder.Finish();
        for (SceneObject* root : scene.GetRootObjects()) Instantiate(*root);
        runtime.UnloadScene(scene);
    }
    // There is no result to compare: the test passes by getting through all 300 rounds.
    SUCCEED();
}

}  // namespace
}  // namespace scenetest
