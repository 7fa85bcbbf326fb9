/*
 * Turns a level index into a descriptor by arithmetic on authored lists. The looping sequence
 * wraps over its tail, the hub variant adds negative indices, and the stepped one picks a loop,
 * then a step, then an entry of that step's shuffled levels. Equal seeds and data give equal
 * answers, and the stepped sequence remembers those it finds.
 */
#include "framework/levels/LevelSequence.h"

#include <cstdint>

#include "engine/log/Log.h"
#include "framework/levels/SceneLevelData.h"

namespace BrisvaneTools::LevelManager {

// The cast yields null for an empty reference as well as for a descriptor of another kind, so both
// are skipped.
void LevelSequence::AppendSceneLevel(std::vector<SceneLevelData*>& out, const engine::Ref<LevelData>& level) {
    if (auto* scene = dynamic_cast<SceneLevelData*>(level.Get())) out.push_back(scene);
}

LevelData* LevelSequenceByLoop::GetLevel(int index) const {
    const int n = NbLevels();
    const int r = m_resetIndex;
    if (index < 0) return nullptr;
    if (index < n) return m_levelsData[static_cast<std::size_t>(index)].Get();
    // Checked only once the index passes the list, so a bad reset index leaves the first pass
    // usable. It also rejects an empty list and keeps the divisor n - r at 1 or more.
    if (r < 0 || r >= n) {
        engine::LogError(
            "[LevelManager] {}: reset index {} is not within its {} levels; no level for index {}", GetName(),
            r, n, index);
        return nullptr;
    }
    // With 5 levels and reset index 2, index 7 gives 2 + 2 % 3 = 4 and index 8 gives 2 + 3 % 3 =
    // 2.
    return m_levelsData[static_cast<std::size_t>(r + (index - n) % (n - r))].Get();
}

std::vector<SceneLevelData*> LevelSequenceByLoop::GetSceneLevelsData() const {
    std::vector<SceneLevelData*> out;
    for (const auto& level : m_levelsData) AppendSceneLevel(out, level);
    return out;
}

LevelData* LevelSequenceByLoopAndHub::GetLevel(int index) const {
    return index < 0 ? m_hubData.Get() : LevelSequenceByLoop::GetLevel(index);
}

std::vector<SceneLevelData*> LevelSequenceByLoopAndHub::GetSceneLevelsData() const {
    std::vector<SceneLevelData*> out = LevelSequenceByLoop::GetSceneLevelsData();
    AppendSceneLevel(out, m_hubData);
    return out;
}

LevelData* LevelSequenceByLoopAndStep::Step::GetLevel(int index) const {
    if (index < 0 || index >= LevelCount()) return nullptr;
    return m_levels[static_cast<std::size_t>(index)].Get();
}

LevelData* LevelSequenceByLoopAndStep::Step::GetLevel(int index, int seed) const {
    const int c = LevelCount();
    if (index < 0) return nullptr;  // a loop authored below 0
    if (c == 0) {
        engine::LogError("[LevelManager] A step without levels: no level for index {}", index);
        return nullptr;
    }
    // Wraps like the 32-bit sum it is, without overflowing.
    const auto shuffleSeed =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(index / c));
    // With 4 levels and seed 10, index 9 uses shuffle seed 12 and entry 1. The pointer refers to
    // the descriptor, not into the temporary shuffled list.
    return ShuffleOrdered(m_levels, shuffleSeed)[static_cast<std::size_t>(index % c)].Get();
}

const LevelSequenceByLoopAndStep::Step* LevelSequenceByLoopAndStep::Loop::GetStep(int index) const {
    if (index < 0 || index >= NumberOfStep()) return nullptr;
    return &m_steps[static_cast<std::size_t>(index)];
}

LevelData* LevelSequenceByLoopAndStep::Loop::GetLevel(int index, int seed) const {
    const int n = NumberOfStep();
    if (n == 0) {
        engine::LogError("[LevelManager] The loop from level {} has no steps: no level for index {}",
                         m_levelMin, index);
        return nullptr;
    }
    // The index must not be below m_levelMin, or the negative remainder would become a huge
    // position; the sequence ensures this. From level 10 with 3 steps, index 14 uses step 1.
    return m_steps[static_cast<std::size_t>((index - m_levelMin) % n)].GetLevel(index, seed);
}

LevelData* LevelSequenceByLoopAndStep::GetLevel(int index) const {
    // Entries are not invalidated, so later changes to the seed or loops do not affect an index
    // already stored.
    if (auto it = m_cachedLevels.find(index); it != m_cachedLevels.end()) return it->second.Get();
    // Searching backwards finds the last loop that starts at or below the index, which relies on
    // ascending order: with loops from 0 and 10, index 12 uses the second.
    for (auto loop = m_loops.rbegin(); loop != m_loops.rend(); ++loop) {
        if (loop->LevelMin() > index) continue;
        LevelData* level = loop->GetLevel(index, m_seed);
        // Failures are not stored, so asking again repeats the lookup and its log line.
        if (level) m_cachedLevels[index] = level;
        m_cachedLevel = level;
        return level;
    }
    if (m_loops.empty()) return m_defaultlevel.Get();

    // Below the first loop: raised by whole cycles of its steps until it is covered.
    const Loop& first = m_loops.front();
    const int n = first.NumberOfStep();
    if (n == 0) {
        engine::LogError("[LevelManager] {}: the loop from level {} has no steps: no level for index {}",
                         GetName(), first.LevelMin(), index);
        return nullptr;
    }
    const std::int64_t gap = static_cast<std::int64_t>(first.LevelMin()) - index;
    // The gap is rounded up to whole cycles. From level 10 with 3 steps, index 2 has gap 8, is
    // raised by 9 to 11 and uses step 1. The 64-bit gap keeps the subtraction from overflowing.
    const auto raised = static_cast<int>(index + (gap + n - 1) / n * n);
    LevelData* level = first.GetLevel(raised, m_seed);
    if (level) m_cachedLevels.try_emplace(raised, level);
    m_cachedLevel = level;
    return level;
}

std::vector<SceneLevelData*> LevelSequenceByLoopAndStep::GetSceneLevelsData() const {
    std::vector<SceneLevelData*> out;
    for (const Loop& loop : m_loops)
        for (const Step& step : loop.m_steps)
            for (const auto& level : step.m_levels) AppendSceneLevel(out, level);
    return out;
}

}  // namespace BrisvaneTools::LevelManager
