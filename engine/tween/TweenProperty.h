#pragma once
// Plug-in points for tweening properties of types the tween module does not
// know. A module that owns such a type specialises the trait next to it, e.g.
//
//   template <> struct engine::OpacityProperty<CanvasGroup> {
//     static float Get(const CanvasGroup& g) { return g.GetAlpha(); }
//     static void Set(CanvasGroup& g, float v) { g.SetAlpha(v); }
//   };
//
// and Tweens::Fade(group, 1.0f, 0.25f) works for it.

namespace engine {

template <class T>
struct OpacityProperty;  // static float Get(const T&); static void Set(T&, float)

template <class T>
struct FillAmountProperty;  // static float Get(const T&); static void Set(T&, float)

}  // namespace engine
