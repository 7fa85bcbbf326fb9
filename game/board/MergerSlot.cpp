/*
 * Keeps one slot's occupancy and brings arriving allies into it. AddPlayer claims the slot at
 * once, while OnMoveTweenComplete finishes the arrival, either directly or when the move ends.
 * CanMerge is only meaningful during a drag, between UpdateMergeAvailability and
 * ResetMergeAvailability.
 */
#include "game/board/MergerSlot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/board/MergerDragObject.h"
#include "game/match/Ally.h"
#include "game/match/CustomLevel.h"
#include "game/match/GameSession.h"

void MergerSlot::OnCreate() {
    _renderer = GetSceneObject()->GetComponentInChildren<engine::MeshRenderer>(true);
}

void MergerSlot::UpdateMergeAvailability(const Ally& player) {
    const Ally* occupant = CurrentPlayer.Get();
    // An empty slot keeps its CanMerge value, since there is nobody to merge with.
    if (!occupant) return;
    // Allies at the top level stay apart: merging them would lose one.
    CanMerge = occupant->Stats == player.Stats && occupant->Level == player.Level &&
               occupant->Level < Ally::MaxLevel;
}

void MergerSlot::ResetMergeAvailability() {
    if (CurrentPlayer) CanMerge = false;
}

void MergerSlot::AddPlayer(Ally& player, bool instant) {
    // Claimed before the move starts, so a search for a free slot cannot hand it out while the
    // ally is still travelling.
    Available = false;
    CurrentPlayer = player;
    if (instant) {
        OnMoveTweenComplete(player);
        return;
    }
    // Until EndMove is called on arrival, MergerManager::CanPickUp refuses this ally.
    if (MergerDragObject* drag = player.DragObject.Get()) drag->BeginMove();
    engine::Ref<MergerSlot> self(this);
    engine::Ref<Ally> arriving(player);
    engine::Tweens::Move(*player.GetTransform(), GetTransform()->GetPosition(), MoveSeconds)
        .OnComplete([self, arriving] {
            MergerSlot* slot = self.Get();
            Ally* ally = arriving.Get();
            if (slot && ally) slot->OnMoveTweenComplete(*ally);
        });
}

void MergerSlot::OnMoveTweenComplete(Ally& player) {
    if (MergerDragObject* drag = player.DragObject.Get()) {
        drag->SetCurrentSlot(this);
        drag->EndMove();
    }
    engine::Transform* t = player.GetTransform();
    // The local position and scale are set after the parent, because they are relative to it: zero
    // and one put the ally exactly on the slot.
    t->SetParent(GetTransform(), false);
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalScale(engine::Vector3::One());
    if (CustomLevel* level = Session::Level()) level->UpdateAlliesList();
    if (GameSession* session = GameSession::Current()) session->CheckPlayCondition();
}

void MergerSlot::RemovePlayer() {
    CurrentPlayer.Reset();
    Available = true;
}

void MergerSlot::Hover(bool hovered) {
    // Only a change of state reaches the effect, so hovering again does not replay it.
    if (_hovered == hovered) return;
    _hovered = hovered;
    engine::ParticleSystem* fx = HoveredFX.Get();
    if (!fx) return;
    if (hovered)
        fx->Play();
    else
        fx->Stop();
}
