/*
 * Turns calls on a tween or sequence handle into reads and writes of the node it names in its
 * TweenManager. The manager is found by the handle's serial, then index and generation must match
 * a live node; if either step fails, getters give false or zero and the chaining calls return the
 * handle unchanged. Settings are stored in the node and read when the manager next evaluates it,
 * while Complete and Kill act at once. Sequence methods work out a start time and pass the child
 * to AddToSequence, which computes the timeline's length from it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenManager.h"

namespace engine {

bool Tween::IsActive() const {
    const TweenManager* m = Manager();
    return m && m->Resolve(*this);
}

bool Tween::IsPlaying() const {
    const TweenManager* m = Manager();
    const auto* n = m ? m->Resolve(*this) : nullptr;
    return n && !n->paused;
}

// Position inside the current loop only: it starts again from the carried-over rest when a loop
// ends, and stays 0 while the delay runs.
float Tween::Elapsed() const {
    const TweenManager* m = Manager();
    const auto* n = m ? m->Resolve(*this) : nullptr;
    return n ? n->pos : 0.0f;
}

// The node's loop is the zero-based index of the loop being played, which equals the number of
// loops finished before it.
int Tween::CompletedLoops() const {
    const TweenManager* m = Manager();
    const auto* n = m ? m->Resolve(*this) : nullptr;
    return n ? n->loop : 0;
}

float Tween::Duration() const {
    const TweenManager* m = Manager();
    const auto* n = m ? m->Resolve(*this) : nullptr;
    return n ? m->LoopDuration(*n) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        n->ease = ease;
        // EvaluateValue prefers a curve to the named ease, so a curve set earlier has to go or the
        // new ease would have no effect.
        n->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        // The node keeps its own copy, so the caller's curve may change or go away afterwards.
        n->curve = std::make_shared<const AnimationCurve>(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        // The sequence's length already includes this delay, so changing it now would leave the
        // timeline out of step.
        if (n->parent != TweenManager::kNone) {
            // Once started, the delay has been used up and is no longer counted, so a later change
            // is dropped without a warning.
            LogWarning("The delay of a tween inside a sequence is fixed once it is added!");
        } else if (!n->started) {
            n->delay = seconds > 0.0f ? seconds : 0.0f;
        }
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        if (n->parent != TweenManager::kNone) {
            LogWarning("The loops of a tween inside a sequence are fixed once it is added!");
            return *this;
        }
        // Stored as -1 for endless or as a count of at least 1: -5 becomes -1, 0 becomes 1, 3
        // stays 3.
        n->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetTimeMode(TweenTime time) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) n->time = time;
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        n->target = target.GetHandle();
        // Tells a tween that never had a target from one whose target is gone; only the latter is
        // killed by Step.
        n->hasTarget = true;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        // CreateDelayedCall keeps the function to call in onComplete itself, so storing another
        // one here would replace the call.
        if (n->kind == TweenManager::Kind::Callback) {
            LogWarning("A delayed call keeps its own callback; OnComplete ignored!");
        } else {
            n->onComplete = std::move(callback);
        }
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) n->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) n->onStepComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    TweenManager* m = Manager();
    // Update skips a paused node before stepping it, so a delay still running stops counting too.
    if (auto* n = m ? m->Resolve(*this) : nullptr) n->paused = true;
}

void Tween::Play() {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) n->paused = false;
}

void Tween::Complete() {
    TweenManager* m = Manager();
    auto* n = m ? m->Resolve(*this) : nullptr;
    if (!n) return;
    if (n->parent != TweenManager::kNone) {
        LogWarning("A tween inside a sequence completes with its sequence!");
        return;
    }
    // Works on a paused or still delayed tween as well: CompleteNode starts it first if needed.
    m->CompleteNode(m_index);
}

void Tween::Kill(bool complete) {
    TweenManager* m = Manager();
    auto* n = m ? m->Resolve(*this) : nullptr;
    if (!n) return;
    if (n->parent != TweenManager::kNone) {
        LogWarning("A tween inside a sequence is killed with its sequence!");
        return;
    }
    if (complete) {
        m->CompleteNode(m_index);
    } else {
        m->KillNode(m_index);
    }
}

// ---- Sequence ---------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
    TweenManager* m = Manager();
    // The current end is the new child's start: after 2 seconds of content, a 1 second tween
    // starts at 2 and moves the end to 3.
    if (auto* n = m ? m->Resolve(*this) : nullptr) m->AddToSequence(m_index, tween, n->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenManager* m = Manager();
    // Appending a 2 second and then a 1 second tween leaves lastAppendStart at 2, so a joined one
    // also starts at 2. It lengthens the sequence only if it ends later than the rest.
    if (auto* n = m ? m->Resolve(*this) : nullptr) m->AddToSequence(m_index, tween, n->lastAppendStart);
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    TweenManager* m = Manager();
    // A negative time is clamped to 0 by AddToSequence, which also makes this start the new join
    // point.
    if (m && m->Resolve(*this)) m->AddToSequence(m_index, tween, atTime);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) {
        // Only the end moves, no item is added; a Join after the interval still starts with the
        // tween before the gap.
        if (seconds > 0.0f) n->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager* m = Manager();
    if (auto* n = m ? m->Resolve(*this) : nullptr) InsertCallback(n->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    TweenManager* m = Manager();
    if (!m || !m->Resolve(*this)) return *this;
    const Tween call = m->CreateDelayedCall(0.0f, std::move(callback));
    // Both values are saved before AddToSequence overwrites the join point, and put back below.
    const float end = m->Resolve(*this)->duration;
    const float joinAt = m->Resolve(*this)->lastAppendStart;
    m->AddToSequence(m_index, call, atTime);
    // A callback marks a moment: it moves neither the end nor the join point.
    m->Resolve(*this)->duration = std::max(end, atTime);
    m->Resolve(*this)->lastAppendStart = joinAt;
    return *this;
}

}  // namespace engine
