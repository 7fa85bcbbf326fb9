/*
 * Counts a number of seconds down on a text and then hides the menu; OnShowEnd starts the routine,
 * so Init must have set the duration before the show transition ends.
 */
#include "framework/ads/AutoAdsMenu.h"

#include <string>

#include "engine/routine/Waits.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"

namespace Menus {

AutoAdsMenu* AutoAdsMenu::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<AutoAdsMenu>::Instance();
}

void AutoAdsMenu::Init(int duration) {
    m_duration = duration;
    ShowDuration();
}

void AutoAdsMenu::ShowDuration() {
    if (engine::Text* timer = m_timer.Get()) timer->SetText(std::to_string(m_duration));
}

void AutoAdsMenu::OnShowEnd() {
    Menu::OnShowEnd();
    StartRoutine(Countdown());
}

engine::Routine AutoAdsMenu::Countdown() {
    // A duration of zero or less skips the loop.
    while (m_duration > 0) {
        co_await engine::WaitSeconds(1.0);
        --m_duration;
        ShowDuration();
    }
    Hide();
}

}  // namespace Menus
