#pragma once
// The engine's global random generator (main thread only). Tests seed it with
// InitState to get repeatable runs.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);

    // Integer in [min, max): min included, max excluded; min when they are equal.
    // A reversed range (max < min) gives values in (max, min].
    static int Range(int min, int max);
    // Float in [min, max], both ends included.
    static float Range(float min, float max);
    // Float in [0, 1], both ends included.
    static float Value();

    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Quaternion RotationUniform();

    // Raw 32 random bits.
    static uint32_t NextUInt();
};

}  // namespace engine
