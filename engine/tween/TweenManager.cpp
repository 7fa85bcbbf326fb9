// TweenManager
//   registry of managers (handles resolve through a serial)
//   slots: allocate, release, resolve
//   creation
//   evaluation: values, sequences, nested driving, rewinding
//   stepping and completion
//   control by target, update
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a manager made during static initialization
// finds it ready. Managers stand in order of construction, the newest at the back.
std::vector<TweenManager*>& Managers() {
    static std::vector<TweenManager*> managers;
    return managers;
}
// Starts at 1 because a serial of 0 marks a default-constructed handle that belongs to no manager.
std::uint32_t g_nextSerial = 1;
}  // namespace

TweenManager::TweenManager() : m_serial(g_nextSerial++) {
    Managers().push_back(this);
}

// Once the manager is off the list, Manager() finds no match for its serial, so handles that
// outlive it resolve to nothing.
TweenManager::~TweenManager() {
    auto& all = Managers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

TweenManager* TweenManager::Current() {
    if (Runtime* runtime = Runtime::Current()) {
        if (TweenManager* existing = runtime->GetSystem<TweenManager>()) return existing;
        return &runtime->AddSystem<TweenManager>();
    }
    return Managers().empty() ? nullptr : Managers().back();
}

// Looks the manager up by serial and not by a stored pointer: a new manager at the address of a
// destroyed one has another serial, so old handles cannot reach it.
TweenManager* Tween::Manager() const {
    if (m_manager == 0) return nullptr;
    for (TweenManager* m : Managers()) {
        if (m->m_serial == m_manager) return m;
    }
    return nullptr;
}

// ---- slots ----------------------------------------------------------------

std::uint32_t TweenManager::Allocate(Kind kind) {
    std::uint32_t index;
    // Freed slots are reused before the deque grows. Growing at the back leaves references to
    // existing nodes valid, which the evaluation code needs, since it holds a Node& across
    // callbacks that may create tweens.
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.emplace_back();
    }
    Node& n = m_nodes[index];
    n.used = true;
    n.alive = true;
    n.kind = kind;
    return index;
}

void TweenManager::Release(std::uint32_t index) {
    Node& n = m_nodes[index];
    // The new generation makes older handles to this slot stale. On overflow it goes to 1 and
    // skips 0, the generation of a default handle.
    const std::uint32_t next = n.generation + 1 == 0 ? 1 : n.generation + 1;
    // Resetting the whole node also destroys its callbacks and whatever they captured, so Allocate
    // can hand the slot out with default fields.
    n = Node{};
    n.generation = next;
    m_free.push_back(index);
}

// A killed node fails the alive test at once, even though its slot and generation stay unchanged
// until Release.
bool TweenManager::IsLive(std::uint32_t index, std::uint32_t generation) const {
    return index < m_nodes.size() && m_nodes[index].used && m_nodes[index].alive &&
           m_nodes[index].generation == generation;
}

TweenManager::Node* TweenManager::Resolve(const Tween& t) {
    if (t.m_manager != m_serial || !IsLive(t.m_index, t.m_generation)) return nullptr;
    return &m_nodes[t.m_index];
}

const TweenManager::Node* TweenManager::Resolve(const Tween& t) const {
    if (t.m_manager != m_serial || !IsLive(t.m_index, t.m_generation)) return nullptr;
    return &m_nodes[t.m_index];
}

Tween TweenManager::HandleOf(std::uint32_t index) const {
    return Tween(m_serial, index, m_nodes[index].generation);
}

// ---- creation ---------------------------------------------------------------

Tween TweenManager::CreateValue(TweenValue value, Vector4 to, float duration) {
    const std::uint32_t index = Allocate(Kind::Value);
    Node& n = m_nodes[index];
    n.value = std::move(value);
    n.to = to;
    // A negative duration becomes 0, and a tween of length 0 jumps to its end value in the step
    // that uses up its delay.
    n.duration = std::max(0.0f, duration);
    m_running.push_back(index);
    return HandleOf(index);
}

