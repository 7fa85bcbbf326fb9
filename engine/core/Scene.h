#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SiblingList.h"

namespace engine {

class SceneObject;
class Transform;

// An unlisted scene is left out of the runtime's scene lists, scene lookups and component
// searches: half-loaded scenes and the holder of templates live in one.
enum class SceneListing { Listed, Unlisted };

// A set of root objects in order. Scenes are made and unloaded by the Runtime; file loading
// lives with the scene manager above the core.
class Scene final : public Object {
public:
    Scene(std::string name, int buildIndex);

    int GetBuildIndex() const { return m_buildIndex; }
    void SetBuildIndex(int index) { m_buildIndex = index; }
    const std::string& GetPath() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }
    bool IsLoaded() const { return m_loaded; }
    // The scene that holds objects kept across scene changes; never unloaded.
    bool IsPersistent() const { return m_persistent; }
    bool IsListed() const { return m_listed; }

    // A snapshot of the root objects in order.
    std::vector<SceneObject*> GetRootObjects() const;
    std::size_t GetRootCount() const { return m_roots.Size(); }

private:
    friend class Runtime;
    friend class Transform;
    friend class SceneObject;

    SiblingList m_roots;
    std::string m_path;
    int m_buildIndex = -1;
    bool m_loaded = true;
    bool m_persistent = false;
    bool m_listed = true;
};

}  // namespace engine
