/*
 * Keeps the one registered session as a plain pointer beside a reference to its owner, and lets
 * callers ask it for things without checking that it exists.
 */
#include "game/match/GameSession.h"

namespace {
GameSession* g_session = nullptr;
engine::Ref<engine::Object> g_owner;
}  // namespace

GameSession* GameSession::Current() {
    // The owner is tested as well, because the plain pointer cannot tell that the session has
    // gone.
    return g_session && g_owner ? g_session : nullptr;
}

void GameSession::Register(GameSession* session, const engine::Object& owner) {
    g_session = session;
    g_owner = engine::Ref<engine::Object>(const_cast<engine::Object&>(owner));
}

void GameSession::Unregister(const GameSession* session) {
    // A session that unregisters late must not remove the one that replaced it.
    if (g_session != session) return;
    g_session = nullptr;
    g_owner.Reset();
}

namespace Session {

GameData* Data() {
    GameSession* s = GameSession::Current();
    return s ? s->GetGameData() : nullptr;
}

int CurrentLevel() {
    GameSession* s = GameSession::Current();
    return s ? s->CurrentLevel() : 1;
}

CustomLevel* Level() {
    GameSession* s = GameSession::Current();
    return s ? s->LoadedLevel() : nullptr;
}

void Haptics(engine::HapticPreset preset) {
    if (GameSession* s = GameSession::Current()) s->Haptics(preset);
}

}  // namespace Session
