/*
 * Finds the alternative sequences through the level manager and caches them; a failed lookup
 * stores nullptr, so the next call tries again.
 */
#include "framework/levels/ABTestSequences.h"

#include "framework/levels/LevelManager.h"

namespace BrisvaneTools::LevelManager {

ABTestSequences* ABTestSequences::Instance() {
    if (ABTestSequences* cached = s_instance.Get()) return cached;
    LevelManager* manager = LevelManager::Instance();
    s_instance = manager ? manager->GetComponent<ABTestSequences>() : nullptr;
    return s_instance.Get();
}

}  // namespace BrisvaneTools::LevelManager
