/*
 * Runs the session's loop of loading, playing and finishing levels, and owns the working save
 * record behind it. Init clones and loads the record, LoadLevel asks the level manager for
 * _currentLevel, and either callback ends in ShowHeaderAndReveal. StartLevel begins the match,
 * LevelComplete or LevelFailed closes it, and LoadLevelWithTransition loads again behind the
 * cover. Level indices count from 0 while CurrentLevel counts from 1. The methods that change
 * coins, board data or the tutorial step save the record at once.
 */
#include "game/session/GameManager.h"

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Haptics.h"
#include "framework/debug/Pyxal.h"
#include "framework/levels/LevelManager.h"
#include "framework/menus/transitions/Transitioner.h"
#include "framework/save/ScriptableSaveData.h"
#include "game/board/MergerDragObject.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/menus/Currency.h"
#include "game/menus/MenuDefeat.h"
#include "game/menus/MenuInGame.h"
#include "game/menus/MenuStart.h"
#include "game/menus/MenuVictory.h"
#include "sdk/analytics/AnalyticsManager.h"

using BrisvaneTools::Core::Save::ScriptableSaveData;
using BrisvaneTools::LevelManager::LevelManager;
using BrisvaneTools::Menus::Transitions::Transitioner;

void GameManager::OnCreate() {
    Singleton::OnCreate();
    // Only the registered instance offers itself as the session, so a duplicate does not take
    // over.
    if (Registered() == this) GameSession::Register(this, *this);
}

void GameManager::OnDestroy() {
    GameSession::Unregister(this);
    // The clone made in Init belongs to this object, so it is released here; the authored asset is
    // not.
    if (ScriptableSaveData* record = _record.Get()) engine::Assets::Release(*record);
    _record.Reset();
    Singleton::OnDestroy();
}

void GameManager::OnStart() {
    BrisvaneTools::Pyxal::Pyxal::Subscribe(this);
    Init();
}

CustomLevel* GameManager::LoadedLevel() const {
    return _loadedLevel.Get();
}

int GameManager::CurrentLevel() const {
    const ScriptableSaveData* record = _record.Get();
    // The record's counter starts at 0 and the shown level at 1: a counter of 4 gives level 5.
    // Without a record it is level 1.
    return (record ? record->CurrentLevel : 0) + 1;
}

int GameManager::MergerTutoIndex() const {
    const ScriptableSaveData* record = _record.Get();
    return record ? record->mergerTutoIndex : 0;
}

std::string GameManager::MergerSaveData() const {
    const ScriptableSaveData* record = _record.Get();
    return record ? record->MergerSaveData : std::string();
}

int GameManager::Currency() const {
    const ScriptableSaveData* record = _record.Get();
    return record ? record->Currency : 0;
}

std::int32_t GameManager::CheckedLevelCounter(std::int32_t counter) {
    // A negative counter becomes 0 and one above MaxLevelCounter becomes that maximum, so -3 loads
    // level 1.
    const std::int32_t checked = std::clamp<std::int32_t>(counter, 0, MaxLevelCounter);
    if (checked != counter)
        engine::LogWarning("GameManager: the saved level counter {0} is out of range; level {1} loads!",
                           counter, checked + 1);
    return checked;
}

void GameManager::Init() {
    if (!_record) {
        const ScriptableSaveData* authored = _saveData.Get();
        if (authored) {
            // Progress is loaded into a copy, which leaves the authored asset as it was.
            _record = engine::Assets::Clone(*authored);
        } else {
            engine::LogError("GameManager: no save record is set; progress will not be kept!");
            _record = engine::Assets::Clone(ScriptableSaveData());
        }
    }
    ScriptableSaveData* record = _record.Get();
    // The game goes on without a record: the getters fall back to defaults and SaveRecord does
    // nothing.
    if (!record) {
        engine::LogError("GameManager: the save record could not be copied; level 1 loads unsaved!");
        _currentLevel = 0;
        LoadLevel();
        return;
    }
    record->Load();
    // The record gets the clamped counter as well, so the level label and the loaded level agree.
    record->CurrentLevel = CheckedLevelCounter(record->CurrentLevel);
    _currentLevel = record->CurrentLevel;
    _firstLaunch = true;
    if (Menus::Currency* currency = Menus::Currency::Instance()) {
        currency->Show();
        currency->UpdateDisplay(record->Currency);
    }
    LoadLevel();
}

