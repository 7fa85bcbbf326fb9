#pragma once
// Which collider pairs touch, step to step, as plain data.
//
// The world reports every touching pair found after a step; the tracker compares them with
// the pairs of the previous step and tells which began (trigger or collision enter) and which
// ended (trigger exit). Colliders are named by serial numbers that grow with each
// registration, so sorting by them gives the same callback order on every run.
#include <cstdint>
#include <vector>

namespace engine {

struct ColliderPair {
    std::uint32_t a = 0;  // the smaller serial
    std::uint32_t b = 0;
    bool trigger = false;

    static ColliderPair Make(std::uint32_t x, std::uint32_t y, bool trigger) {
        return x < y ? ColliderPair{x, y, trigger} : ColliderPair{y, x, trigger};
    }
    bool operator==(const ColliderPair&) const = default;
    bool operator<(const ColliderPair& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
};

class ContactTracker {
public:
    struct Changes {
        std::vector<ColliderPair> began;  // sorted
        std::vector<ColliderPair> ended;  // sorted
    };

    // Replaces the touching set with this step's pairs (any order, duplicates allowed).
    Changes Update(std::vector<ColliderPair> touching);
    // Forgets every pair of a collider that leaves the world and returns them.
    std::vector<ColliderPair> Remove(std::uint32_t serial);
    const std::vector<ColliderPair>& Touching() const { return m_touching; }
    void Clear() { m_touching.clear(); }

private:
    std::vector<ColliderPair> m_touching;  // sorted, unique
};

}  // namespace engine