Tween TweenManager::CreateValue(TweenValue value, Vector4 from, Vector4 to, float duration) {
    Tween t = CreateValue(std::move(value), to, duration);
    Node& n = m_nodes[t.m_index];
    n.from = from;
    // Keeps Begin from replacing the given start value with what the getter reads.
    n.hasFrom = true;
    return t;
}

Tween TweenManager::CreateDelayedCall(float delay, std::function<void()> callback) {
    const std::uint32_t index = Allocate(Kind::Callback);
    Node& n = m_nodes[index];
    n.delay = std::max(0.0f, delay);
    // The call is the completion of a node without length: Step reaches CompleteNode as soon as
    // the delay is over, and that runs it.
    n.onComplete = std::move(callback);
    m_running.push_back(index);
    return HandleOf(index);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = Allocate(Kind::Sequence);
    m_nodes[index].ease = Ease::Linear;
    m_running.push_back(index);
    return Sequence(HandleOf(index));
}

// Hands a not yet started tween over to a sequence. The child's entry in m_running stays for now;
// the parent link makes Update skip it and sweep it out.
bool TweenManager::AddToSequence(std::uint32_t sequence, const Tween& tween, float atTime) {
    Node* child = Resolve(tween);
    if (!child) return false;
    const std::uint32_t childIndex = tween.m_index;
    if (child->parent != kNone || child->started) {
        LogWarning("A tween that already runs or belongs to a sequence cannot be added to another one!");
        return false;
    }
    // Walks from the sequence up through its parents. Adding the sequence itself or one that
    // encloses it would close a ring, and Rewind would then recurse without end.
    for (std::uint32_t p = sequence; p != kNone; p = m_nodes[p].parent) {
        if (p == childIndex) {
            LogWarning("A sequence cannot contain itself!");
            return false;
        }
    }
    // A child needs a finite length, or nothing could be placed after it.
    if (child->loops < 0) {
        LogWarning("An endless tween inside a sequence plays its loop once!");
        child->loops = 1;
    }
    child->parent = sequence;
    Node& s = m_nodes[sequence];
    const float start = std::max(0.0f, atTime);
    s.items.push_back({childIndex, start});
    s.lastAppendStart = start;
    // The child's delay and all its loops count: start 1.5, delay 0.5 and three loops of 2 seconds
    // end at 8. A child that ends earlier than the others leaves the length alone.
    s.duration = std::max(s.duration, start + FullDuration(*child));
    return true;
}

// ---- evaluation -------------------------------------------------------------

float TweenManager::LoopDuration(const Node& n) const {
    return n.kind == Kind::Callback ? 0.0f : n.duration;
}

float TweenManager::FullDuration(const Node& n) const {
    // An endless tween counts as one loop here, so the result is always finite.
    const int loops = std::max(1, n.loops);
    return n.delay + LoopDuration(n) * static_cast<float>(loops);
}

// Reads the start value when play begins and not at creation, so a delayed or appended tween picks
// up what earlier ones left behind. It is read once; replays after Rewind use the same value.
void TweenManager::Begin(std::uint32_t index) {
    Node& n = m_nodes[index];
    n.started = true;
    if (n.kind == Kind::Value && !n.hasFrom && n.value.get) {
        // A getter that throws leaves the start value at zero.
        CallGameCode("Tween value getter", [&n] { n.from = n.value.get(); });
        n.hasFrom = true;
    }
}

// May kill the node or run game code that does, so callers check IsLive again before they go on
// using it.
void TweenManager::Evaluate(std::uint32_t index, int loop, float pos) {
    Node& n = m_nodes[index];
    if (n.kind == Kind::Value) {
        // A setter that throws would throw every frame: its tween ends there.
        if (!CallGameCode("Tween value setter", [&] { EvaluateValue(n, loop, pos); })) KillNode(index);
    } else if (n.kind == Kind::Sequence) {
        EvaluateSequence(index, loop, pos);
    }
}

