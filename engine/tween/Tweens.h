#pragma once
// Making tweens. Each call starts a tween on TweenManager::Current(), to be
// updated from the next tween step on; it returns an inactive handle when no
// manager exists. The from value is read when the tween starts (after its
// delay). Transform tweens are found by Complete/Kill under their transform
// and stop by themselves once it is destroyed.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

class Transform;

namespace Tweens {

Tween Move(Transform& target, Vector3 to, float duration);
Tween LocalMove(Transform& target, Vector3 to, float duration);
// One local axis (axis 0, 1, 2 = x, y, z), the others left free for other tweens.
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);
Tween Scale(Transform& target, Vector3 to, float duration);
Tween Scale(Transform& target, float to, float duration);
// Rotation towards Euler angles (degrees) along the shortest arc.
Tween Rotate(Transform& target, Vector3 toEuler, float duration);
Tween LocalRotate(Transform& target, Vector3 toEuler, float duration);

// Any number through a getter and setter, with no target.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
// From a fixed start value, writing every update through set.
Tween FromTo(float from, float to, float duration, std::function<void(float)> set);

Tween DelayedCall(float delay, std::function<void()> callback);
Sequence NewSequence();

// Every tween on target: jump to end values and run completions / stop where they stand.
int Complete(const Object& target);
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

// A value of a Ref-held object through a getter and setter: the tween is found
// under the object and ends when it is destroyed. TValue: float, Vector2,
// Vector3, Vector4 or Color. get(T&) -> TValue, set(T&, TValue).
template <class T, class TValue, class Get, class Set>
Tween ToTarget(T& target, Get get, Set set, TValue to, float duration);

// Group opacity and image fill: for any T with OpacityProperty<T> /
// FillAmountProperty<T> specialised (see TweenProperty.h).
template <class T>
Tween Fade(T& target, float to, float duration);
template <class T>
Tween FillAmount(T& target, float to, float duration);

// ---- implementation ---------------------------------------------------------

namespace detail {
inline Vector4 Pack(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}
inline Vector4 Pack(Vector2 v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
inline Vector4 Pack(Vector3 v) {
    return {v.x, v.y, v.z, 0.0f};
}
inline Vector4 Pack(Vector4 v) {
    return v;
}
inline Vector4 Pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}
template <class TValue>
TValue Unpack(const Vector4& v) {
    if constexpr (std::is_same_v<TValue, float>) {
        return v.x;
    } else if constexpr (std::is_same_v<TValue, Vector2>) {
        return Vector2{v.x, v.y};
    } else if constexpr (std::is_same_v<TValue, Vector3>) {
        return Vector3{v.x, v.y, v.z};
    } else if constexpr (std::is_same_v<TValue, Color>) {
        return Color{v.x, v.y, v.z, v.w};
    } else {
        return v;
    }
}
}  // namespace detail

template <class T, class TValue, class Get, class Set>
Tween ToTarget(T& target, Get get, Set set, TValue to, float duration) {
    TweenManager* manager = TweenManager::Current();
    if (!manager) return {};
    const Ref<T> ref(target);
    TweenValue value;
    value.kind = std::is_same_v<TValue, float> ? TweenValueKind::Scalar : TweenValueKind::Vector;
    value.get = [ref, get]() -> Vector4 {
        T* t = ref.Get();
        return t ? detail::Pack(static_cast<TValue>(get(*t))) : Vector4{};
    };
    value.set = [ref, set](const Vector4& v) {
        if (T* t = ref.Get()) set(*t, detail::Unpack<TValue>(v));
    };
    Tween tween = manager->CreateValue(std::move(value), detail::Pack(to), duration);
    tween.SetTarget(target);
    return tween;
}

template <class T>
Tween Fade(T& target, float to, float duration) {
    return ToTarget(
        target, [](T& t) { return OpacityProperty<T>::Get(t); },
        [](T& t, float v) { OpacityProperty<T>::Set(t, v); }, to, duration);
}

template <class T>
Tween FillAmount(T& target, float to, float duration) {
    return ToTarget(
        target, [](T& t) { return FillAmountProperty<T>::Get(t); },
        [](T& t, float v) { FillAmountProperty<T>::Set(t, v); }, to, duration);
}

}  // namespace Tweens
}  // namespace engine
