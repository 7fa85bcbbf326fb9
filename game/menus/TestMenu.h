#pragma once
// A level label with a Next button, for quick test builds.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "framework/menus/Menu.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Menus {

class TestMenu : public BrisvaneTools::Menus::Menu {
public:
    static constexpr const char* FullTypeName = "Menus.TestMenu";
    static TestMenu* Instance();

    engine::Ref<engine::Text> m_currentLevelText;
    engine::Ref<engine::Button> m_nextButton;

    void SetCurrentLevelText(const std::string& text);
    engine::ListenerId AddNextButtonListener(std::function<void()> callback);
    void RemoveNextButtonListener(engine::ListenerId listener);
    void LockNextButton();
    void UnlockNextButton();
};

}  // namespace Menus