void TweenManager::EvaluateValue(Node& n, int loop, float pos) {
    if (!n.value.set) return;
    // Without a length there is nothing to divide by, and t goes straight to the end.
    float t = n.duration > 0.0f ? pos / n.duration : 1.0f;
    // Odd loops run backwards: in loop 1 a position of 0.25 of the length gives t = 0.75.
    if (n.loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0f - t;
    // The ends are exact, so a finished tween sits on its end value.
    float e = t;
    if (n.curve) {
        // The curve is asked at the ends too, so one that does not finish at 1 leaves the value
        // off its target.
        e = n.curve->Evaluate(t);
    } else if (t <= 0.0f || t >= 1.0f) {
        e = t <= 0.0f ? 0.0f : 1.0f;
    } else {
        e = Easing::Evaluate(n.ease, t);
    }
    Vector4 from = n.from;
    Vector4 to = n.to;
    if (n.kind == Kind::Value && n.value.kind == TweenValueKind::Rotation) {
        Quaternion qa{from.x, from.y, from.z, from.w};
        Quaternion qb{to.x, to.y, to.z, to.w};
        // A 90 degree turn in loop 2 is advanced by 180 degrees, so it plays from 180 to 270. The
        // step multiplies from the left, the same side as the rotation it is taken from.
        if (n.loopType == LoopType::Incremental && loop > 0) {
            // Each loop turns once more by the same rotation.
            float angle = 0.0f;
            Vector3 axis;
            (qb * Quaternion::Inverse(qa)).ToAngleAxis(angle, axis);
            const Quaternion step = Quaternion::AngleAxis(angle * static_cast<float>(loop), axis);
            qa = step * qa;
            qb = step * qb;
        }
        // Unclamped, because an ease or curve may leave 0..1 and the rotation should overshoot
        // with it.
        const Quaternion q = Quaternion::SlerpUnclamped(qa, qb, e);
        n.value.set(Vector4{q.x, q.y, q.z, q.w});
        return;
    }
    // Both ends shift by the whole change once per finished loop: from 0 to 10, loop 2 plays from
    // 20 to 30.
    if (n.loopType == LoopType::Incremental && loop > 0) {
        const Vector4 change = (to - from) * static_cast<float>(loop);
        from = from + change;
        to = to + change;
    }
    n.value.set(from + (to - from) * e);
}

// Places the whole timeline at one moment by driving each child to its own local time.
void TweenManager::EvaluateSequence(std::uint32_t index, int loop, float pos) {
    const float length = LoopDuration(m_nodes[index]);
    float t = pos;
    // Odd yoyo loops read the timeline from its end: with length 3, position 1 means time 2.
    if (m_nodes[index].loopType == LoopType::Yoyo && (loop % 2) == 1) t = length - pos;
    // Compared with the time of the previous evaluation; after a rewind that is -1, so the first
    // one counts as forward.
    const bool forward = t >= m_nodes[index].lastTime;
    m_nodes[index].lastTime = t;
    const std::uint32_t generation = m_nodes[index].generation;
    // Items a callback adds during the pass wait for the next evaluation.
    const std::size_t count = m_nodes[index].items.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (!IsLive(index, generation)) return;  // killed by a callback
        // Going back, children are visited in reverse, so where several drive the same value the
        // earliest added one writes last.
        const std::size_t i = forward ? k : count - 1 - k;
        // A copy, because a callback may add items and reallocate the vector under a reference.
        const Item item = m_nodes[index].items[i];
        const Node& child = m_nodes[item.node];
        const float local = t - item.start;
        if (local < 0.0f) {
            // Not reached (yet, or any more): put it back at its start once.
            if (child.lastTime > 0.0f) DriveNested(item.node, 0.0f, forward);
            continue;
        }
        // Past its end the child gets the same clamped time on each pass, and DriveNested returns
        // early for a time it already has.
        DriveNested(item.node, std::min(local, FullDuration(child)), forward);
    }
}

