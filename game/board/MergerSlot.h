#pragma once
// One place of the merge board, on the pitch or under the level's bench. It holds at most one
// ally, knows whether the ally being dragged could merge with its occupant, glows while
// hovered and moves arriving allies into place.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
}  // namespace engine
class Ally;

class MergerSlot : public engine::Behaviour {
public:
    static constexpr float MoveSeconds = 0.1f;

    engine::Ref<engine::ParticleSystem> HoveredFX;
    bool Available = true;
    bool CanMerge = false;
    engine::Ref<Ally> CurrentPlayer;

    void OnCreate() override;

    void UpdateAvailability(bool available) { Available = available; }
    void UpdateMergeAvailability(const Ally& player);
    void ResetMergeAvailability();
    // Occupied at once; the ally arrives at once (instant) or after a short move.
    void AddPlayer(Ally& player, bool instant);
    void OnMoveTweenComplete(Ally& player);
    void RemovePlayer();
    void Hover(bool hovered);
    bool IsHovered() const { return _hovered; }

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    bool _hovered = false;
};
