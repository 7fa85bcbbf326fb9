#pragma once
// The drag handle on every ally: pick the ally up from its slot with a finger, drag it over
// the board and drop it back, onto an empty slot, onto an equal ally (merge) or onto another
// ally (swap). Switched off for good when the match starts.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine
class Ally;
class MergerSlot;

class MergerDragObject : public engine::Behaviour {
public:
    static constexpr float SmoothTime = 0.05f;

    float minReleaseDistance = 1.0f;
    engine::Ref<engine::Collider> GameCollider;
    engine::Ref<engine::Collider> MergeCollider;
    engine::Ref<MergerSlot> CurrentSlot;

    void OnCreate() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerDrag(engine::PointerEventData& e) override { (void)e; }
    void OnPointerUp(engine::PointerEventData& e) override;

    void PickUp();
    void Release();
    void SetCurrentSlot(MergerSlot* slot);
    void Disable();
    engine::Vector3 MouseWorldPosition() const;

    // The ally is on its way into a slot (a move started by MergerSlot::AddPlayer).
    void BeginMove() { _moving = true; }
    void EndMove() { _moving = false; }
    bool IsMoving() const { return _moving; }
    bool IsPickedUp() const { return _pickedUp; }
    bool IsHandleEnabled() const { return _enabled; }
    MergerSlot* ClosestSlot() const;
    float ClosestDistance() const { return _closestDistance; }

protected:
    void OnUpdate() override;

private:
    void FollowPointer(float dt);

    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _velocity;
    engine::Ref<Ally> _Player;
    bool _enabled = true;
    bool _pickedUp = false;
    bool _moving = false;
    engine::Ref<MergerSlot> _lastSlot;
    engine::Ref<MergerSlot> _closestSlot;
    float _closestDistance = 999.0f;
};