void GameManager::LoadLevel() {
    LevelManager* levels = LevelManager::Instance();
    if (!levels) {
        engine::LogError("GameManager: no level manager in the scene; level index {0} cannot load!",
                         _currentLevel);
        OnLevelLoadFailed();
        return;
    }
    // If this object is gone when a callback runs, the Ref gives null and the callback does
    // nothing.
    const engine::Ref<GameManager> self(*this);
    levels->LoadLevel(
        _currentLevel, {}, {},
        [self] {
            if (GameManager* game = self.Get()) game->OnLevelLoaded();
        },
        true, true,
        [self] {
            if (GameManager* game = self.Get()) game->OnLevelLoadFailed();
        });
}

void GameManager::OnLevelLoaded() {
    _brisvaneLevel = BrisvaneSDK::Analytics().GetLevel(CurrentLevel());
    LevelManager* levels = LevelManager::Instance();
    _loadedLevel = levels ? levels->GetActiveLevel<CustomLevel>() : nullptr;
    if (!_loadedLevel) {
        engine::LogError("GameManager: the loaded level index {0} is no CustomLevel!", _currentLevel);
        OnLevelLoadFailed();
        return;
    }
    if (MergerManager* board = MergerManager::Instance()) board->Init();
    _loadedLevel->Init();
    // Comes after both set-ups, since it reads the level's allies and the slots they occupy.
    CheckPlayCondition();
    ScriptableSaveData* record = _record.Get();
    // While the counter is still 0, each load starts the tutorial over. The reset reaches the save
    // with the next SaveRecord.
    if (record && record->CurrentLevel == 0) record->mergerTutoIndex = 0;
    if (Menus::MenuStart* start = Menus::MenuStart::Instance()) start->Show();
    ShowHeaderAndReveal();
}

void GameManager::OnLevelLoadFailed() {
    // Whatever is loaded stays on screen: a cover that never opens would freeze the game.
    engine::LogError(
        "GameManager: level {0} (index {1}) did not load; the transition opens on what is there!",
        CurrentLevel(), _currentLevel);
    ShowHeaderAndReveal();
}

void GameManager::ShowHeaderAndReveal() {
    // The coin counter too: a transition that hides every menu as it closes takes it away.
    if (Menus::Currency* currency = Menus::Currency::Instance()) {
        currency->Show();
        currency->UpdateDisplay(Currency());
    }
    if (Menus::MenuInGame* header = Menus::MenuInGame::Instance()) {
        header->Show();
        header->SetLevel(CurrentLevel());
    }
    // The first load from Init runs without closing the transition, so there is nothing to open;
    // later loads close it first and need it opened here.
    if (!_firstLaunch) {
        if (Transitioner* transitioner = Transitioner::Instance()) transitioner->Open({});
    }
    _firstLaunch = false;
}

void GameManager::CheckPlayCondition() {
    CustomLevel* level = _loadedLevel.Get();
    // Levels 1 to 4 leave the Play button as it is. From level 5 it shows once at least one ally
    // stands off the bench; with no board manager no ally counts, so the button hides.
    if (!level || CurrentLevel() <= 4) return;
    const MergerManager* board = MergerManager::Instance();
    bool show = false;
    for (const engine::Ref<Ally>& ref : level->Allies) {
        const Ally* ally = ref.Get();
        const MergerDragObject* drag = ally ? ally->DragObject.Get() : nullptr;
        if (drag && board && !board->IsBenchSlot(drag->CurrentSlot.Get())) {
            show = true;
            break;
        }
    }
    if (Menus::MenuStart* start = Menus::MenuStart::Instance()) start->ShowPlayBtn(show);
}

