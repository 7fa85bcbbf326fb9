#pragma once
// The animated transition kinds. Each drives the menu's Body on the real clock (menus animate
// at full speed whatever the time scale) through MenuManager::PlayTransition:
//   Fade          opacity of Body.Group (clamped blend)
//   Move          anchored position of Body.Frame, in fractions of the body's size (unclamped)
//   Scale         local scale of the body (unclamped)
//   MoveAndFade   opacity and position, each with its own delay, duration and curve
//   Pop           opacity and local scale, likewise
// A body that lacks what a kind drives is left alone; the timing and the callback still run.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/menus/transitions/Transition.h"

namespace BrisvaneTools::Menus::Transitions {

class Fade : public Transition {
public:
    float _duration = 0.25f;
    float _fromAlpha = 0.0f;
    float _toAlpha = 1.0f;
    engine::AnimationCurve _curve;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

class Move : public Transition {
public:
    float _duration = 0.25f;
    engine::AnimationCurve _curve;
    engine::Vector2 _from;
    engine::Vector2 _to;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

class Scale : public Transition {
public:
    float _duration = 0.25f;
    engine::AnimationCurve _curve;
    engine::Vector3 _from;
    engine::Vector3 _to;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

class MoveAndFade : public Transition {
public:
    struct MoveFadeProperties {
        float FromAlpha = 0.0f;
        float ToAlpha = 1.0f;
        float FadeDelay = 0.0f;
        float FadeDuration = 0.25f;
        engine::AnimationCurve FadeCurve;
        float MoveDelay = 0.0f;
        float MoveDuration = 0.25f;
        engine::AnimationCurve MoveCurve;
        engine::Vector2 FromPosition;
        engine::Vector2 ToPosition;
        float TotalDuration() const;
    };
    MoveFadeProperties _moveFadeProperties;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

class Pop : public Transition {
public:
    struct PopProperties {
        float FromAlpha = 0.0f;
        float ToAlpha = 1.0f;
        float FadeDelay = 0.0f;
        float FadeDuration = 0.25f;
        engine::AnimationCurve FadeCurve;
        float ScaleDelay = 0.0f;
        float ScaleDuration = 0.25f;
        engine::AnimationCurve ScaleCurve;
        engine::Vector3 FromScale;
        engine::Vector3 ToScale{1.0f, 1.0f, 1.0f};
        float TotalDuration() const;
    };
    PopProperties _popProperties;

    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

}  // namespace BrisvaneTools::Menus::Transitions
