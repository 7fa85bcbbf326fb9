#pragma once
// Counters that move on with changes to the scenes, so caches (the user interface's
// layout, draw list and component lookups) can tell that nothing changed and skip work.
//   Any()        every transform change, (de)activation, enabling, component added or gone
//   Structure()  components added or gone only
#include <cstdint>

namespace engine::ChangeEpoch {

namespace detail {
inline std::uint64_t any = 1;
inline std::uint64_t structure = 1;
}  // namespace detail

inline std::uint64_t Any() {
    return detail::any;
}
inline std::uint64_t Structure() {
    return detail::structure;
}
inline void Changed() {
    ++detail::any;
}
inline void StructureChanged() {
    ++detail::structure;
    ++detail::any;
}

}  // namespace engine::ChangeEpoch
