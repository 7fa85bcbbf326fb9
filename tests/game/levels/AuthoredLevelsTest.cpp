// The game's own level scenes (assets/scenes/, in build order): each loads cleanly with the
// board the session would give it, and its match, run with physics, ends the way the level
// is meant to: the first levels are won as they come, the later ones only with merged players.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "game/match/MatchCamera.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

class AuthoredLevelsTest : public GameScene {
public:
    ~AuthoredLevelsTest() override { sceneBuilders.clear(); }

    // Builds a scene file of the assets folder into the active scene.
    bool Build(const std::string& path) {
        const auto text = ReadTextFile(std::string(TEST_ASSETS_DIR) + "/" + path);
        return text && Build(path, ParseJson(*text));
    }
    bool Build(const std::string& name, const std::optional<Json>& doc) {
        if (!doc) return false;
        sceneBuilders.push_back(
            std::make_unique<SceneBuilder>(name, *doc, runtime->GetActiveScene(), nullptr));
        if (!sceneBuilders.back()->Begin()) return false;
        sceneBuilders.back()->Finish();
        return true;
    }

    // What the main scene holds for a level: the board manager with the ally template, and
    // the camera with its manager.
    bool BuildBoardManager() {
        return Build("board", ParseJson(R"({"objects": [
            {"name": "MergerManager", "components": [
                {"type": "MergerManager", "fields": {"AllyPrefab": {"template": "templates/Ally.json"}}}]},
            {"name": "Main Camera", "components": [
                {"id": 2, "type": "Camera", "fields": {"main": true}},
                {"id": 3, "type": "CameraBrain"},
                {"type": "BrisvaneTools.CameraManager.CameraManager", "fields": {"camera": {"ref": 2},
                 "brain": {"ref": 3}, "defaultTransition": {"asset": "config/camera/DefaultTransition.json"}}}]}]})"));
    }

    // Loads level `number` with `board` as the saved board and plays its match to the end:
    // "victory", "defeat" or "none" after a minute.
    std::string Play(int number, const std::string& board) {
        Restart();
        session.level = number;
        session.board = board;
        if (!BuildBoardManager() || !Build("scenes/Level" + std::to_string(number) + ".json"))
            return "unloaded";
        level = runtime->FindFirstOfType<CustomLevel>(true);
        session.loaded = level;
        if (!level) return "no level";
        Frame();
        InitLevel();
        Frames(10);
        level->StartLevel();
        int frames = 0;
        while (session.results.empty() && frames < 3600) {
            Frame();
            ++frames;
        }
        return session.results.empty() ? "none" : session.results.front();
    }

    // Where `world` lands on the portrait screen, as fractions: x from the left, y from the top.
    static engine::Vector2 OnScreen(const engine::Camera& camera, engine::Vector3 world) {
        const engine::Vector3 p = camera.WorldToScreenPoint(world);
        return {p.x / static_cast<float>(Screen::Width()), 1.0f - p.y / static_cast<float>(Screen::Height())};
    }

    std::vector<std::unique_ptr<SceneBuilder>> sceneBuilders;
};

// Boards as the session hands them over: levels 1 to 4 with what their tutorials leave (level 1
// always starts from the default players), later levels once without and once with merges.
struct LevelCase {
    int level;
    const char* board;
    const char* result;
};

