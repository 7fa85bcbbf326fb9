#pragma once
// Template files (assets/templates/*.json): detached hierarchies that are copied with
// Instantiate. A loaded template lives, inert, under an inactive holder object in an
// unlisted scene: its creation steps never run, frame callbacks never reach it and
// component searches never find it.
//
// Template file: {"root": <object>} in the scene file's object format.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/SceneObject.h"

namespace engine {

class Templates {
public:
    // The root of the template at `path` under the assets folder, loaded on first use;
    // nullptr (one log line) when it cannot be loaded.
    // With `error`, a failure is described there instead of logged.
    static SceneObject* Load(std::string_view path, std::string* error = nullptr);
    // The root of a loaded template, or of the template that `o` (an object or
    // component) belongs to: its path.
    static std::optional<std::string> PathOf(const Object& o);
    static bool IsTemplate(const SceneObject& o) { return PathOf(o).has_value(); }
    // The template file's local ids, once loaded.
    static const std::unordered_map<std::int64_t, Ref<Object>>* Ids(std::string_view path);
    static void UnloadAll();
};

// The "template" reference kind of data files ({"template": "templates/Ally.json"}).
void RegisterSceneTypes(class TypeRegistry& registry);

}  // namespace engine
