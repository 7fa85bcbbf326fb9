/*
 * Keeps one process-wide table of 32 layer names and turns names into indices and masks by a
 * linear search of it.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/log/Log.h"

namespace engine {

namespace {
std::array<std::string, Layers::Count>& LayerNames() {
    // Built on the first call, so static initialisers elsewhere can already look names up.
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[Layers::Default] = "Default";
        n[Layers::UI] = "UI";
        n[Layers::Goal] = "Goal";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match layer 1.
    if (name.empty()) return -1;
    const auto& names = LayerNames();
    for (int i = 0; i < Layers::Count; ++i) {
        // When two layers share a name, the lower index wins.
        if (names[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Layers::Count) return {};
    return LayerNames()[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // Of would wrap -1 to layer 31, so unknown names must be skipped first.
        if (layer >= 0) mask = mask | Of(layer);
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= Layers::Count) {
        LogError("LayerMask::SetLayerName: layer {} is outside 0..31", layer);
        return;
    }
    LayerNames()[static_cast<std::size_t>(layer)] = std::string(name);
}

}  // namespace engine
