/*
 * Waits, update by update, until the game, the board and a loaded level all exist, then prints the
 * session line, flushes it and disables itself.
 */
#include "app/LaunchReport.h"

#include "game/board/MergerManager.h"
#include "game/match/CustomLevel.h"
#include "game/session/GameManager.h"

void LaunchReport::OnUpdate() {
    GameManager* game = GameManager::Registered();
    MergerManager* board = MergerManager::Registered();
    if (!game || !board || !game->LoadedLevel()) return;
    std::fprintf(out, "session: level %d, coins %d, board \"%s\"\n", game->CurrentLevel(), game->Currency(),
                 board->BuildSaveString().c_str());
    std::fflush(out);
    SetEnabled(false);
}
