/*
 * Keeps an ordered list of transform pointers in which removing from the middle blanks a slot
 * instead of shifting the rest. Each transform carries its slot number, tried first on lookup
 * before a linear search. Compact closes the holes and renumbers the members; it has to run before
 * a slot can serve as an index in order.
 */
#include "engine/core/SiblingList.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
}

void SiblingList::SetSlot(Transform* t, std::size_t slot) {
    t->m_siblingSlot = static_cast<std::uint32_t>(slot);
}

std::size_t SiblingList::SlotOf(const Transform* t) const {
    const std::size_t hint = t->m_siblingSlot;
    // The hint counts only if this list really holds t there, so a stale number costs a search,
    // not a wrong answer.
    if (hint < m_items.size() && m_items[hint] == t) return hint;
    // A transform that never was a member, or one whose slot belongs to another list.
    auto it = std::find(m_items.begin(), m_items.end(), t);
    return it == m_items.end() ? kNoSlot : static_cast<std::size_t>(it - m_items.begin());
}

void SiblingList::Compact() const {
    std::size_t out = 0;
    for (Transform* t : m_items) {
        if (!t) continue;
        SetSlot(t, out);
        // out never passes the slot being read, so packing in place is safe.
        m_items[out++] = t;
    }
    m_items.resize(out);
    m_holes = 0;
}

void SiblingList::PushBack(Transform* t) {
    // With 10 slots, 6 holes trigger packing and 5 do not.
    if (m_holes > m_items.size() / 2) Compact();
    SetSlot(t, m_items.size());
    m_items.push_back(t);
}

void SiblingList::Remove(Transform* t) {
    const std::size_t slot = SlotOf(t);
    if (slot == kNoSlot) return;
    if (slot + 1 == m_items.size()) {
        m_items.pop_back();
        return;
    }
    // Blanking keeps the other members' slots valid.
    m_items[slot] = nullptr;
    ++m_holes;
}

void SiblingList::Insert(std::size_t index, Transform* t) {
    Compact();
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), t);
    // Members from index onward moved up by one, so their hints are rewritten.
    for (std::size_t i = index; i < m_items.size(); ++i) SetSlot(m_items[i], i);
}

int SiblingList::IndexOf(const Transform* t) const {
    Items();
    const std::size_t slot = SlotOf(t);
    return slot == kNoSlot ? -1 : static_cast<int>(slot);
}

void SiblingList::Replace(Transform* old, Transform* now) {
    const std::size_t slot = SlotOf(old);
    if (slot == kNoSlot) return;
    m_items[slot] = now;
    SetSlot(now, slot);
}

void SiblingList::Clear() {
    m_items.clear();
    m_holes = 0;
}

}  // namespace engine
