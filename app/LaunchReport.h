#pragma once
// One line once the session's first level has loaded: the level, the coins and the board as
// the session found them in the save, so a headless launch shows what it resumed.
#include <cstdio>

#include "engine/core/Behaviour.h"

class LaunchReport : public engine::Behaviour {
public:
    std::FILE* out = stdout;

    void OnUpdate() override;
};
