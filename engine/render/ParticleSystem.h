#pragma once
// Particle effects: emission by rate and bursts, lifetime, start speed, size
// and colour, gravity, looping or once. The simulation is CPU-side and
// deterministic for a seed, so it runs headless; only drawing needs GL
// (camera-facing billboards in the transparent pass).
//
// Particles leave along the object's up axis, spread by the cone angle, and
// live in world space (a moving emitter leaves a trail).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct ValueRange {
    float min = 0.0f;
    float max = 0.0f;
    ValueRange() = default;
    ValueRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
    ValueRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
};

enum class ParticleLook { Round, Square };

struct ParticleSettings {
    float duration = 1.0f;
    bool looping = true;
    bool playOnEnable = false;
    ValueRange startLifetime{1.0f};
    ValueRange startSpeed{2.0f};
    ValueRange startSize{0.2f};
    Color startColor = Color::White();
    Color startColorAlt = Color::White();  // each particle picks between the two
    std::vector<Color> palette;            // when set, each particle takes one of these instead
    float gravityModifier = 0.0f;          // times 9.81 downwards
    float drag = 0.0f;                     // per second
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    float coneAngle = 25.0f;  // degrees from the up axis
    float shapeRadius = 0.0f;
    bool fadeOut = true;
    float endSize = 1.0f;        // size factor at the end of life
    ValueRange startSpin{0.0f};  // degrees per second (confetti)
    ParticleLook look = ParticleLook::Round;
    int maxParticles = 500;
    std::uint32_t seed = 1;
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    float rotation = 0.0f;
    float spin = 0.0f;
    Color color;
    float Life01() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
    float CurrentSize(const ParticleSettings& s) const;
    Color CurrentColor(const ParticleSettings& s) const;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : m_settings(std::move(settings)) {}

    // Scene files pick one of the game's effects by name ("Confetti",
    // "MergePuff", "HoverGlow", "ShotTrail"); "" keeps the current settings.
    std::string GetPreset() const { return m_preset; }
    void SetPreset(std::string name);
    bool GetPlayOnEnable() const { return m_settings.playOnEnable; }
    void SetPlayOnEnable(bool play) { m_settings.playOnEnable = play; }
    bool GetLooping() const { return m_settings.looping; }
    void SetLooping(bool looping) { m_settings.looping = looping; }
    float GetRateOverTime() const { return m_settings.rateOverTime; }
    void SetRateOverTime(float rate) { m_settings.rateOverTime = rate; }
    int GetSeed() const { return static_cast<int>(m_settings.seed); }
    void SetSeed(int seed) { m_settings.seed = static_cast<std::uint32_t>(seed); }

    ParticleSettings& Settings() { return m_settings; }
    const ParticleSettings& Settings() const { return m_settings; }

    // Starts (or restarts) emission from time 0; particles alive keep flying.
    void Play();
    // Emission ends; live particles finish unless clear.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return m_playing; }
    // Playing, or particles still in the air.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    void Emit(int count);
    // Advances by dt seconds (OnUpdate does this with the frame's game time).
    void Simulate(float dt);

    const std::vector<Particle>& Particles() const { return m_particles; }
    int ParticleCount() const { return static_cast<int>(m_particles.size()); }
    float PlaybackTime() const { return m_time; }

    void OnEnable() override;
    void OnUpdate() override;
    void CopyFrom(const Component& source) override;

private:
    float Random01();
    float Pick(ValueRange r) { return r.min + (r.max - r.min) * Random01(); }
    void Spawn();

    ParticleSettings m_settings;
    std::string m_preset;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_emitDebt = 0.0f;
    std::uint64_t m_rng = 1;
};

// The game's effects.
namespace ParticlePresets {
ParticleSettings Confetti();
ParticleSettings MergePuff();
ParticleSettings HoverGlow();
ParticleSettings ShotTrail();
}  // namespace ParticlePresets

}  // namespace engine
