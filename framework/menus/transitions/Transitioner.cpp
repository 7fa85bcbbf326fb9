/*
 * Drives the full-screen cover through its closing and opening, and decides who gets input and
 * which callbacks run. A request picks the cover for the current mode, stops both covers, stores
 * its one-shot callback and starts the animation; the cover then calls back into Closed or Opened.
 * Input is taken when a close begins and released only when an open has finished. At start-up the
 * cover can be closed instantly and opened after a short wait.
 */
#include "framework/menus/transitions/Transitioner.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/log/GameCode.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/transitions/UiFader.h"
#include "framework/menus/transitions/UiSizeAnimator.h"

namespace BrisvaneTools::Menus::Transitions {

// Adds a canvas group when the object has none, so callers get null only without a scene object.
engine::CanvasGroup* Transitioner::Group() {
    if (!m_group && GetSceneObject()) {
        m_group = GetComponent<engine::CanvasGroup>();
        if (!m_group) m_group = GetSceneObject()->AddComponent<engine::CanvasGroup>();
    }
    return m_group.Get();
}

UiFader* Transitioner::Fader() {
    if (!m_fader && GetSceneObject()) m_fader = GetSceneObject()->GetComponentInChildren<UiFader>(true);
    return m_fader.Get();
}

UiSizeAnimator* Transitioner::SizeAnimator() {
    if (!m_sizeAnimator && GetSceneObject())
        m_sizeAnimator = GetSceneObject()->GetComponentInChildren<UiSizeAnimator>(true);
    return m_sizeAnimator.Get();
}

void Transitioner::OnCreate() {
    s_instance = this;
    if (engine::SceneObject* object = GetSceneObject()) object->PersistAcrossScenes();
    // The covers work from copies, so they must have them before StartUp closes one of them.
    PushSettingsToCovers();
}

// The covers keep copies of the colour, the sprite and the durations.
void Transitioner::PushSettingsToCovers() {
    if (UiFader* fader = Fader()) fader->Setup(_color, _closeDuration, _openDuration);
    if (UiSizeAnimator* animator = SizeAnimator())
        animator->Setup(_sprite, _color, _closeDuration, _openDuration);
    // A transitioner that starts uncovered has nothing to open.
    if (!_startClosed) _autoOpenAtStart = false;
}

void Transitioner::OnStart() {
    StartRoutine(StartUp());
}

engine::Routine Transitioner::StartUp() {
    if (_startClosed) {
        TakeInput(true);
        const EMode mode = CheckedMode();
        ActivateCovers(mode);
        if (mode == EMode::SpriteMask) {
            if (UiSizeAnimator* animator = SizeAnimator()) animator->CloseInstantly();
        } else if (UiFader* fader = Fader()) {
            fader->CloseInstantly();
        }
    }
    co_await engine::WaitSeconds(INIT_DELAY);
    if (_startClosed && _autoOpenAtStart) Open({});
}

Transitioner::EMode Transitioner::CheckedMode() const {
    if (_mode == EMode::ColorFade || _mode == EMode::SpriteMask) return _mode;
    engine::LogError("Transitioner mode " + std::to_string(static_cast<int>(_mode)) +
                     " is unknown, using the colour fade!");
    return EMode::ColorFade;
}

// Visibility and raycast blocking change together, so an invisible cover does not swallow input.
void Transitioner::TakeInput(bool take) {
    if (engine::CanvasGroup* group = Group()) {
        group->SetAlpha(take ? 1.0f : 0.0f);
        group->SetBlocksRaycasts(take);
    }
}

void Transitioner::ActivateCovers(EMode mode) {
    UiFader* fader = Fader();
    UiSizeAnimator* animator = SizeAnimator();
    // A request supersedes whatever either cover was doing.
    if (fader) fader->Stop();
    if (animator) animator->Stop();
    if (fader && fader->GetSceneObject()) fader->GetSceneObject()->SetActive(mode == EMode::ColorFade);
    if (animator && animator->GetSceneObject())
        animator->GetSceneObject()->SetActive(mode == EMode::SpriteMask);
}

void Transitioner::Close(Action onEnd) {
    TakeInput(true);
    const EMode mode = CheckedMode();
    ActivateCovers(mode);
    // A close cancels a pending open, so that callback is dropped; the next line likewise replaces
    // the callback of an earlier close.
    _onOpened = nullptr;
    _onClosed = std::move(onEnd);
    // The cover keeps this closure beyond the call, so it holds a reference that is checked before
    // use instead of a bare pointer.
    engine::Ref<Transitioner> self(this);
    auto closed = [self] {
        if (Transitioner* t = self.Get()) t->Closed();
    };
    // The cast gives both branches the common base type, which the conditional needs for two
    // different pointer types.
    UiCover* cover = mode == EMode::SpriteMask ? static_cast<UiCover*>(SizeAnimator()) : Fader();
    if (cover) {
        cover->Close(_closeCurve, closed);
    } else {
        // With no cover for the mode, the close completes at once, inside this call, so the
        // caller's callback still runs.
        closed();
    }
}

void Transitioner::Closed() {
    if (_onClosed) {
        // The callback is moved out and its field cleared before the call. A callback that itself
        // requests a Close or Open can then store a new one without it being wiped afterwards.
        Action onClosed = std::move(_onClosed);
        _onClosed = nullptr;
        engine::CallGameCode(typeid(*this), "Close callback", onClosed);
    }
    if (OnClosed) engine::CallGameCode(typeid(*this), "OnClosed", OnClosed);
    // Menus are hidden last, after both callbacks, when the screen is already covered.
    if (_hideAllMenusOnClosed) {
        if (MenuManager* manager = MenuManager::Instance()) manager->HideAllMenusImmediately();
    }
}

// Input is not released here: the group keeps its state during the animation, and Opened changes
// it at the end.
void Transitioner::Open(Action onEnd) {
    const EMode mode = CheckedMode();
    ActivateCovers(mode);
    _onClosed = nullptr;
    _onOpened = std::move(onEnd);
    engine::Ref<Transitioner> self(this);
    auto opened = [self] {
        if (Transitioner* t = self.Get()) t->Opened();
    };
    UiCover* cover = mode == EMode::SpriteMask ? static_cast<UiCover*>(SizeAnimator()) : Fader();
    if (cover) {
        cover->Open(_openCurve, opened);
    } else {
        opened();
    }
}

void Transitioner::Opened() {
    // Comes before the callbacks, so they already run with the screen free for input.
    TakeInput(false);
    if (_onOpened) {
        Action onOpened = std::move(_onOpened);
        _onOpened = nullptr;
        engine::CallGameCode(typeid(*this), "Open callback", onOpened);
    }
    if (OnOpened) engine::CallGameCode(typeid(*this), "OnOpened", OnOpened);
}

}  // namespace BrisvaneTools::Menus::Transitions
