#pragma once
// An animated coin counter: the number rolls to a new total in REFRESH_TIME seconds, the icon
// bounces, and coins fly from a point of the 3D world to the icon, each arrival bouncing it.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "framework/menus/Menu.h"

namespace engine {
class Camera;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace Menus {

class CurrencyObject;

class MenuCurrencyInfo : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.MenuCurrencyInfo";
    static constexpr float REFRESH_TIME = 0.5f;
    static MenuCurrencyInfo* Instance();

    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::SceneObject> _currencyObjectPrefab;
    engine::Ref<engine::Transform> _iconTransform;
    engine::Ref<engine::Transform> _bounceTransform;
    float _bounceDuration = 0.25f;
    engine::AnimationCurve _bounceCurve;
    float _value = 0.0f;
    engine::Ref<engine::Camera> m_camera;
    std::vector<engine::Ref<CurrencyObject>> _allCurrencyObjects;

    engine::Camera* Camera();
    void SetInstantly(float value);
    void Refresh(float value);
    void Refresh(float value, engine::Vector3 fromWorldPosition);
    void RemoveCurrencyObject(CurrencyObject& currencyObject);
    void Bounce();

protected:
    void OnHideEnd() override;

private:
    bool IsLive() const;
    void ShowValue();
    void StartRoll(float target);
    engine::Routine Roll(float target);
    engine::Routine BounceRoutine();

    engine::RoutineHandle _refresher;
    engine::RoutineHandle _bouncer;
};

}  // namespace Menus
