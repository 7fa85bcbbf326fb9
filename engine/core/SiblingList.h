#pragma once

// The ordered children of a transform, or the roots of a scene.
//
// Removal leaves a hole and each transform remembers its slot, so taking many siblings away
// one by one (destroying or re-parenting a crowd) costs O(1) each; holes are closed when the
// list is next read in order, or when they outnumber the members.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class SiblingList {
public:
    // The members in order, without holes.
    const std::vector<Transform*>& Items() const {
        if (m_holes) Compact();
        return m_items;
    }
    std::vector<Transform*>::const_iterator begin() const { return Items().begin(); }
    std::vector<Transform*>::const_iterator end() const { return Items().end(); }
    std::size_t Size() const { return m_items.size() - m_holes; }
    bool Empty() const { return Size() == 0; }

    void PushBack(Transform* t);
    // Does nothing for a transform that is not a member.
    void Remove(Transform* t);
    // Inserts before the member at `index` (0..Size()).
    void Insert(std::size_t index, Transform* t);
    // The member's index in order, or -1.
    int IndexOf(const Transform* t) const;
    void Replace(Transform* old, Transform* now);
    void Clear();

private:
    void Compact() const;
    std::size_t SlotOf(const Transform* t) const;
    static void SetSlot(Transform* t, std::size_t slot);

    mutable std::vector<Transform*> m_items;
    mutable std::size_t m_holes = 0;
};

}  // namespace engine
