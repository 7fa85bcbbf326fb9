#pragma once
// A level number with a fill bar whose fill follows Refresh in REFRESH_TIME seconds.
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/menus/Menu.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Menus {

class MenuLevelProgress : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.MenuLevelProgress";
    static constexpr float REFRESH_TIME = 0.15f;
    static MenuLevelProgress* Instance();

    engine::Ref<engine::Text> _levelInfoText;
    engine::Ref<engine::Image> _fillMask;
    float _currentValue = 0.0f;

    void Setup(int level);
    void Refresh(float value);

private:
    void SetFill(float value);
    engine::Routine Fill(float target);

    engine::RoutineHandle _refresher;
};

}  // namespace Menus
