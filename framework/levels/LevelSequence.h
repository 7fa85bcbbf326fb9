#pragma once
// Level sequences: configuration assets mapping a level index (0 for the first level, counting
// up without end) to a level descriptor.
//   LevelSequenceByLoop         the levels once in order, then positions m_resetIndex.. forever
//   LevelSequenceByLoopAndHub   the same, with a hub level for negative indices
//   LevelSequenceByLoopAndStep  loops of steps from chosen indices on, each step's levels
//                               shuffled per pass with a seeded generator; results memoised
// Authored data out of its limits (a reset index not below the count, a loop without steps, a
// step without levels) gives no level and one log line.
#include <map>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Ref.h"
#include "engine/math/SeededRandom.h"
#include "framework/levels/LevelData.h"

namespace BrisvaneTools::LevelManager {

class SceneLevelData;

class LevelSequence : public engine::Asset {
public:
    // nullptr when the sequence has no level for the index.
    virtual LevelData* GetLevel(int index) const = 0;
    // Every scene-kind descriptor the sequence can return, in storage order (repeats kept).
    virtual std::vector<SceneLevelData*> GetSceneLevelsData() const = 0;

protected:
    LevelSequence() = default;
    static void AppendSceneLevel(std::vector<SceneLevelData*>& out, const engine::Ref<LevelData>& level);
};

class LevelSequenceByLoop : public LevelSequence {
public:
    std::vector<engine::Ref<LevelData>> m_levelsData;
    std::int32_t m_resetIndex = 0;

    int NbLevels() const { return static_cast<int>(m_levelsData.size()); }
    LevelData* GetLevel(int index) const override;
    std::vector<SceneLevelData*> GetSceneLevelsData() const override;

protected:
    int MaxIndex() const { return NbLevels() - 1; }
};

class LevelSequenceByLoopAndHub : public LevelSequenceByLoop {
public:
    engine::Ref<LevelData> m_hubData;

    // Any negative index gives the hub.
    LevelData* GetLevel(int index) const override;
    std::vector<SceneLevelData*> GetSceneLevelsData() const override;
};

class LevelSequenceByLoopAndStep : public LevelSequence {
public:
    struct Step {
        std::vector<engine::Ref<LevelData>> m_levels;

        int LevelCount() const { return static_cast<int>(m_levels.size()); }
        LevelData* GetLevel(int index) const;
        // Entry index mod count of the levels shuffled with seed + index / count.
        LevelData* GetLevel(int index, int seed) const;
    };
    struct Loop {
        std::int32_t m_levelMin = 0;
        std::vector<Step> m_steps;

        int LevelMin() const { return m_levelMin; }
        int NumberOfStep() const { return static_cast<int>(m_steps.size()); }
        const Step* GetStep(int index) const;
        // The step at (index - LevelMin) mod NumberOfStep, asked with the unchanged index.
        LevelData* GetLevel(int index, int seed) const;
    };

    engine::Ref<LevelData> m_defaultlevel;
    std::int32_t m_seed = 0;
    std::vector<Loop> m_loops;  // ascending LevelMin

    LevelData* GetLevel(int index) const override;
    std::vector<SceneLevelData*> GetSceneLevelsData() const override;

    // The first element stays first; the rest are drawn with one value of a generator seeded
    // with seed. The input is not changed.
    template <class T>
    static std::vector<T> ShuffleOrdered(const std::vector<T>& list, int seed) {
        std::vector<T> work = list;
        std::vector<T> result;
        if (work.empty()) return result;
        const std::int32_t v = engine::SeededRandom(seed).Next();
        result.reserve(work.size());
        result.push_back(work.front());
        work.erase(work.begin());
        while (!work.empty()) {
            const auto at = static_cast<std::size_t>(v) % work.size();
            result.push_back(work[at]);
            work.erase(work.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return result;
    }

private:
    // Results already worked out; kept for the lifetime of the loaded asset.
    mutable std::map<int, engine::Ref<LevelData>> m_cachedLevels;
    mutable engine::Ref<LevelData> m_cachedLevel;
};

}  // namespace BrisvaneTools::LevelManager
