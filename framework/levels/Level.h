#pragma once
// Scene roots of loaded levels. A Level sits on one object of the level, links back to the
// descriptor copy that loaded it, and switches the level's root objects on and off.
//   SceneLevel    the root of a level in its own scene (abstract; the game derives its own)
//   PrefabLevel   the root of a level copied from a template: switches its children
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/levels/LevelData.h"

namespace BrisvaneTools::LevelManager {

class Level : public engine::Behaviour {
public:
    engine::Ref<LevelDataAsset> levelData;  // run-time, set by the framework
    std::vector<engine::Ref<engine::SceneObject>> rootObjects;
    bool isActivated = false;  // run-time

    LevelDataAsset* LevelData() const { return levelData.Get(); }
    void SetLevelData(LevelDataAsset* data) { levelData = data; }
    const std::vector<engine::Ref<engine::SceneObject>>& RootObjects() const { return rootObjects; }
    void SetRootObjects(std::vector<engine::Ref<engine::SceneObject>> objects) {
        rootObjects = std::move(objects);
    }
    bool IsActivated() const { return isActivated; }

    // Sets every root object's active flag, in order, then IsActivated.
    virtual void SetActive(bool value);

protected:
    Level() = default;
};

class SceneLevel : public Level {
protected:
    SceneLevel() = default;
};

class PrefabLevel : public Level {
public:
    // With no root objects, first takes the direct children of its own object.
    void SetActive(bool value) override;
};

// For classes whose own member is named Level.
using LevelComponent = Level;

}  // namespace BrisvaneTools::LevelManager
