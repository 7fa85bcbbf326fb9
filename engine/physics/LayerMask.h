#pragma once
// Scene layers (0..31) by name, and bit masks over them.
//
// The names are a process-wide project setting: 0 "Default", 5 "UI" (the user-interface
// layer by convention) and 8 "Goal" are set from the start; others can be named with
// SetLayerName. Lookups by an unknown name give -1 (NameToLayer) or no bit (GetMask).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

namespace Layers {
inline constexpr int Count = 32;
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Goal = 8;
}  // namespace Layers

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // The mask of one layer; the layer is taken modulo 32.
    static constexpr LayerMask Of(int layer) { return LayerMask(1u << (static_cast<unsigned>(layer) & 31u)); }

    // The bits as a signed 32-bit number (data files and the console hold it so).
    constexpr std::int32_t GetBits() const { return static_cast<std::int32_t>(value); }
    constexpr void SetBits(std::int32_t bits) { value = static_cast<std::uint32_t>(bits); }

    constexpr bool Contains(int layer) const {
        return (value & (1u << (static_cast<unsigned>(layer) & 31u))) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;

    // Index of the layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // Name of a layer, empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Bits of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names (or renames, or with an empty name clears) a layer; out-of-range indices are
    // refused with a log line.
    static void SetLayerName(int layer, std::string_view name);
};

}  // namespace engine
