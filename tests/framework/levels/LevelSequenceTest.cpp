// Level sequences: the loop with its reset index, the hub, loops of shuffled steps with
// memoisation, and authored data out of its limits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "framework/levels/LevelSequence.h"
#include "framework/levels/PrefabLevelData.h"
#include "framework/levels/SceneLevelData.h"

namespace leveltest {
namespace {

using namespace engine;
using namespace BrisvaneTools::LevelManager;
using Loop = LevelSequenceByLoopAndStep::Loop;
using Step = LevelSequenceByLoopAndStep::Step;

// Named descriptors to fill sequences with; every tenth one a scene kind.
struct Levels {
    // Owns the descriptors that refs points to, so this object has to outlive the sequences filled
    // from it.
    std::vector<std::unique_ptr<LevelData>> owned;
    std::vector<Ref<LevelData>> refs;

    explicit Levels(int n) {
        for (int i = 0; i < n; ++i) {
            std::unique_ptr<LevelData> level;
            if (i % 10 == 9)
                level = std::make_unique<SceneLevelData>();
            else
                level = std::make_unique<PrefabLevelData>();
            level->SetName("L" + std::to_string(i));
            // Taken before the move, after which level is null. The descriptor itself stays where
            // it is, so the reference remains good.
            refs.emplace_back(*level);
            owned.push_back(std::move(level));
        }
    }
    // Indices may repeat and keep the order given, but they are not checked against the number of
    // levels.
    std::vector<Ref<LevelData>> Pick(std::initializer_list<int> indices) const {
        std::vector<Ref<LevelData>> out;
        for (int i : indices) out.push_back(refs[static_cast<std::size_t>(i)]);
        return out;
    }
};

// A missing level becomes text, so a failed comparison shows which place in the list had none.
std::string Name(const LevelData* level) {
    return level ? level->GetName() : "none";
}

// Both ends are included, and from may be negative, as the hub test needs.
std::vector<std::string> Names(const LevelSequence& sequence, int from, int to) {
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) out.push_back(Name(sequence.GetLevel(i)));
    return out;
}

// Past the end, the index maps to reset + (index - count) % (count - reset). With five levels and
// reset 2, index 8 gives 2 + 3 % 3 = 2, so L2. With reset 4 the repeating part is one level long
// and stays on L4.
TEST(LevelSequenceByLoop, PlaysOnceThenRepeatsFromTheResetIndex) {
    Levels levels(5);
    struct Case {
        int reset;
        std::vector<std::string> expected;  // indices 0 to 9
    };
    const Case cases[] = {
        {2, {"L0", "L1", "L2", "L3", "L4", "L2", "L3", "L4", "L2", "L3"}},
        {0, {"L0", "L1", "L2", "L3", "L4", "L0", "L1", "L2", "L3", "L4"}},
        {4, {"L0", "L1", "L2", "L3", "L4", "L4", "L4", "L4", "L4", "L4"}},
    };
    for (const Case& c : cases) {
        LevelSequenceByLoop sequence;
        sequence.m_levelsData = levels.refs;
        sequence.m_resetIndex = c.reset;
        EXPECT_EQ(Names(sequence, 0, 9), c.expected) << "reset " << c.reset;
        // Without a hub a negative index has no level, whereas the hub sequence below answers it
        // with the hub's data.
        EXPECT_EQ(sequence.GetLevel(-1), nullptr);
    }

    LevelSequenceByLoopAndHub hub;
    hub.m_levelsData = levels.refs;
    hub.m_resetIndex = 1;
    hub.m_hubData = levels.refs[3];
    EXPECT_EQ(Names(hub, -2, 0), (std::vector<std::string>{"L3", "L3", "L0"}));
}

TEST(LevelSequenceByLoop, OutOfRangeDataGivesNoLevelAndOneLine) {
    Levels levels(3);
    LevelSequenceByLoop sequence;
    sequence.m_levelsData = levels.refs;
    // 3 is just past the last valid index, 7 is well beyond it and -1 lies before the start.
    for (int reset : {3, 7, -1}) {
        sequence.m_resetIndex = reset;
        // Made inside the loop so the count restarts for each value. A count of one also shows
        // that the lookup in the first pass logged nothing.
        LogCapture log;
        EXPECT_EQ(sequence.GetLevel(2), levels.refs[2].Get()) << "the first pass needs no reset index";
        EXPECT_EQ(sequence.GetLevel(5), nullptr) << reset;
        EXPECT_EQ(log.Count(LogKind::Error), 1) << reset;
    }
    LevelSequenceByLoop empty;
    LogCapture log;
    EXPECT_EQ(empty.GetLevel(0), nullptr);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
}

TEST(LevelSequenceByLoopAndStep, LoopsServeFromTheirFirstIndex) {
    Levels levels(8);
    LevelSequenceByLoopAndStep sequence;
    // The seed has no influence on this test, because each step it uses holds a single level.
    sequence.m_seed = 11;
    sequence.m_defaultlevel = levels.refs[7];
    EXPECT_EQ(Names(sequence, 0, 2), (std::vector<std::string>{"L7", "L7", "L7"})) << "no loops: the default";

    // Loops from 0 and from 10, one level per step: index 9 from the first, 10 from the second.
    sequence.m_loops = {Loop{0, {Step{levels.Pick({0})}, Step{levels.Pick({1})}}},
                        Loop{10, {Step{levels.Pick({2})}, Step{levels.Pick({3})}, Step{levels.Pick({4})}}}};
    // Positions count from the loop's own start: index 10 is place 0 of the second loop and gives
    // L2, and index 13 is 3 % 3 = 0, L2 again.
    EXPECT_EQ(Names(sequence, 8, 13), (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4", "L2"}));

    // One loop from 5 with three steps: index 0 is served as 6 (0, 3, 6).
    LevelSequenceByLoopAndStep late;
    // An index before the first loop is raised by the number of steps until it reaches the start,
    // which keeps its place in the cycle. Served as 6, index 0 lies one past the start at 5 and
    // gives the second step, L1.
    late.m_loops = {Loop{5, {Step{levels.Pick({0})}, Step{levels.Pick({1})}, Step{levels.Pick({2})}}}};
    EXPECT_EQ(Name(late.GetLevel(0)), Name(late.GetLevel(6)));
    EXPECT_EQ(Name(late.GetLevel(0)), "L1");
    EXPECT_EQ(Name(late.GetLevel(4)), "L2") << "4 is raised to 7";

    // A loop without steps or a step without levels: no level, one line, no endless cycle.
    LevelSequenceByLoopAndStep broken;
    broken.m_loops = {Loop{5, {}}, Loop{8, {Step{}}}};
    // 0 lies before the first loop, where raising by zero steps would never end. 6 falls in the
    // loop without steps, and 9 in the loop whose step has no levels.
    for (int index : {0, 6, 9}) {
        LogCapture log;
        EXPECT_EQ(broken.GetLevel(index), nullptr) << index;
        EXPECT_EQ(log.Count(LogKind::Error), 1) << index;
    }
}

TEST(LevelSequenceByLoopAndStep, StepsShuffleEachPassKeepingTheFirstLevel) {
    Levels levels(4);
    const std::vector<Ref<LevelData>> abcd = levels.refs;
    // Negative seeds are included because the order must be valid and repeatable for them too.
    for (int seed = -50; seed < 50; ++seed) {
        const auto order = LevelSequenceByLoopAndStep::ShuffleOrdered(abcd, seed);
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(order[0], abcd[0]) << seed;
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), abcd.begin())) << seed;
        EXPECT_EQ(order, LevelSequenceByLoopAndStep::ShuffleOrdered(abcd, seed)) << "deterministic";
        // With two levels the first is fixed, so one order is left whatever the seed.
        EXPECT_EQ(LevelSequenceByLoopAndStep::ShuffleOrdered(levels.Pick({1, 2}), seed), levels.Pick({1, 2}));
    }

    // One step of four: each pass of four indices is one shuffled order starting with L0,
    // seeded with seed + pass; the memo returns what was worked out before.
    LevelSequenceByLoopAndStep sequence;
    sequence.m_seed = 3;
    sequence.m_loops = {Loop{0, {Step{abcd}}}};
    // Index 6, for example, is pass 1, place 2, taken from the order shuffled with seed 3 + 1 = 4.
    for (int pass = 0; pass < 5; ++pass) {
        const auto order = LevelSequenceByLoopAndStep::ShuffleOrdered(abcd, 3 + pass);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sequence.GetLevel(pass * 4 + i), order[i].Get()) << pass << " " << i;
    }
    EXPECT_EQ(sequence.GetLevel(4), sequence.GetLevel(4));
}

TEST(LevelSequence, SceneLevelsInStorageOrder) {
    Levels levels(20);  // L9 and L19 are scene levels
    LevelSequenceByLoopAndHub hub;
    // The result follows the list and ends with the hub. L1 is skipped as a prefab level, and L9
    // is reported as often as it is listed.
    hub.m_levelsData = levels.Pick({9, 1, 19, 9});
    hub.m_hubData = levels.refs[19];
    std::vector<std::string> names;
    for (SceneLevelData* s : hub.GetSceneLevelsData()) names.push_back(s->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"L9", "L19", "L9", "L19"}));

    LevelSequenceByLoopAndStep steps;
    // Loops are walked in order, then their steps, then the levels of each step. L2 is left out,
    // and L9 appears once for each loop that holds it.
    steps.m_loops = {Loop{0, {Step{levels.Pick({19, 2})}, Step{levels.Pick({9})}}},
                     Loop{4, {Step{levels.Pick({9})}}}};
    names.clear();
    for (SceneLevelData* s : steps.GetSceneLevelsData()) names.push_back(s->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"L19", "L9", "L9"}));
}

}  // namespace
}  // namespace leveltest
