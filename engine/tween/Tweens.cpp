/*
 * Packs each tweened property into a Vector4 with a getter, a setter and an interpolation kind,
 * then hands the bundle to the current TweenManager. Transform tweens go through TransformTween,
 * which guards both callbacks with a Ref and registers the target, while plain numbers and delayed
 * calls reach the manager directly. The last functions pass requests about a target on to the
 * manager. Without a manager, calls give an empty handle, zero or false.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Transform.h"

namespace engine::Tweens {

namespace {

// Both callbacks resolve the Ref each time they run and not once up front. If the transform is
// destroyed halfway, a read gives zeros and a write is skipped, where a captured pointer would
// dangle.
Tween TransformTween(Transform& target, TweenValueKind kind, std::function<Vector4(Transform&)> get,
                     std::function<void(Transform&, const Vector4&)> set, Vector4 to, float duration) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return {};
    const Ref<Transform> ref(target);
    TweenValue value;
    value.kind = kind;
    value.get = [ref, get = std::move(get)]() -> Vector4 {
        Transform* t = ref.Get();
        return t ? get(*t) : Vector4{};
    };
    value.set = [ref, set = std::move(set)](const Vector4& v) {
        if (Transform* t = ref.Get()) set(*t, v);
    };
    Tween tween = manager->CreateValue(std::move(value), to, duration);
    tween.SetTarget(target);
    return tween;
}

// The component order must match UnpackRotation, which reads the same four slots back.
Vector4 PackRotation(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
// Normalised so that the transform gets a unit quaternion whatever length the interpolated
// components have: (0, 0, 0.5, 0.5) has length of about 0.71 and becomes about (0, 0, 0.71, 0.71).
Quaternion UnpackRotation(const Vector4& v) {
    return Quaternion{v.x, v.y, v.z, v.w}.Normalized();
}

// The coordinate travels in x of the packed value, whichever axis it belongs to. The setter
// rereads the position at each update and replaces one component, so an X and a Y tween can share
// a transform: at (1, 2, 3) with axis 1 and v.x = 5 it writes (1, 5, 3).
Tween LocalAxis(Transform& target, int axis, float to, float duration) {
    return TransformTween(
        target, TweenValueKind::Scalar,
        [axis](Transform& t) {
            return Vector4{t.GetLocalPosition()[axis], 0.0f, 0.0f, 0.0f};
        },
        [axis](Transform& t, const Vector4& v) {
            Vector3 p = t.GetLocalPosition();
            p[axis] = v.x;
            t.SetLocalPosition(p);
        },
        {to, 0.0f, 0.0f, 0.0f}, duration);
}

}  // namespace

Tween Move(Transform& target, Vector3 to, float duration) {
    return TransformTween(
        target, TweenValueKind::Vector, [](Transform& t) { return Vector4(t.GetPosition()); },
        [](Transform& t, const Vector4& v) { t.SetPosition(v.XYZ()); }, Vector4(to), duration);
}

Tween LocalMove(Transform& target, Vector3 to, float duration) {
    return TransformTween(
        target, TweenValueKind::Vector, [](Transform& t) { return Vector4(t.GetLocalPosition()); },
        [](Transform& t, const Vector4& v) { t.SetLocalPosition(v.XYZ()); }, Vector4(to), duration);
}

Tween LocalMoveX(Transform& target, float to, float duration) {
    return LocalAxis(target, 0, to, duration);
}
Tween LocalMoveY(Transform& target, float to, float duration) {
    return LocalAxis(target, 1, to, duration);
}
Tween LocalMoveZ(Transform& target, float to, float duration) {
    return LocalAxis(target, 2, to, duration);
}

Tween Scale(Transform& target, Vector3 to, float duration) {
    return TransformTween(
        target, TweenValueKind::Vector, [](Transform& t) { return Vector4(t.GetLocalScale()); },
        [](Transform& t, const Vector4& v) { t.SetLocalScale(v.XYZ()); }, Vector4(to), duration);
}

// Only the end is uniform: from (1, 2, 1) towards 3 the axes start apart and meet at (3, 3, 3).
Tween Scale(Transform& target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
}

// The end is turned into a quaternion here, so whole turns in the angles are lost: 360 degrees
// about an axis is the same orientation as 0.
Tween Rotate(Transform& target, Vector3 toEuler, float duration) {
    return TransformTween(
        target, TweenValueKind::Rotation, [](Transform& t) { return PackRotation(t.GetRotation()); },
        [](Transform& t, const Vector4& v) { t.SetRotation(UnpackRotation(v)); },
        PackRotation(Quaternion::Euler(toEuler)), duration);
}

Tween LocalRotate(Transform& target, Vector3 toEuler, float duration) {
    return TransformTween(
        target, TweenValueKind::Rotation, [](Transform& t) { return PackRotation(t.GetLocalRotation()); },
        [](Transform& t, const Vector4& v) { t.SetLocalRotation(UnpackRotation(v)); },
        PackRotation(Quaternion::Euler(toEuler)), duration);
}

// An empty getter reads as 0 and an empty setter drops the value, so neither throws
// std::bad_function_call during an update.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return {};
    TweenValue value;
    value.kind = TweenValueKind::Scalar;
    value.get = [get = std::move(get)]() { return Vector4{get ? get() : 0.0f, 0.0f, 0.0f, 0.0f}; };
    value.set = [set = std::move(set)](const Vector4& v) {
        if (set) set(v.x);
    };
    return manager->CreateValue(std::move(value), {to, 0.0f, 0.0f, 0.0f}, duration);
}

// Has no getter; the start value goes in through the other CreateValue overload.
Tween FromTo(float from, float to, float duration, std::function<void(float)> set) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return {};
    TweenValue value;
    value.kind = TweenValueKind::Scalar;
    value.set = [set = std::move(set)](const Vector4& v) {
        if (set) set(v.x);
    };
    return manager->CreateValue(std::move(value), {from, 0.0f, 0.0f, 0.0f}, {to, 0.0f, 0.0f, 0.0f}, duration);
}

// Without a manager the callback is discarded and does not run.
Tween DelayedCall(float delay, std::function<void()> callback) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->CreateDelayedCall(delay, std::move(callback)) : Tween{};
}

Sequence NewSequence() {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->CreateSequence() : Sequence{};
}

int Complete(const Object& target) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->CompleteTarget(target) : 0;
}

int Kill(const Object& target, bool complete) {
    TweenManager* manager = TweenManager::Current();
    return manager ? manager->KillTarget(target, complete) : 0;
}

bool IsTweening(const Object& target) {
    TweenManager* manager = TweenManager::Current();
    return manager && manager->HasTweens(target);
}

}  // namespace engine::Tweens
