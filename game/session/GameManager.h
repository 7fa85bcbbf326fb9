#pragma once
// The game's session controller: owns the save record and the configuration, loads the level
// of the saved level counter, shows the start menu and the level header, starts the match,
// handles victory and defeat, and reloads behind the screen transitioner. Every change of
// coins, of the board or of the tutorial step goes through it and is saved at once.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/singletons/Singleton.h"
#include "framework/save/ScriptableSaveData.h"
#include "game/config/GameData.h"
#include "game/match/GameSession.h"

namespace engine {
class Transform;
}
namespace BrisvaneSDK {
class ILevel;
}
class GameManager : public BrisvaneTools::Core::DesignPatterns::Singleton<GameManager>, public GameSession {
public:
    static constexpr const char* FullTypeName = "GameManager";
    // The highest saved level counter taken as it is; beyond it a file is damaged or crafted
    // (the level number shown would overflow long before anyone plays that far).
    static constexpr std::int32_t MaxLevelCounter = 99998;

    engine::Ref<::GameData> GameData;
    engine::Ref<engine::Transform> TutoHand;
    // The authored record; the session works on a private copy of it.
    engine::Ref<BrisvaneTools::Core::Save::ScriptableSaveData> _saveData;

    // GameSession
    ::GameData* GetGameData() const override { return GameData.Get(); }
    int CurrentLevel() const override;
    int MergerTutoIndex() const override;
    std::string MergerSaveData() const override;
    CustomLevel* LoadedLevel() const override;
    void SaveMerger(const std::string& saveData) override;
    void CheckPlayCondition() override;
    void LevelComplete() override;
    void LevelFailed() override;
    void Haptics(engine::HapticPreset preset) override;
    void HideMergerTuto() override;

    int Currency() const;
    // The record the session works on (nullptr before Init).
    BrisvaneTools::Core::Save::ScriptableSaveData* Record() const { return _record.Get(); }
    bool IsFirstLaunch() const { return _firstLaunch; }

    void Init();
    void LoadLevel();
    void StartLevel();
    void LoadLevelWithTransition();
    void AddCurrency(int currencyValue);
    void RemoveCurrency(int currencyValue);
    void IncrementMergerTutoIndex();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    void OnLevelLoadFailed();
    // The level header, and the new level revealed unless this is the first load.
    void ShowHeaderAndReveal();
    void SaveRecord();
    void RefreshCurrencyDisplay();
    static std::int32_t CheckedLevelCounter(std::int32_t counter);

    engine::Ref<CustomLevel> _loadedLevel;
    engine::Ref<BrisvaneTools::Core::Save::ScriptableSaveData> _record;
    std::int32_t _currentLevel = 0;
    bool _firstLaunch = true;
    std::shared_ptr<BrisvaneSDK::ILevel> _brisvaneLevel;
};
