/*
 * Turns the settings of each transition kind into tracks that animate a menu's body, or into one
 * immediate look. Play gathers the body's parts, builds one or two tracks from them and hands the
 * resulting routine to the menu manager. SetToFrom and SetToTo stop the manager's routine for that
 * menu first and then write the start or end values directly. Positions are stored as fractions
 * and become distances through the frame size measured at the moment of the call.
 */
#include "framework/menus/transitions/TransitionKinds.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/Body.h"
#include "framework/menus/Menu.h"
#include "framework/menus/transitions/TransitionRoutines.h"

namespace BrisvaneTools::Menus::Transitions {

namespace {

// What a body offers to animate; any part may be missing.
struct BodyParts {
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::RectTransform> frame;
    engine::Ref<engine::Transform> transform;
    engine::Vector2 size;  // of the frame, measured now
};

// Without a body the references stay empty, and the setters and tracks below then do nothing. The
// size is a snapshot: a frame resized during an animation keeps the distances computed at its
// start.
BodyParts PartsOf(Menu& menu) {
    BodyParts parts;
    Body* body = menu.GetBody();
    if (!body) return parts;
    parts.group = body->Group();
    parts.frame = body->Frame();
    // Scale is written to the body's own transform, while position goes to the rectangle that the
    // body names as its frame.
    parts.transform = body->GetTransform();
    if (engine::RectTransform* frame = parts.frame.Get()) {
        const engine::Rect r = frame->GetRect();
        parts.size = {r.width, r.height};
    }
    return parts;
}

// Works per axis: the fraction (0, -0.5) on a body of 946 by 2048 gives the position (0, -1024).
engine::Vector2 Scaled(engine::Vector2 fraction, engine::Vector2 size) {
    return {fraction.x * size.x, fraction.y * size.y};
}

void SetAlpha(const BodyParts& parts, float alpha) {
    if (engine::CanvasGroup* g = parts.group.Get()) g->SetAlpha(alpha);
}
void SetPosition(const BodyParts& parts, engine::Vector2 position) {
    if (engine::RectTransform* f = parts.frame.Get()) f->SetAnchoredPosition(position);
}
void SetScale(const BodyParts& parts, engine::Vector3 scale) {
    if (engine::Transform* t = parts.transform.Get()) t->SetLocalScale(scale);
}

Track FadeTrack(const BodyParts& parts, float delay, float duration, const engine::AnimationCurve& curve,
                float from, float to) {
    // The track holds the reference, not a raw pointer, and asks it again at each step, because
    // the routine goes on after Play has returned. The clamped blend keeps opacity between the two
    // ends: from 0 to 1, a curve value of 1.1 still gives 1.
    return {delay, duration, curve, [group = parts.group, from, to](float f) {
                if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(BlendClamped(from, to, f));
            }};
}

Track MoveTrack(const BodyParts& parts, float delay, float duration, const engine::AnimationCurve& curve,
                engine::Vector2 fromFraction, engine::Vector2 toFraction) {
    // Both ends are fixed here, before the routine starts, so the steps only blend between two
    // constant positions.
    const engine::Vector2 from = Scaled(fromFraction, parts.size);
    const engine::Vector2 to = Scaled(toFraction, parts.size);
    // Unclamped, so a curve may overshoot: from x = -500 to 0, a curve value of 1.1 gives x = 50
    // before the body settles at 0.
    return {delay, duration, curve, [frame = parts.frame, from, to](float f) {
                if (engine::RectTransform* r = frame.Get())
                    r->SetAnchoredPosition(BlendUnclamped(from, to, f));
            }};
}

Track ScaleTrack(const BodyParts& parts, float delay, float duration, const engine::AnimationCurve& curve,
                 engine::Vector3 from, engine::Vector3 to) {
    // Unclamped like the movement: from 0 to 1, a curve value of 1.2 shows the body at 1.2 times
    // its size for that step.
    return {delay, duration, curve, [transform = parts.transform, from, to](float f) {
                if (engine::Transform* t = transform.Get()) t->SetLocalScale(BlendUnclamped(from, to, f));
            }};
}

void PlayTracks(Menu& menu, std::vector<Track> tracks, std::function<void()> callback) {
    PlayOnManager(menu, TracksRoutine(std::move(tracks), std::move(callback)));
}

}  // namespace

// ---- Fade ----

void Fade::Play(Menu& menu, std::function<void()> callback) {
    PlayTracks(menu, {FadeTrack(PartsOf(menu), 0.0f, _duration, _curve, _fromAlpha, _toAlpha)},
               std::move(callback));
}
void Fade::SetToFrom(Menu& menu) {
    // Stopping comes first, since a routine still running would overwrite this look at its next
    // step. Its callback is dropped with it.
    StopOnManager(menu);
    SetAlpha(PartsOf(menu), _fromAlpha);
}
// Gives the same opacity as a finished Play, because a blend factor of 1 returns the end value
// exactly.
void Fade::SetToTo(Menu& menu) {
    StopOnManager(menu);
    SetAlpha(PartsOf(menu), _toAlpha);
}

// ---- Move ----

void Move::Play(Menu& menu, std::function<void()> callback) {
    PlayTracks(menu, {MoveTrack(PartsOf(menu), 0.0f, _duration, _curve, _from, _to)}, std::move(callback));
}
void Move::SetToFrom(Menu& menu) {
    StopOnManager(menu);
    // One snapshot supplies both the frame to move and the size that scales the fraction.
    const BodyParts parts = PartsOf(menu);
    SetPosition(parts, Scaled(_from, parts.size));
}
void Move::SetToTo(Menu& menu) {
    StopOnManager(menu);
    const BodyParts parts = PartsOf(menu);
    SetPosition(parts, Scaled(_to, parts.size));
}

// ---- Scale ----

void Scale::Play(Menu& menu, std::function<void()> callback) {
    PlayTracks(menu, {ScaleTrack(PartsOf(menu), 0.0f, _duration, _curve, _from, _to)}, std::move(callback));
}
void Scale::SetToFrom(Menu& menu) {
    StopOnManager(menu);
    SetScale(PartsOf(menu), _from);
}
void Scale::SetToTo(Menu& menu) {
    StopOnManager(menu);
    SetScale(PartsOf(menu), _to);
}

// ---- MoveAndFade ----

float MoveAndFade::MoveFadeProperties::TotalDuration() const {
    // The later of the two ends, not the sum: a fade with delay 0.1 and duration 0.25 ends at
    // 0.35, a move with delay 0 and duration 0.3 ends at 0.3, so the result is 0.35.
    return std::max(FadeDelay + FadeDuration, MoveDelay + MoveDuration);
}

void MoveAndFade::Play(Menu& menu, std::function<void()> callback) {
    const MoveFadeProperties& p = _moveFadeProperties;
    // Both tracks share these parts and run in one routine, so the callback waits for whichever
    // ends later.
    const BodyParts parts = PartsOf(menu);
    PlayTracks(menu,
               {FadeTrack(parts, p.FadeDelay, p.FadeDuration, p.FadeCurve, p.FromAlpha, p.ToAlpha),
                MoveTrack(parts, p.MoveDelay, p.MoveDuration, p.MoveCurve, p.FromPosition, p.ToPosition)},
               std::move(callback));
}
void MoveAndFade::SetToFrom(Menu& menu) {
    StopOnManager(menu);
    const BodyParts parts = PartsOf(menu);
    SetPosition(parts, Scaled(_moveFadeProperties.FromPosition, parts.size));
    SetAlpha(parts, _moveFadeProperties.FromAlpha);
}
void MoveAndFade::SetToTo(Menu& menu) {
    StopOnManager(menu);
    const BodyParts parts = PartsOf(menu);
    SetPosition(parts, Scaled(_moveFadeProperties.ToPosition, parts.size));
    SetAlpha(parts, _moveFadeProperties.ToAlpha);
}

// ---- Pop ----

float Pop::PopProperties::TotalDuration() const {
    // Follows the same rule as the routine's own total, which is worked out separately from the
    // tracks: a fade ending at 0.25 and a scale running from 0.2 to 0.45 give 0.45.
    return std::max(FadeDelay + FadeDuration, ScaleDelay + ScaleDuration);
}

void Pop::Play(Menu& menu, std::function<void()> callback) {
    const PopProperties& p = _popProperties;
    const BodyParts parts = PartsOf(menu);
    PlayTracks(menu,
               {FadeTrack(parts, p.FadeDelay, p.FadeDuration, p.FadeCurve, p.FromAlpha, p.ToAlpha),
                ScaleTrack(parts, p.ScaleDelay, p.ScaleDuration, p.ScaleCurve, p.FromScale, p.ToScale)},
               std::move(callback));
}
void Pop::SetToFrom(Menu& menu) {
    // A single stop covers both opacity and scale, since Play put them in one routine.
    StopOnManager(menu);
    const BodyParts parts = PartsOf(menu);
    SetScale(parts, _popProperties.FromScale);
    SetAlpha(parts, _popProperties.FromAlpha);
}
void Pop::SetToTo(Menu& menu) {
    StopOnManager(menu);
    const BodyParts parts = PartsOf(menu);
    SetScale(parts, _popProperties.ToScale);
    SetAlpha(parts, _popProperties.ToAlpha);
}

}  // namespace BrisvaneTools::Menus::Transitions
