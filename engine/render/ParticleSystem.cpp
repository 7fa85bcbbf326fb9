/*
 * Spawns, moves and expires particles. OnUpdate hands the frame time to Simulate, which first ages
 * the living particles, then fires bursts and steady emission through Spawn, and last stops a
 * non-looping system whose duration has passed. Particles already alive keep moving after playback
 * stops. Random draws come from one seeded state, so their order in Spawn affects every later
 * particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace engine {

float Particle::CurrentSize(const ParticleSettings& s) const {
    // The factor runs from 1 at birth to endSize at death: size 0.4 with endSize 0.3 is 0.26 at
    // half life.
    return size * Mathf::LerpUnclamped(1.0f, s.endSize, Mathf::Clamp01(Life01()));
}

Color Particle::CurrentColor(const ParticleSettings& s) const {
    Color c = color;
    if (s.fadeOut) {
        // Full until 60 % of the life, then fades out.
        const float t = Mathf::Clamp01((Life01() - 0.6f) / 0.4f);
        // At 80 % of the life t is 0.5, which halves the alpha.
        c.a *= 1.0f - t;
    }
    return c;
}

float ParticleSystem::Random01() {
    // splitmix64: small, fast, the same on every platform.
    std::uint64_t z = (m_rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
    // Reseeds just when stopped and empty, so a fresh run repeats the same sequence. Calling Play
    // on a running system restarts its clock but keeps its particles and random state.
    if (!m_playing && m_particles.empty()) m_rng = m_settings.seed;
    m_playing = true;
    m_time = 0.0f;
    m_emitDebt = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    m_playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // At the cap the spawn is dropped, not postponed; a negative cap counts as zero.
    if (static_cast<int>(m_particles.size()) >= std::max(0, m_settings.maxParticles)) return;
    Vector3 origin;
    Quaternion rotation = Quaternion::Identity();
    if (Transform* t = GetTransform()) {
        origin = t->GetPosition();
        rotation = t->GetRotation();
    }
    // Direction inside the cone around local up.
    const float angle = m_settings.coneAngle * Mathf::Deg2Rad * std::sqrt(Random01());
    const float around = Random01() * 2.0f * Mathf::PI;
    const Vector3 local(std::sin(angle) * std::cos(around), std::cos(angle),
                        std::sin(angle) * std::sin(around));
    // The cone opens around local +y, and the object's rotation aims it.
    const Vector3 direction = rotation * local;
    Particle p;
    p.position = origin;
    if (m_settings.shapeRadius > 0.0f) {
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, and the inner half holds a quarter of the area.
        const float r = m_settings.shapeRadius * std::sqrt(Random01());
        const float a = Random01() * 2.0f * Mathf::PI;
        p.position += rotation * Vector3(std::cos(a) * r, 0.0f, std::sin(a) * r);
    }
    p.velocity = direction * Pick(m_settings.startSpeed);
    // The floor keeps the lifetime positive even when the setting is zero.
    p.lifetime = std::max(0.01f, Pick(m_settings.startLifetime));
    p.size = Pick(m_settings.startSize);
    p.spin = Pick(m_settings.startSpin);
    p.rotation = Random01() * 360.0f;
    if (!m_settings.palette.empty()) {
        // With five colours a draw of 0.5 gives index 2. The min guards against the float product
        // rounding up to the palette size.
        const auto index = std::min(m_settings.palette.size() - 1,
                                    static_cast<std::size_t>(Random01() * m_settings.palette.size()));
        p.color = m_settings.palette[index];
    } else {
        p.color = Color::LerpUnclamped(m_settings.startColor, m_settings.startColorAlt, Random01());
    }
    m_particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Age and move what is alive.
    const Vector3 gravity(0.0f, -9.81f * m_settings.gravityModifier, 0.0f);
    // Drag 0.8 over 0.1 s keeps 92 % of the velocity. The clamp stops a long step from reversing
    // the motion.
    const float dragFactor = std::max(0.0f, 1.0f - m_settings.drag * dt);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Runs before emission, so new particles start at age 0 and first move on the next step.
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!m_playing) return;
    const float previous = m_time;
    m_time += dt;
    const float duration = std::max(0.001f, m_settings.duration);
    // Bursts whose time falls in [previous, now); a looping system repeats them each cycle.
    for (float t0 = previous;;) {
        // A step may cross cycle ends and is split there. With duration 1, going from 0.9 to 1.1
        // checks 0.9..1.0 and then 1.0..1.1, where a burst at 0.05 fires at 1.05.
        const float cycleStart = m_settings.looping ? std::floor(t0 / duration) * duration : 0.0f;
        const float cycleEnd = cycleStart + duration;
        const float segmentEnd = m_settings.looping ? std::min(m_time, cycleEnd) : m_time;
        for (const ParticleBurst& b : m_settings.bursts) {
            const float at = cycleStart + b.time;
            if (b.time <= duration && at >= t0 && at < segmentEnd) Emit(b.count);
        }
        if (!m_settings.looping || segmentEnd >= m_time) break;
        t0 = cycleEnd;
    }
    // Without looping, emission ends at the duration: with 0.5, a step from 0.4 to 0.7 emits for
    // 0.1 s.
    const float emitEnd = m_settings.looping ? m_time : std::min(m_time, duration);
    const float emitting = std::max(0.0f, emitEnd - previous);
    // The fraction carries over between steps: at rate 14 and 0.05 s, 0.7 spawns nothing, then 1.4
    // spawns one and leaves 0.4.
    m_emitDebt += emitting * std::max(0.0f, m_settings.rateOverTime);
    while (m_emitDebt >= 1.0f) {
        Spawn();
        m_emitDebt -= 1.0f;
    }
    if (!m_settings.looping && m_time >= duration) m_playing = false;
}

void ParticleSystem::SetPreset(std::string name) {
    ParticleSettings preset;
    if (name == "Confetti")
        preset = ParticlePresets::Confetti();
    else if (name == "MergePuff")
        preset = ParticlePresets::MergePuff();
    else if (name == "HoverGlow")
        preset = ParticlePresets::HoverGlow();
    else if (name == "ShotTrail")
        preset = ParticlePresets::ShotTrail();
    else {
        // Unknown names are kept (and reported) so files round-trip; the settings stay.
        if (!name.empty()) LogWarning("There is no particle preset named \"{}\".", name);
        m_preset = std::move(name);
        return;
    }
    // A preset replaces all settings except these two, which stay with the component.
    preset.playOnEnable = m_settings.playOnEnable;
    preset.seed = m_settings.seed;
    m_settings = std::move(preset);
    m_preset = std::move(name);
}

void ParticleSystem::OnEnable() {
    if (m_settings.playOnEnable) Play();
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::CopyFrom(const Component& source) {
    Behaviour::CopyFrom(source);
    // Live particles, clock and random state are not copied, so the copy does not continue the
    // source's run.
    if (const auto* o = dynamic_cast<const ParticleSystem*>(&source)) {
        m_settings = o->m_settings;
        m_preset = o->m_preset;
    }
}

namespace ParticlePresets {

ParticleSettings Confetti() {
    ParticleSettings s;
    s.duration = 2.0f;
    s.looping = false;
    s.startLifetime = {2.0f, 3.0f};
    s.startSpeed = {6.0f, 11.0f};
    s.startSize = {0.12f, 0.22f};
    s.palette = {Color(0.95f, 0.26f, 0.21f), Color(1.0f, 0.76f, 0.03f), Color(0.3f, 0.69f, 0.31f),
                 Color(0.13f, 0.59f, 0.95f), Color(0.61f, 0.15f, 0.69f)};
    s.gravityModifier = 0.5f;
    s.drag = 0.8f;
    // With no steady rate, the two bursts, 80 at the start and 40 at 0.3 s, are the sole emission.
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 80}, {0.3f, 40}};
    s.coneAngle = 35.0f;
    s.startSpin = {-360.0f, 360.0f};
    s.look = ParticleLook::Square;
    s.fadeOut = true;
    return s;
}

ParticleSettings MergePuff() {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.startLifetime = {0.35f, 0.6f};
    s.startSpeed = {1.5f, 3.0f};
    s.startSize = {0.3f, 0.5f};
    s.startColor = Color(1.0f, 1.0f, 1.0f, 0.9f);
    s.startColorAlt = Color(1.0f, 0.9f, 0.5f, 0.9f);
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 24}};
    // Directions within 90 degrees of up fill the upper half sphere.
    s.coneAngle = 90.0f;
    s.endSize = 1.8f;
    return s;
}

ParticleSettings HoverGlow() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.startLifetime = {0.8f, 1.2f};
    s.startSpeed = {0.3f, 0.6f};
    s.startSize = {0.25f, 0.4f};
    s.startColor = Color(0.5f, 1.0f, 0.6f, 0.6f);
    s.startColorAlt = Color(0.8f, 1.0f, 0.8f, 0.5f);
    // At a lifetime of about 1 s, this keeps roughly 14 particles alive.
    s.rateOverTime = 14.0f;
    s.coneAngle = 10.0f;
    s.shapeRadius = 0.5f;
    s.endSize = 0.3f;
    return s;
}

ParticleSettings ShotTrail() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.startLifetime = {0.25f, 0.4f};
    s.startSpeed = {0.0f, 0.2f};
    s.startSize = {0.18f, 0.25f};
    s.startColor = Color(1.0f, 1.0f, 1.0f, 0.8f);
    s.startColorAlt = Color(0.7f, 0.9f, 1.0f, 0.7f);
    s.rateOverTime = 60.0f;
    // A 180 degree cone covers all directions. Speeds are near zero and Spawn reads the transform
    // once per particle, so a moving object leaves them behind as a trail.
    s.coneAngle = 180.0f;
    s.endSize = 0.1f;
    // Rate 60 with lifetimes up to 0.4 s keeps about 24 alive, well below this cap.
    s.maxParticles = 200;
    return s;
}

}  // namespace ParticlePresets
}  // namespace engine
