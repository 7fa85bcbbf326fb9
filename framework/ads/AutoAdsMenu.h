#pragma once
// The countdown shown before an automatic interstitial: Init(seconds) writes the
// number; once its show transition has ended it counts down one game second at a
// time (5, 4, 3, 2, 1, 0) and hides itself on reaching 0.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/menus/Menu.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Menus {

class AutoAdsMenu : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.AutoAdsMenu";

    // The live countdown menu; created as a managed menu when the menu manager
    // exists and none is live; none without a menu manager.
    static AutoAdsMenu* Instance();

    void Init(int duration);
    int Duration() const { return m_duration; }

    engine::Ref<engine::Text> m_timer;

protected:
    void OnShowEnd() override;

private:
    friend void DescribeAutoAdsMenu(engine::TypeBuilder<AutoAdsMenu>& t);
    engine::Routine Countdown();
    void ShowDuration();

    std::int32_t m_duration = 0;
};

}  // namespace Menus