TEST_F(AuthoredLevelsTest, EveryLevelLoadsCleanlyAndItsMatchEndsAsDesigned) {
    const LevelCase cases[] = {
        {1, "", "victory"},
        {2, "Sprinter:1,Shooter:1,Shooter:1", "victory"},
        {3, "Sprinter:2,Shooter:1,Shooter:1", "victory"},
        {4, "Sprinter:2,Shooter:1,Shooter:1,Passer:1", "victory"},
        {5, "Sprinter:2,Shooter:1,Shooter:1,Passer:1", "defeat"},
        {5, "Sprinter:2,Shooter:2,Passer:1", "victory"},
        {6, "Sprinter:2,Shooter:1,Shooter:1,Passer:1", "defeat"},
        {6, "Sprinter:2,Shooter:2,Passer:1", "victory"},
        {7, "Sprinter:2,Shooter:2,Passer:2,Sprinter:1", "defeat"},
        {7, "Sprinter:4,Shooter:2,Passer:2", "victory"},
        {8, "Sprinter:4,Shooter:2,Passer:2", "defeat"},
        {8, "Sprinter:4,Shooter:4,Passer:2", "victory"},
        {9, "Sprinter:4,Shooter:2,Passer:2", "defeat"},
        {9, "Sprinter:4,Shooter:4,Passer:2", "victory"},
        {10, "Sprinter:4,Shooter:4,Passer:2", "defeat"},
        {10, "Sprinter:4,Shooter:4,Passer:4,Shooter:2", "victory"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " board \"" << c.board << "\"");
        LogCapture capture;
        EXPECT_EQ(Play(c.level, c.board), c.result);
        EXPECT_EQ(capture.Count(LogKind::Error) + capture.Count(LogKind::Exception), 0)
            << testing::PrintToString(capture.Messages());
        ASSERT_TRUE(level);
        EXPECT_EQ(level->Bench->IsActiveSelf(), c.level >= 5);
        EXPECT_EQ(level->Confettis().size(), 2u);
        if (c.level == 1) {
            // The default players leave a pitch slot free for the first swipe.
            EXPECT_TRUE(Board()->GetAvailableNonBenchSlot());
        }
    }
}

// Levels 3 and 4 carry their tutorials: room for the spawn on the pitch, and after it the
// figures the swipe joins (two Sprinters to merge, a Passer and a Shooter to exchange).
TEST_F(AuthoredLevelsTest, TheTutorialLevelsLeaveRoomForTheirSpawns) {
    for (int number : {2, 3, 4}) {
        SCOPED_TRACE(number);
        Restart();
        session.level = number;
        session.board = "Sprinter:1,Shooter:1,Shooter:1,Passer:1";
        ASSERT_TRUE(BuildBoardManager());
        ASSERT_TRUE(Build("scenes/Level" + std::to_string(number) + ".json"));
        level = runtime->FindFirstOfType<CustomLevel>(true);
        session.loaded = level;
        Frame();
        InitLevel();
        EXPECT_TRUE(Board()->CheckSlotsAvailability()) << "a pitch slot is free for the spawn";
    }
}

// The level camera frames every level alike on a portrait screen: the goal under the header
// band, the ball below the goal, and every slot a player is dragged to whole on screen and
// above the buy and Play buttons.
TEST_F(AuthoredLevelsTest, TheLevelCameraShowsGoalBallAndBoardClearOfTheMenus) {
    constexpr float kHeaderBottom = 0.12f;
    constexpr float kButtonsTop = 0.72f;
    for (int number = 1; number <= 10; ++number) {
        SCOPED_TRACE(number);
        Restart();
        session.level = number;
        session.board = "";
        ASSERT_TRUE(BuildBoardManager());
        ASSERT_TRUE(Build("scenes/Level" + std::to_string(number) + ".json"));
        level = runtime->FindFirstOfType<CustomLevel>(true);
        ASSERT_TRUE(level);
        session.loaded = level;
        Frame();
        InitLevel();
        Frames(5);
        const engine::Camera* camera = MatchCamera::Rendering();
        ASSERT_TRUE(camera);
        ASSERT_TRUE(level->Goal);
        const engine::Vector2 goal = OnScreen(*camera, level->Goal->GetTransform()->GetPosition());
        EXPECT_GT(goal.y, kHeaderBottom + 0.05f) << "the goal's mouth under the header";
        ASSERT_TRUE(Ball::Instance());
        const engine::Vector2 ball = OnScreen(*camera, Ball::Instance()->GetTransform()->GetPosition());
        EXPECT_GT(ball.y, goal.y);
        for (const MergerSlot* slot : level->GetSceneObject()->GetComponentsInChildren<MergerSlot>(false)) {
            SCOPED_TRACE(slot->GetName());
            const engine::Vector3 centre = slot->GetTransform()->GetPosition();
            for (const float side : {-1.0f, 1.0f}) {
                const engine::Vector2 edge = OnScreen(*camera, centre + engine::Vector3{side, 0.0f, 0.0f});
                EXPECT_GT(edge.x, 0.0f);
                EXPECT_LT(edge.x, 1.0f);
            }
            const engine::Vector2 at = OnScreen(*camera, centre);
            EXPECT_GT(at.y, ball.y) << "the board nearer than the ball";
            EXPECT_LT(at.y, kButtonsTop);
        }
    }
}

}  // namespace
}  // namespace gametest
