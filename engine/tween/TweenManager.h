#pragma once
// TweenManager: owns every tween and sequence and advances them once per
// frame, after the per-frame step (the runtime's OnAfterUpdate hook).
//
// Sections: value plumbing (TweenValue), creation, control by handle,
// control by target, the per-frame update.
//
// Storage is a deque of slots with generational handles: slots never move, a
// finished slot is recycled only at the start of the next update (so a
// callback may kill or create tweens freely), and a running tween allocates
// nothing per frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"

namespace engine {

class AnimationCurve;

// Values travel through tweens as four floats; a rotation is a quaternion in
// x, y, z, w and is interpolated spherically.
enum class TweenValueKind { Scalar, Vector, Rotation };

struct TweenValue {
    TweenValueKind kind = TweenValueKind::Vector;
    std::function<Vector4()> get;
    std::function<void(const Vector4&)> set;
};

class TweenManager : public RuntimeSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager new tweens go to: the running runtime's (added on first use),
    // else the most recently made stand-alone one (tests); null when neither exists.
    static TweenManager* Current();

    // A tween from the value get() reads when it starts (after its delay) to `to`.
    Tween CreateValue(TweenValue value, Vector4 to, float duration);
    // The same with a fixed start value.
    Tween CreateValue(TweenValue value, Vector4 from, Vector4 to, float duration);
    // Calls callback once, delay seconds from now.
    Tween CreateDelayedCall(float delay, std::function<void()> callback);
    Sequence CreateSequence();

    // Every top-level tween whose target is `target`: complete / kill; returns how many.
    int CompleteTarget(const Object& target);
    int KillTarget(const Object& target, bool complete = false);
    bool HasTweens(const Object& target) const;
    void KillAll();

    // Tweens alive (running, waiting or paused), sequences' inner tweens included.
    int ActiveCount() const;

    // Advances game-time tweens by gameDelta and real-time ones by realDelta.
    void Update(float gameDelta, float realDelta);
    void OnAfterUpdate() override;

private:
    friend class Tween;
    friend class Sequence;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    enum class Kind : std::uint8_t { Value, Callback, Sequence };
    struct Item {
        std::uint32_t node;
        float start;
    };
    struct Node {
        std::uint32_t generation = 1;
        bool used = false;
        bool alive = false;
        bool paused = false;
        bool started = false;
        bool nestedDone = false;
        bool hasFrom = false;
        bool hasTarget = false;
        Kind kind = Kind::Value;
        TweenTime time = TweenTime::Game;
        LoopType loopType = LoopType::Restart;
        Ease ease = DefaultEase;
        std::uint32_t parent = kNone;
        int loops = 1;
        int loop = 0;
        float delay = 0.0f;
        float duration = 0.0f;
        float delayElapsed = 0.0f;
        float pos = 0.0f;
        float lastTime = -1.0f;  // inside a sequence: the last time it was driven to
        std::shared_ptr<const AnimationCurve> curve;
        TweenValue value;
        Vector4 from;
        Vector4 to;
        ObjectHandle target;  // resolved each step: a destroyed target ends the tween
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::function<void()> onStepComplete;
        // Sequences
        std::vector<Item> items;
        float lastAppendStart = 0.0f;
    };

    Node* Resolve(const Tween& t);
    const Node* Resolve(const Tween& t) const;
    Tween HandleOf(std::uint32_t index) const;
    std::uint32_t Allocate(Kind kind);
    void Release(std::uint32_t index);
    bool IsLive(std::uint32_t index, std::uint32_t generation) const;

    float LoopDuration(const Node& n) const;
    float FullDuration(const Node& n) const;
    void Begin(std::uint32_t index);
    void Evaluate(std::uint32_t index, int loop, float pos);
    void EvaluateValue(Node& n, int loop, float pos);
    void EvaluateSequence(std::uint32_t index, int loop, float pos);
    void DriveNested(std::uint32_t index, float time, bool forward);
    void Rewind(std::uint32_t index);
    // Consumes dt from a top-level tween; returns the time left over after it ended.
    float Step(std::uint32_t index, float dt);
    void CompleteNode(std::uint32_t index);
    void KillNode(std::uint32_t index);
    bool AddToSequence(std::uint32_t sequence, const Tween& tween, float atTime);

    std::uint32_t m_serial;
    std::deque<Node> m_nodes;
    std::vector<std::uint32_t> m_free;
    std::vector<std::uint32_t> m_pendingFree;
    std::vector<std::uint32_t> m_running;  // top-level tweens in creation order
    bool m_updating = false;
};

}  // namespace engine