void GameManager::StartLevel() {
    CustomLevel* level = _loadedLevel.Get();
    if (!level) {
        engine::LogError("GameManager: Play without a loaded level does nothing!");
        return;
    }
    if (Menus::MenuStart* start = Menus::MenuStart::Instance()) start->Hide();
    level->StartLevel();
    if (_brisvaneLevel) _brisvaneLevel->ProgressionStart();
}

void GameManager::LevelComplete() {
    if (Menus::MenuInGame* header = Menus::MenuInGame::Instance()) header->Hide();
    if (Menus::MenuVictory* victory = Menus::MenuVictory::Instance()) victory->Show();
    if (CustomLevel* level = _loadedLevel.Get()) level->StopLevel(true);
    // Advances before the save, so leaving on the victory screen keeps the win. At MaxLevelCounter
    // the index stays, and the same level loads again.
    _currentLevel = std::min(_currentLevel + 1, MaxLevelCounter);
    if (ScriptableSaveData* record = _record.Get()) record->CurrentLevel = _currentLevel;
    SaveRecord();
    Haptics(engine::HapticPreset::Success);
    // _brisvaneLevel was fetched when this level loaded, so it still stands for the finished level
    // although _currentLevel has moved on.
    if (_brisvaneLevel) _brisvaneLevel->ProgressionComplete();
}

// Leaves the counter and the record alone, so the next load brings the same level again.
void GameManager::LevelFailed() {
    if (Menus::MenuInGame* header = Menus::MenuInGame::Instance()) header->Hide();
    if (Menus::MenuDefeat* defeat = Menus::MenuDefeat::Instance()) defeat->Show();
    if (CustomLevel* level = _loadedLevel.Get()) level->StopLevel(false);
    if (_brisvaneLevel) _brisvaneLevel->ProgressionFailed();
}

void GameManager::LoadLevelWithTransition() {
    const engine::Ref<GameManager> self(*this);
    const auto load = [self] {
        if (GameManager* game = self.Get()) game->LoadLevel();
    };
    if (Transitioner* transitioner = Transitioner::Instance()) {
        // The load runs as the close callback, so the levels are swapped behind the cover.
        transitioner->Close(load);
    } else {
        engine::LogWarning("GameManager: no screen transitioner; the level loads uncovered!");
        load();
    }
}

void GameManager::AddCurrency(int currencyValue) {
    if (ScriptableSaveData* record = _record.Get()) record->Currency += currencyValue;
    SaveRecord();
    RefreshCurrencyDisplay();
}

// Does not check the balance: the caller must make sure the coins cover the amount, or the count
// drops below 0.
void GameManager::RemoveCurrency(int currencyValue) {
    if (ScriptableSaveData* record = _record.Get()) record->Currency -= currencyValue;
    SaveRecord();
    RefreshCurrencyDisplay();
}

void GameManager::SaveMerger(const std::string& saveData) {
    if (ScriptableSaveData* record = _record.Get()) record->MergerSaveData = saveData;
    SaveRecord();
}

void GameManager::IncrementMergerTutoIndex() {
    if (ScriptableSaveData* record = _record.Get()) ++record->mergerTutoIndex;
    SaveRecord();
}

void GameManager::Haptics(engine::HapticPreset preset) {
    engine::Haptics::Play(preset);
}

void GameManager::HideMergerTuto() {
    if (Menus::MenuStart* start = Menus::MenuStart::Instance()) start->HideMergerTuto();
}

void GameManager::SaveRecord() {
    if (ScriptableSaveData* record = _record.Get()) record->Save();
}

void GameManager::RefreshCurrencyDisplay() {
    if (Menus::Currency* currency = Menus::Currency::Instance()) currency->UpdateDisplay(Currency());
}
