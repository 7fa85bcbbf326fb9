#pragma once
// A level copied from a template into the current scene, under the level manager's prefabs
// parent. Loading and unloading complete within the call; progress is never reported.
#include "engine/core/Ref.h"
#include "framework/levels/Level.h"
#include "framework/levels/LevelData.h"

namespace BrisvaneTools::LevelManager {

class PrefabLevelData : public LevelData {
public:
    engine::Ref<PrefabLevel> m_levelRef;

protected:
    void Load(ProgressCallback onProgressLoad, LoadCallback onFinishLoad, bool autoActive,
              LoadCallback onFailLoad) override;
    void Unload(UnloadCallback onFinishUnload) override;
};

}  // namespace BrisvaneTools::LevelManager
