#pragma once
// What the board and the match ask of the game's session controller: the configuration,
// the level number, saving the board, the play condition, the loaded level, results and
// haptics. The session registers itself while it lives; tests register a small stand-in,
// so the board and the match run without the whole session.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/platform/Haptics.h"

class GameData;
class CustomLevel;

class GameSession {
public:
    virtual ~GameSession() = default;

    virtual GameData* GetGameData() const = 0;
    // The level number the user sees (the save record's counter + 1).
    virtual int CurrentLevel() const = 0;
    virtual int MergerTutoIndex() const = 0;
    // The board save string of the save record.
    virtual std::string MergerSaveData() const = 0;
    virtual CustomLevel* LoadedLevel() const = 0;

    // Stores the board save string and saves the record.
    virtual void SaveMerger(const std::string& saveData) = 0;
    virtual void CheckPlayCondition() = 0;
    virtual void LevelComplete() = 0;
    virtual void LevelFailed() = 0;
    virtual void Haptics(engine::HapticPreset preset) = 0;
    // The start menu's merge tutorial step is done (MenuStart.HideMergerTuto).
    virtual void HideMergerTuto() = 0;

    // The registered session, or nullptr (none registered, or its owner is gone).
    static GameSession* Current();
    // `owner` is the session's scene component: the registration lapses with it.
    static void Register(GameSession* session, const engine::Object& owner);
    // Clears the registration when it is `session`.
    static void Unregister(const GameSession* session);
};

// Shorthands that tolerate a missing session: level 1, no data, nothing happens.
namespace Session {
GameData* Data();
int CurrentLevel();
CustomLevel* Level();
void Haptics(engine::HapticPreset preset);
}  // namespace Session
