/*
 * Lets the player drag an ally between board slots. Pointer down takes it out of its slot, each
 * update eases it towards the pointer and notes the nearest slot, and pointer up decides whether
 * it goes back, moves, merges or swaps. The nearest slot and its distance are the state handed
 * from FollowPointer to Release, and the board is told of each pick-up, hover and outcome.
 */
#include "game/board/MergerDragObject.h"

#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/extensions/Utils.h"
#include "game/board/MergerManager.h"
#include "game/board/MergerSlot.h"
#include "game/match/Ally.h"
#include "game/match/GameSession.h"
#include "game/match/MatchCamera.h"

using BrisvaneTools::Core::Extensions::Utils::DistanceXZ;

// Starts in board mode, with the merge collider on and the game collider off; Disable turns this
// round. Either collider may be unset.
void MergerDragObject::OnCreate() {
    _transform = GetTransform();
    _Player = GetComponent<Ally>();
    _enabled = true;
    if (GameCollider) GameCollider->SetEnabled(false);
    if (MergeCollider) MergeCollider->SetEnabled(true);
}

MergerSlot* MergerDragObject::ClosestSlot() const {
    return _closestSlot.Get();
}

void MergerDragObject::OnPointerDown(engine::PointerEventData& e) {
    (void)e;
    if (_enabled) PickUp();
}

void MergerDragObject::OnPointerUp(engine::PointerEventData& e) {
    (void)e;
    // PickUp can refuse, so a pointer up counts only if the ally was really lifted.
    if (_pickedUp && _enabled) Release();
}

void MergerDragObject::PickUp() {
    Ally* ally = _Player.Get();
    MergerManager* board = MergerManager::Instance();
    // An ally still moving into a slot, one merging away, or a second one while another is
    // in the air would leave the board holding the wrong ally: not now.
    if (!ally || !board || !board->CanPickUp(*ally)) return;
    _pickedUp = true;
    _velocity = engine::Vector3::Zero();
    _closestSlot.Reset();
    // Stands for "no slot found yet". If the pointer is released before the first update, the
    // nearest slot is still null and Release sends the ally back.
    _closestDistance = 999.0f;
    ally->RaiseGFXPos();
    // Kept for Release, which must still know where the drag began after the ally has entered a
    // new slot.
    _lastSlot = CurrentSlot;
    if (MergerSlot* slot = CurrentSlot.Get()) slot->RemovePlayer();
    board->OnDragObjectPickedUp(*ally);
}

engine::Vector3 MergerDragObject::MouseWorldPosition() const {
    const engine::Vector3 here = GetTransform()->GetPosition();
    const engine::Camera* camera = MatchCamera::Rendering();
    if (!camera) return here;
    const engine::EventSystem* events = engine::EventSystem::Current();
    const engine::Vector2 pointer = events ? events->GetEventData().position : engine::Input::MousePosition();
    // A pointer position has no depth, so the object's own distance from the camera is used to
    // turn it into a world point.
    const float depth = camera->WorldToScreenPoint(here).z;
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void MergerDragObject::OnUpdate() {
    if (_pickedUp) FollowPointer(engine::Time::DeltaTime());
}

void MergerDragObject::FollowPointer(float dt) {
    MergerManager* board = MergerManager::Instance();
    engine::Transform* t = GetTransform();
    engine::Vector3 target = MouseWorldPosition();
    // The target lies at height 0; slot distances are measured in X and Z only.
    target.y = 0.0f;
    // SmoothDamp keeps its speed in _velocity from frame to frame, which is why PickUp zeroes it:
    // an earlier drag must not push this one.
    t->SetPosition(engine::Vector3::SmoothDamp(t->GetPosition(), target, _velocity, SmoothTime, dt,
                                               engine::Mathf::Infinity));
    if (!board) return;
    // Starts afresh each frame, since the object has moved and an old minimum would hide slots
    // that are now nearest. On a tie the earlier slot in the list wins.
    _closestDistance = 999.0f;
    const engine::Vector3 here = t->GetPosition();
    for (const engine::Ref<MergerSlot>& ref : board->Slots) {
        MergerSlot* slot = ref.Get();
        if (!slot) continue;
        if (const float d = DistanceXZ(here, slot->GetTransform()->GetPosition()); d < _closestDistance) {
            _closestDistance = d;
            _closestSlot = slot;
        }
    }
    // The same limit as in Release, with the exact distance still counting as close enough.
    if (_closestDistance <= minReleaseDistance && _closestSlot)
        board->SlotHovered(_closestSlot.Get());
    else
        board->CancelAllHovers();
}

void MergerDragObject::Release() {
    Ally* ally = _Player.Get();
    MergerManager* board = MergerManager::Instance();
    _pickedUp = false;
    if (!ally) return;
    ally->ResetGFXPos();

    MergerSlot* closest = _closestSlot.Get();
    MergerSlot* own = CurrentSlot.Get();
    // Bench slots turn allies away up to and including level 4 and open at level 5.
    const bool onLockedBench = Session::CurrentLevel() <= 4 && board && board->IsBenchSlot(closest);
    if (!closest || _closestDistance > minReleaseDistance || closest == own || onLockedBench) {
        if (own)
            own->AddPlayer(*ally, false);
        else
            engine::LogError("MergerDragObject '{}': released with no slot to go back to!", GetName());
    } else if (closest->Available) {
        closest->AddPlayer(*ally, false);
        GameSession* session = GameSession::Current();
        // Compares with the slot noted at pick-up, because AddPlayer has already run. Dropping the
        // ally where it started does not end the tutorial step.
        if (session && session->CurrentLevel() == 1 && session->MergerTutoIndex() == 0 &&
            _lastSlot.Get() != closest)
            session->HideMergerTuto();
    } else if (closest->CanMerge && closest->CurrentPlayer) {
        // A merge leaves here, so OnDragObjectReleased is not called for it; the next PickUp
        // clears the nearest slot.
        if (board) board->OnDragObjectMerged(*ally, *closest->CurrentPlayer);
        return;
    } else if (Ally* other = closest->CurrentPlayer.Get(); other && board) {
        // The slot is taken and cannot merge, so the two allies trade places through the board.
        board->OnDragObjectExchanged(*ally, *other);
    } else if (own) {
        own->AddPlayer(*ally, false);
    }
    _closestSlot.Reset();
    if (board) board->OnDragObjectReleased();
}

// Ends board mode: pointer events are ignored from here on, and the colliders swap roles.
void MergerDragObject::Disable() {
    _enabled = false;
    if (GameCollider) GameCollider->SetEnabled(true);
    if (MergeCollider) MergeCollider->SetEnabled(false);
}

void MergerDragObject::SetCurrentSlot(MergerSlot* slot) {
    CurrentSlot = slot;
}