// Moves a child to a time counted from its start in the sequence, delay included, and works out
// loop and position from that time alone, so it can go forward or back. It does not kill a
// finished child, as the sequence may play it again.
void TweenManager::DriveNested(std::uint32_t index, float time, bool forward) {
    Node& c = m_nodes[index];
    if (!c.alive || time == c.lastTime) return;
    const std::uint32_t generation = c.generation;
    c.lastTime = time;
    // Inside the delay a child that has played returns to its start, and one that has not started
    // stays untouched. Clearing nestedDone lets its completion run again.
    if (time < c.delay) {
        if (c.started) {
            if (c.kind == Kind::Sequence) {
                Rewind(index);
            } else {
                Evaluate(index, 0, 0.0f);
            }
        }
        c.nestedDone = false;
        return;
    }
    if (!c.started) Begin(index);
    const float length = LoopDuration(c);
    const int loops = std::max(1, c.loops);
    const float local = time - c.delay;
    int loop = loops - 1;
    float pos = length;
    if (length > 0.0f) {
        // With delay 0.5, three loops of 2 seconds and time 5, local is 4.5: loop 2, position 0.5.
        // At time 6.5 the division gives loop 3, which is past the last, so it becomes loop 2 at
        // its full length.
        loop = static_cast<int>(std::floor(local / length));
        if (loop >= loops) {
            loop = loops - 1;
            pos = length;
        } else {
            pos = std::min(length, local - static_cast<float>(loop) * length);
        }
    }
    // Only sequences need this: a value follows from loop and position, but a sequence must bring
    // its children to their ends and then back. A yoyo loop starts where the last one stopped, so
    // it is not rewound.
    if (c.kind == Kind::Sequence && loop > c.loop && c.loopType != LoopType::Yoyo) {
        // Finish the loop it was in before starting the next from the top.
        Evaluate(index, c.loop, length);
        if (!IsLive(index, generation)) return;
        Rewind(index);
    }
    c.loop = loop;
    c.pos = pos;
    Evaluate(index, loop, pos);
    if (!IsLive(index, generation)) return;
    if (c.onUpdate) CallGameCode("Tween.OnUpdate callback", c.onUpdate);
    if (!IsLive(index, generation)) return;
    const bool done = time >= FullDuration(c);
    // Completion runs once per forward pass. nestedDone blocks it while the child rests at its
    // end; moving back before the end arms it again. The callback stays in the node for further
    // loops.
    if (done && forward && !c.nestedDone) {
        c.nestedDone = true;
        if (c.onComplete) CallGameCode("Tween.OnComplete callback", c.onComplete);
    } else if (!done) {
        c.nestedDone = false;
    }
}

// Returns the children to their starts so that the timeline can play from the top again. None of
// their completion or update callbacks run here.
void TweenManager::Rewind(std::uint32_t index) {
    Node& s = m_nodes[index];
    // Last child first: if two children move the same value in turn, the first one's start value
    // is written last and remains. An empty sequence skips the loop.
    for (std::size_t k = s.items.size(); k-- > 0;) {
        const std::uint32_t childIndex = m_nodes[index].items[k].node;
        Node& c = m_nodes[childIndex];
        if (c.kind == Kind::Sequence) {
            Rewind(childIndex);
        } else if (c.started && c.lastTime > 0.0f) {
            Evaluate(childIndex, 0, 0.0f);
        }
        // Back to the never-driven mark, so that a drive to time 0 counts as a change and is not
        // skipped. The started flag and the start value stay.
        c.lastTime = -1.0f;
        c.nestedDone = false;
        c.loop = 0;
        c.pos = 0.0f;
    }
    m_nodes[index].lastTime = -1.0f;
}

