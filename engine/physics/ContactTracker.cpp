/*
 * Keeps the sorted set of touching pairs from the last step and reports what changed against it.
 * Both set differences need sorted ranges without duplicates, so that order is kept by each method
 * here.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <iterator>

namespace engine {

ContactTracker::Changes ContactTracker::Update(std::vector<ColliderPair> touching) {
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    Changes changes;
    std::set_difference(touching.begin(), touching.end(), m_touching.begin(), m_touching.end(),
                        std::back_inserter(changes.began));
    std::set_difference(m_touching.begin(), m_touching.end(), touching.begin(), touching.end(),
                        std::back_inserter(changes.ended));
    // With 1-2 and 1-3 before and 1-3 and 2-3 now, 2-3 began and 1-2 ended.
    m_touching = std::move(touching);
    return changes;
}

std::vector<ColliderPair> ContactTracker::Remove(std::uint32_t serial) {
    std::vector<ColliderPair> removed;
    // Stable, so the pairs that stay are still sorted for the next Update.
    auto keep = std::stable_partition(m_touching.begin(), m_touching.end(),
                                      [&](const ColliderPair& p) { return p.a != serial && p.b != serial; });
    removed.assign(keep, m_touching.end());
    m_touching.erase(keep, m_touching.end());
    return removed;
}

}  // namespace engine
