/*
 * Describes the session controller to the type registry: which fields can be set and which methods
 * can be called by name. RegisterSessionTypes passes Describe as a callback, and the registry
 * supplies the builder that the callback fills in.
 */
#include "game/session/SessionTypes.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "framework/debug/Pyxal.h"
#include "framework/save/ScriptableSaveData.h"
#include "game/config/GameData.h"
#include "game/session/GameManager.h"

namespace {

using Command = BrisvaneTools::Pyxal::Pyxal::Command;

// The strings are the lookup names, separate from the C++ identifiers, so a changed string no
// longer matches files that use the old one. Command marks four of the methods and carries their
// help text; StartLevel, LoadLevelWithTransition and RemoveCurrency are described without it.
void Describe(engine::TypeBuilder<GameManager>& t) {
    t.Name(GameManager::FullTypeName)
        .Base<engine::Behaviour>()
        .Field("GameData", &GameManager::GameData)
        .Field("TutoHand", &GameManager::TutoHand)
        .Field("_saveData", &GameManager::_saveData, {.isPublic = false})
        .Method("StartLevel", &GameManager::StartLevel)
        .Method("LoadLevelWithTransition", &GameManager::LoadLevelWithTransition)
        .Method("AddCurrency", &GameManager::AddCurrency,
                {.params = {{"currencyValue", 100}}, .attributes = {Command("Adds coins (saved at once)")}})
        .Method("RemoveCurrency", &GameManager::RemoveCurrency, {.params = {{"currencyValue", 100}}})
        .Method("IncrementMergerTutoIndex", &GameManager::IncrementMergerTutoIndex,
                {.attributes = {Command("Skips the current tutorial step")}})
        .Method("LevelComplete", &GameManager::LevelComplete, {.attributes = {Command("Wins the level")}})
        .Method("LevelFailed", &GameManager::LevelFailed, {.attributes = {Command("Loses the level")}});
}

}  // namespace

void RegisterSessionTypes(engine::TypeRegistry& registry) {
    registry.Register<GameManager>(Describe);
}
