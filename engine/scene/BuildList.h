#pragma once
// The build list: assets/build.json, {"scenes": ["scenes/Main.json", ...]}; a scene's
// build index is its position in the list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BuildList {
public:
    // Reads the list from `path` under the assets folder; an empty list (and one log
    // line) when the file is missing or broken.
    static BuildList Load(std::string_view path = "build.json");

    const std::vector<std::string>& Scenes() const { return m_scenes; }
    int Count() const { return static_cast<int>(m_scenes.size()); }
    // The scene file of a build index, or nothing when out of range.
    std::optional<std::string> PathOf(int buildIndex) const;
    // The build index of a scene file, or -1.
    int IndexOf(std::string_view path) const;
    // The build index of the first scene whose file name without extension is `name`, or -1.
    int IndexOfName(std::string_view name) const;

private:
    std::vector<std::string> m_scenes;
};

}  // namespace engine
