#pragma once
// What the victory and the defeat screens share: the reward label, the one button that pays
// the reward and reloads behind the screen transition, once per showing and only after the
// show transition has ended. A reward the player has won is not lost when the application
// closes on the screen: it is paid (and saved) then, and the button later pays nothing more.
#include <cstdint>

#include "engine/core/Ref.h"
#include "framework/menus/Menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Menus {

class ResultMenu : public BrisvaneTools::Menus::Menu {
public:
    engine::Ref<engine::Text> CoinsEarnedTxt;
    engine::Ref<engine::Button> _button;
    std::int32_t _currencyEarned = 0;

    void OnBtnClick();
    bool IsRewardPaid() const { return _paid; }

    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;

protected:
    // Sets the reward and its label as the screen starts showing.
    void BeginShowing(std::int32_t reward, bool showLabel);
    // The button reacts from now on.
    void ListenToButton();

private:
    void PayReward();

    bool _paid = false;
};

}  // namespace Menus
