/*
 * Supplies the descriptor's name clean-up, its link to the loaded level, and callback calls that
 * skip empty functions.
 */
#include "framework/levels/LevelData.h"

#include <string_view>

#include "engine/log/GameCode.h"
#include "framework/levels/Level.h"

namespace BrisvaneTools::LevelManager {

std::string RemoveCloneSuffix(std::string name) {
    constexpr std::string_view clone = "(Clone)";
    // The search resumes where the text was cut, so repeated suffixes go too: "Cave(Clone)(Clone)"
    // becomes "Cave".
    for (auto at = name.find(clone); at != std::string::npos; at = name.find(clone, at))
        name.erase(at, clone.size());
    return name;
}

Level* LevelData::Level() const {
    return m_level.Get();
}

void LevelData::SetLevel(::BrisvaneTools::LevelManager::Level* level) {
    m_level = level;
}

void LevelData::Notify(const LoadCallback& callback, const char* what) {
    if (callback) engine::CallGameCode(what, callback);
}

void LevelData::Notify(const UnloadCallback& callback, const std::string& id) {
    if (callback) engine::CallGameCode("level unload callback", [&] { callback(id); });
}

}  // namespace BrisvaneTools::LevelManager
