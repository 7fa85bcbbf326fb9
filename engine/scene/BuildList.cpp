/*
 * Turns a JSON list of scene paths into an ordered list and looks scenes up in it by position,
 * exact path or bare file name. Load fills the list once; the lookups scan it from the front
 * without changing it. An entry that is not a string is stored as an empty path, and PathOf treats
 * that slot as having no scene.
 */
#include "engine/scene/BuildList.h"

#include "engine/assets/Assets.h"
#include "engine/io/File.h"
#include "engine/io/Json.h"
#include "engine/io/Paths.h"
#include "engine/log/Log.h"

namespace engine {

BuildList BuildList::Load(std::string_view path) {
    BuildList list;
    const auto text = ReadTextFile(Assets::FullPath(path));
    if (!text) {
        LogError("{}: no build list", path);
        return list;
    }
    std::string error;
    const auto doc = ParseJson(*text, &error);
    const Json* scenes = doc && doc->is_object() ? FindJson(*doc, "scenes") : nullptr;
    if (!scenes || !scenes->is_array()) {
        LogError("{}: expected {{\"scenes\": [...]}} ({})", path, doc ? "no scene list" : error);
        return list;
    }
    for (const Json& s : *scenes) {
        if (s.is_string()) {
            list.m_scenes.push_back(s.get<std::string>());
        } else {
            LogError("{}: entry {} of \"scenes\" is not a path; it keeps its index but cannot load", path,
                     list.m_scenes.size());
            // For ["a", 5, "b"] the blank keeps "b" at index 2; dropping the entry would shift it
            // to 1.
            list.m_scenes.emplace_back();
        }
    }
    return list;
}

std::optional<std::string> BuildList::PathOf(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= Count() || m_scenes[static_cast<std::size_t>(buildIndex)].empty())
        return std::nullopt;
    return m_scenes[static_cast<std::size_t>(buildIndex)];
}

int BuildList::IndexOfName(std::string_view name) const {
    // Without this an empty name could match a blank slot.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (Paths::FileNameWithoutExtension(m_scenes[i]) == name) return static_cast<int>(i);
    return -1;
}

int BuildList::IndexOf(std::string_view path) const {
    for (std::size_t i = 0; i < m_scenes.size(); ++i)
        if (m_scenes[i] == path) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
