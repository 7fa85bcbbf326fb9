/*
 * Takes a level from the board phase to its single result. Init fills the lists and references
 * that the other methods read, so it comes before StartLevel, which sets the figures going. A goal
 * or a lost ball arrives through ReportResult, which passes the first result to the session.
 * StopLevel halts the figures and, after a victory, plays the confetti.
 */
#include "game/match/CustomLevel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/MergerDragObject.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/match/Ally.h"
#include "game/match/Ball.h"
#include "game/match/GameSession.h"
#include "game/match/Opponent.h"

void CustomLevel::GatherAllies() {
    // Players holds both sides, since Ally and Opponent derive from Player; StopLevel relies on
    // this to halt everyone with one loop.
    Players = engine::ToRefs(GetSceneObject()->GetComponentsInChildren<Player>(true));
    Allies = engine::ToRefs(GetSceneObject()->GetComponentsInChildren<Ally>(true));
}

void CustomLevel::Init() {
    engine::SceneObject& root = *GetSceneObject();
    Camera = MatchCamera::FindLevelCamera(root);
    if (Camera)
        MatchCamera::LookAt(Camera.Get(), GetTransform());
    else
        engine::LogError("CustomLevel '{}': no level camera among the level's children!", GetName());

    GatherAllies();
    Opponents = engine::ToRefs(root.GetComponentsInChildren<Opponent>(true));
    _gathered = true;

    engine::SceneObject* bench = Bench.Get();
    engine::Transform* benchParent = bench ? bench->GetTransform()->GetParent() : nullptr;
    if (!bench) engine::LogError("CustomLevel '{}': no bench; allies stay under the level root!", GetName());
    AlliesContainer = benchParent ? benchParent : GetTransform();

    _confettisFX.clear();
    if (engine::SceneObject* goal = Goal.Get()) {
        for (engine::ParticleSystem* fx : goal->GetComponentsInChildren<engine::ParticleSystem>(false))
            _confettisFX.emplace_back(fx);
    } else {
        engine::LogError("CustomLevel '{}': no goal; allies will not shoot and nobody can score!", GetName());
    }

    // Levels 1 to 4 have no bench, and neither does a run without a session, where the level
    // counts as 1. AlliesContainer is the bench's parent, so allies placed there stay visible.
    if (bench && Session::CurrentLevel() <= 4) bench->SetActive(false);
}

void CustomLevel::StartLevel() {
    MergerManager* board = MergerManager::Instance();
    // Loops over a copy, so a call to UpdateAlliesList from inside the loop cannot invalidate the
    // iteration.
    for (const engine::Ref<Ally>& ref : std::vector<engine::Ref<Ally>>(Allies)) {
        Ally* ally = ref.Get();
        if (!ally) continue;
        const MergerDragObject* drag = ally->DragObject.Get();
        // An ally left on the bench sits the match out, as its StartIA is not called. Without a
        // board or a drag handle an ally plays.
        if (board && drag && board->IsBenchSlot(drag->CurrentSlot.Get()))
            ally->StopDragBehavior();
        else
            ally->StartIA();
    }
    for (const engine::Ref<Opponent>& ref : Opponents)
        if (Opponent* o = ref.Get()) o->StartIA();
    if (board) board->HideSlots();
    Ball* ball = Ball::Instance();
    MatchCamera::LookAt(Camera.Get(), ball ? ball->GetTransform() : nullptr);
    _started = true;
    _decided = false;
}

void CustomLevel::StopLevel(bool victory) {
    _decided = true;
    MatchCamera::LookAt(Camera.Get(), nullptr);
    for (const engine::Ref<Player>& ref : Players)
        if (Player* p = ref.Get()) p->StopIA();
    if (!victory) return;
    for (const engine::Ref<engine::ParticleSystem>& ref : _confettisFX)
        if (engine::ParticleSystem* fx = ref.Get()) fx->Play();
}

bool CustomLevel::ReportResult(bool victory) {
    if (!IsMatchRunning()) return false;
    // Set before the session is told, so a result reported from within its handlers is already
    // refused.
    _decided = true;
    if (GameSession* session = GameSession::Current()) {
        if (victory)
            session->LevelComplete();
        else
            session->LevelFailed();
    } else {
        StopLevel(victory);
    }
    return true;
}

void CustomLevel::UpdateAlliesList() {
    // Before Init the request is dropped, as Init gathers the figures itself.
    if (_gathered) GatherAllies();
}
