#pragma once
// The full-screen cover that hides scene changes: Close covers the screen, the caller swaps
// the level behind it, Open uncovers it. Two looks (EMode): a colour fade (UiFader) or a
// sprite-shaped opening (UiSizeAnimator), both among the transitioner's descendants. It
// survives scene changes, starts covered and opens by itself INIT_DELAY seconds (game time)
// after start-up, and by default hides every menu at once when a close completes.
//
// Close and Open overlap: the newer request wins. It stops both covers' routines and drops
// the older request's one-shot callback, which is therefore never called.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace BrisvaneTools::Menus {
struct MenusTypeAccess;
}

namespace BrisvaneTools::Menus::Transitions {

class UiFader;
class UiSizeAnimator;

class Transitioner : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    enum class EMode : std::int32_t { ColorFade = 0, SpriteMask = 1 };
    static constexpr float INIT_DELAY = 0.5f;

    static Transitioner* Instance() { return s_instance.Get(); }
    static bool Exists() { return Instance() != nullptr; }

    engine::CanvasGroup* Group();
    UiFader* Fader();
    UiSizeAnimator* SizeAnimator();
    EMode Mode() const { return _mode; }
    void SetMode(EMode mode) { _mode = mode; }

    void Close(Action onEnd);
    void Open(Action onEnd);
    // End steps the covers call back.
    void Closed();

    Action OnClosed;
    Action OnOpened;

    void OnCreate() override;
    void OnStart() override;

private:
    friend struct Menus::MenusTypeAccess;
    void Opened();
    // The mode in force: an unknown value is reported once per request and fades.
    EMode CheckedMode() const;
    void ActivateCovers(EMode mode);
    void PushSettingsToCovers();
    void TakeInput(bool take);
    engine::Routine StartUp();

    static inline engine::Ref<Transitioner> s_instance;

    EMode _mode = EMode::ColorFade;
    engine::Ref<UiFader> m_fader;
    engine::Ref<UiSizeAnimator> m_sizeAnimator;
    engine::Ref<engine::CanvasGroup> m_group;
    bool _startClosed = true;
    bool _autoOpenAtStart = true;
    bool _hideAllMenusOnClosed = true;
    std::string _sprite;
    engine::Color _color{0.0f, 0.0f, 0.0f, 1.0f};
    float _closeDuration = 0.5f;
    engine::AnimationCurve _closeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float _openDuration = 0.5f;
    engine::AnimationCurve _openCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Action _onClosed;
    Action _onOpened;
};

}  // namespace BrisvaneTools::Menus::Transitions
