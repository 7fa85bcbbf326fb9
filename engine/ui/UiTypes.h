#pragma once

namespace engine {

class TypeRegistry;

// Canvases, scalers, graphics, widgets, groups, layout and scroll views for scene files,
// templates and the console.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
