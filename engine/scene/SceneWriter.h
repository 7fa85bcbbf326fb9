#pragma once
// Writes live hierarchies in the scene file format (tools that generate scenes and
// templates, and round-trip checks). Template instances are written out in full.
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/io/Json.h"

namespace engine {

// {"objects": [...]} with every object, transform and component given a local id in
// depth-first order; references inside the written objects use them, others use the
// registered reference kinds (assets, templates) or become null.
Json WriteScene(const std::vector<SceneObject*>& roots);
// {"root": ...} for one hierarchy.
Json WriteTemplate(const SceneObject& root);

}  // namespace engine