// ---- stepping and completion ------------------------------------------------

float TweenManager::Step(std::uint32_t index, float dt) {
    Node& n = m_nodes[index];
    const std::uint32_t generation = n.generation;
    if (n.hasTarget && !Object::Resolve(n.target)) {
        KillNode(index);  // its target is gone: nothing to animate, no callbacks
        return dt;
    }
    if (!n.started) {
        // The part of the frame beyond the delay is played at once: delay 1, 0.9 already waited
        // and a step of 0.3 leave 0.2 for the tween.
        n.delayElapsed += dt;
        if (n.delayElapsed < n.delay) return 0.0f;
        dt = n.delayElapsed - n.delay;
        n.delayElapsed = n.delay;
        Begin(index);
    }
    const float length = LoopDuration(n);
    // Must come before the loop below, where a length of 0 would never use up any time.
    if (length <= 0.0f) {
        CompleteNode(index);
        return dt;
    }
    n.pos += dt;
    // One long step can end several loops: length 1, position 0.8 and a step of 1.5 give 2.3,
    // which ends two loops and leaves 0.3 in the third. Each is evaluated at its full length, so
    // its end values and step callback are not missed.
    while (n.pos >= length) {
        // An endless tween has no last loop; otherwise the zero-based index plus one is compared
        // with the count.
        const bool last = n.loops >= 0 && n.loop + 1 >= std::max(1, n.loops);
        const float carry = n.pos - length;
        n.pos = length;
        if (last) {
            CompleteNode(index);
            return carry;
        }
        Evaluate(index, n.loop, length);
        // The setter or a nested callback may have killed the tween; the generation tells it from
        // a later user of the slot.
        if (!IsLive(index, generation)) return 0.0f;
        if (n.onStepComplete) CallGameCode("Tween.OnStepComplete callback", n.onStepComplete);
        if (!IsLive(index, generation)) return 0.0f;
        n.loop += 1;
        n.pos = carry;
        // Children still stand at their ends; without the rewind the next loop would treat its
        // early time as a move backwards.
        if (n.kind == Kind::Sequence && n.loopType != LoopType::Yoyo) Rewind(index);
    }
    Evaluate(index, n.loop, n.pos);
    if (!IsLive(index, generation)) return 0.0f;
    if (n.onUpdate) CallGameCode("Tween.OnUpdate callback", n.onUpdate);
    return 0.0f;
}

// Puts a tween on its final values, then runs OnUpdate, OnStepComplete and OnComplete in that
// order, and kills it last. It is therefore still active inside those callbacks, and if one of
// them kills it the remaining ones are not run.
void TweenManager::CompleteNode(std::uint32_t index) {
    Node& n = m_nodes[index];
    if (!n.alive) return;
    const std::uint32_t generation = n.generation;
    if (!n.started) {
        n.delayElapsed = n.delay;
        Begin(index);
    }
    // Three loops end in loop 2. An endless tween ends in the loop it is in.
    const int finalLoop = n.loops >= 0 ? std::max(1, n.loops) - 1 : n.loop;
    // A sequence with loops left finishes the current one, rewinds and then plays the last one
    // from the top in a single evaluation. Loops in between are skipped.
    if (n.kind == Kind::Sequence && finalLoop > n.loop && n.loopType != LoopType::Yoyo) {
        Evaluate(index, n.loop, LoopDuration(n));
        if (!IsLive(index, generation)) return;
        Rewind(index);
    }
    n.loop = finalLoop;
    n.pos = LoopDuration(n);
    Evaluate(index, finalLoop, n.pos);
    if (!IsLive(index, generation)) return;
    if (n.onUpdate) CallGameCode("Tween.OnUpdate callback", n.onUpdate);
    if (!IsLive(index, generation)) return;
    if (n.kind != Kind::Callback && n.onStepComplete)
        CallGameCode("Tween.OnStepComplete callback", n.onStepComplete);
    if (!IsLive(index, generation)) return;
    // Moved out before the call, so a callback that completes the same tween again finds it empty
    // and it runs only once.
    std::function<void()> done = std::move(n.onComplete);
    n.onComplete = nullptr;
    if (done) CallGameCode("Tween.OnComplete callback", done);
    KillNode(index);
}

