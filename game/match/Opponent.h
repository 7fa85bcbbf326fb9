#pragma once
// A figure of the computer's side. In the match it chases the ball when the ball is near and
// otherwise marks the nearest ally; reaching the ball loses the match for the user.
#include "game/match/Player.h"

class Opponent : public Player {
public:
    // An opponent marking an ally stops this far from it.
    static constexpr float MarkingDistance = 0.75f;
    // How hard an opponent knocks the ball away when it takes it.
    static constexpr float KnockForce = 20.0f;

    void Init() override;
    void FetchBall() override;
    void Move() override;
    void FetchClosestPlayer();

protected:
    void OnUpdate() override;
};
