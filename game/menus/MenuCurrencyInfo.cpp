/*
 * Keeps a shown total, _value, and animates it with two independent routines, one rolling the
 * number and one bouncing the icon; starting either first stops its predecessor through the stored
 * handle. Refresh with a world position also sends a coin, which is listed in _allCurrencyObjects
 * until its callback reaches RemoveCurrencyObject and sets off the bounce. OnHideEnd destroys
 * coins still in flight and stops both routines.
 */
#include "game/menus/MenuCurrencyInfo.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"
#include "game/menus/CurrencyObject.h"

namespace Menus {

MenuCurrencyInfo* MenuCurrencyInfo::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<MenuCurrencyInfo>::Instance();
}

engine::Camera* MenuCurrencyInfo::Camera() {
    if (!m_camera) m_camera = engine::Camera::Main();
    return m_camera.Get();
}

bool MenuCurrencyInfo::IsLive() const {
    return GetSceneObject()->IsActiveInHierarchy() && IsEnabled();
}

void MenuCurrencyInfo::ShowValue() {
    // Rounds down, so 9.9 in the middle of a roll shows as 9; the cast drops the decimals
    // std::to_string would print for a float.
    if (engine::Text* label = _valueText.Get())
        label->SetText(std::to_string(static_cast<long long>(std::floor(_value))));
}

void MenuCurrencyInfo::SetInstantly(float value) {
    StopRoutine(_refresher);
    _value = value;
    ShowValue();
}

void MenuCurrencyInfo::StartRoll(float target) {
    StopRoutine(_refresher);
    _refresher = StartRoutine(Roll(target));
}

void MenuCurrencyInfo::Refresh(float value) {
    if (!IsLive()) return;
    StartRoll(value);
    Bounce();
}

// The number rolls at once and does not wait for the coin; it also rolls when no coin can be made.
// The bounce is left to the coin's arrival, so there is none without a coin.
void MenuCurrencyInfo::Refresh(float value, engine::Vector3 fromWorldPosition) {
    if (!IsLive()) return;
    engine::Camera* camera = Camera();
    const engine::SceneObject* prefab = _currencyObjectPrefab.Get();
    const engine::Transform* icon = _iconTransform.Get();
    if (camera && prefab && icon) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(fromWorldPosition);
        engine::SceneObject* copy = engine::Instantiate(*prefab, GetTransform());
        CurrencyObject* coin = copy ? copy->GetComponent<CurrencyObject>() : nullptr;
        if (coin) {
            // Listed before it starts, so the arrival callback finds the coin to remove.
            _allCurrencyObjects.emplace_back(coin);
            const engine::Ref<MenuCurrencyInfo> self(*this);
            coin->Move(engine::Vector3(screen.x, screen.y, 0.0f), icon->GetPosition(),
                       [self](CurrencyObject& c) {
                           if (MenuCurrencyInfo* menu = self.Get()) menu->RemoveCurrencyObject(c);
                       });
        } else if (copy) {
            engine::LogError("MenuCurrencyInfo: the coin template carries no CurrencyObject!");
            engine::Destroy(*copy);
        }
    } else {
        engine::LogWarning("MenuCurrencyInfo: no camera, coin template or icon; no coin flies!");
    }
    StartRoll(value);
}

void MenuCurrencyInfo::RemoveCurrencyObject(CurrencyObject& currencyObject) {
    std::erase_if(_allCurrencyObjects,
                  [&](const engine::Ref<CurrencyObject>& c) { return c.Get() == &currencyObject; });
    Bounce();
}

void MenuCurrencyInfo::Bounce() {
    StopRoutine(_bouncer);
    _bouncer = StartRoutine(BounceRoutine());
}

void MenuCurrencyInfo::OnHideEnd() {
    // Destroying a coin does not pass through MoveEnded, so no callback erases from the list while
    // this loop walks it.
    for (const engine::Ref<CurrencyObject>& coin : _allCurrencyObjects)
        if (CurrencyObject* c = coin.Get()) engine::DestroyImmediate(*c->GetSceneObject());
    _allCurrencyObjects.clear();
    StopRoutine(_bouncer);
    StopRoutine(_refresher);
}

engine::Routine MenuCurrencyInfo::Roll(float target) {
    // Starts from the value reached so far, so a roll cut short goes on without a jump: from 100
    // to 200 the value after 0.25 s is 150, and a new target rolls from there.
    const float from = _value;
    const double start = engine::Time::GameTime();
    for (;;) {
        const float elapsed = static_cast<float>(engine::Time::GameTime() - start);
        if (elapsed >= REFRESH_TIME) break;
        _value = engine::Mathf::Lerp(from, target, elapsed / REFRESH_TIME);
        ShowValue();
        co_await engine::NextFrame();
    }
    _value = target;
    ShowValue();
}

engine::Routine MenuCurrencyInfo::BounceRoutine() {
    const double start = engine::Time::GameTime();
    for (;;) {
        const float elapsed = static_cast<float>(engine::Time::GameTime() - start);
        if (elapsed >= _bounceDuration) break;
        if (engine::Transform* t = _bounceTransform.Get()) {
            const float s = _bounceCurve.Evaluate(elapsed / _bounceDuration);
            t->SetLocalScale(engine::Vector3(s, s, s));
        }
        co_await engine::NextFrame();
    }
    // Ends at exactly 1, whatever scale the last evaluated frame left.
    if (engine::Transform* t = _bounceTransform.Get()) t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace Menus