// Marks the node and its children dead without touching values or running callbacks. The early
// return keeps an index from entering m_pendingFree twice, which would give one slot to two
// tweens. The slot is not cleared here, as the kill may come from a callback stored in it.
void TweenManager::KillNode(std::uint32_t index) {
    Node& n = m_nodes[index];
    if (!n.alive) return;
    n.alive = false;
    for (const Item& item : n.items) KillNode(item.node);
    m_pendingFree.push_back(index);
}

// ---- control by target, update ----------------------------------------------

int TweenManager::CompleteTarget(const Object& target) {
    return KillTarget(target, true);
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    // Taken before any callback runs, so the loop compares handles and does not use the object
    // again.
    const ObjectHandle ref = target.GetHandle();
    int count = 0;
    // Completion callbacks may add tweens: only those present now are touched.
    const std::size_t size = m_running.size();
    // Goes by index because a callback that creates a tween may reallocate m_running.
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t index = m_running[i];
        Node& n = m_nodes[index];
        // Children of a sequence are passed over even if their target matches; they end only with
        // the sequence.
        if (!n.alive || n.parent != kNone || !n.hasTarget || n.target != ref) continue;
        ++count;
        if (complete) {
            CompleteNode(index);
        } else {
            KillNode(index);
        }
    }
    return count;
}

bool TweenManager::HasTweens(const Object& target) const {
    const ObjectHandle ref = target.GetHandle();
    for (std::uint32_t index : m_running) {
        const Node& n = m_nodes[index];
        if (n.alive && n.parent == kNone && n.hasTarget && n.target == ref) return true;
    }
    return false;
}

void TweenManager::KillAll() {
    for (std::uint32_t index : m_running) {
        // Children go with their sequence through KillNode, which leaves m_running itself
        // unchanged during this loop.
        if (m_nodes[index].parent == kNone) KillNode(index);
    }
}

int TweenManager::ActiveCount() const {
    int count = 0;
    // Counts slots and not m_running, since children are swept out of that list.
    for (const Node& n : m_nodes) count += n.alive ? 1 : 0;
    return count;
}

void TweenManager::Update(float gameDelta, float realDelta) {
    // A call from inside a callback returns here; going on would release slots that the outer Step
    // still refers to.
    if (m_updating) return;
    // Drop finished entries before their slots can be handed out again.
    std::erase_if(m_running, [this](std::uint32_t index) {
        const Node& n = m_nodes[index];
        return !n.alive || n.parent != kNone;
    });
    // An index left in m_running would, once its slot is reused, have the new tween stepped twice
    // per update.
    for (std::uint32_t index : m_pendingFree) Release(index);
    m_pendingFree.clear();
    m_updating = true;
    // Tweens created by callbacks during this pass get their first step in the next update.
    const std::size_t size = m_running.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t index = m_running[i];
        const Node& n = m_nodes[index];
        // Checked at the moment of stepping, as an earlier tween's callback may have killed,
        // paused or added this one to a sequence.
        if (!n.alive || n.paused || n.parent != kNone) continue;
        Step(index, n.time == TweenTime::Real ? realDelta : gameDelta);
    }
    m_updating = false;
    // Only the list is swept now; the slots of tweens that ended stay in m_pendingFree until the
    // next update.
    std::erase_if(m_running, [this](std::uint32_t index) {
        const Node& n = m_nodes[index];
        return !n.alive || n.parent != kNone;
    });
}

void TweenManager::OnAfterUpdate() {
    // With a time scale of 0 the game delta is 0, so game-time tweens stand still while real-time
    // ones go on.
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine
