// A whole match in the fixture level, played headless with physics: who wins, and the same
// inputs giving the same ball path every run.
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/GameFixture.h"

namespace gametest {
namespace {

class Match : public GameScene {
public:
    // Plays until a result or the time runs out; the ball's path, one point per frame.
    std::vector<Vector3> Play(double seconds = 30.0) {
        level->StartLevel();
        std::vector<Vector3> path;
        for (int i = 0; i < static_cast<int>(seconds / kFrame) && session.results.empty(); ++i) {
            Frame();
            path.push_back(Ball::Instance()->GetTransform()->GetPosition());
        }
        return path;
    }
};

TEST_F(Match, ALevelFourTeamWinsAndALoneLevelOneAllyLoses) {
    struct Case {
        const char* board;
        const char* result;
    };
    for (const Case& c : {Case{"Passer:4,Shooter:4,Sprinter:4,Passer:4,Shooter:4,Sprinter:4", "victory"},
                          Case{"Passer:1", "defeat"}}) {
        SCOPED_TRACE(c.board);
        Restart();
        ASSERT_TRUE(LoadAndInit("MatchLevel.json", 5, c.board));
        Play();
        ASSERT_EQ(session.results, std::vector<std::string>{c.result});
        EXPECT_FALSE(level->IsMatchRunning());
        for (const Ref<Player>& p : level->Players) EXPECT_FALSE(p->IsIAActive()) << p->GetName();
        int confetti = 0;
        for (const Ref<ParticleSystem>& fx : level->Confettis()) confetti += fx->IsPlaying() ? 1 : 0;
        EXPECT_EQ(confetti, c.result == std::string("victory") ? 2 : 0);
    }
}

TEST_F(Match, TheSameBoardPlaysTheSameMatchEveryTime) {
    const auto run = [this] {
        Restart();
        LoadAndInit("MatchLevel.json", 5, "Passer:4,Shooter:4,Sprinter:4,Passer:4,Shooter:4,Sprinter:4");
        return Play();
    };
    const std::vector<Vector3> first = run();
    const std::vector<std::string> firstResult = session.results;
    const std::vector<Vector3> second = run();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(session.results, firstResult);
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(second[i], first[i]) << "frame " << i;
}

}  // namespace
}  // namespace gametest
