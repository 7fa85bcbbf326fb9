/*
 * Wraps a level label and a Next button so that callers need not hold either; a call whose widget
 * is missing does nothing.
 */
#include "game/menus/TestMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/menus/MenuAccessor.h"

namespace Menus {

TestMenu* TestMenu::Instance() {
    return BrisvaneTools::Menus::MenuAccessor<TestMenu>::Instance();
}

void TestMenu::SetCurrentLevelText(const std::string& text) {
    if (engine::Text* label = m_currentLevelText.Get()) label->SetText(text);
}

engine::ListenerId TestMenu::AddNextButtonListener(std::function<void()> callback) {
    engine::Button* button = m_nextButton.Get();
    // Without a button the callback is dropped and a default id comes back. Keep a real id, since
    // RemoveNextButtonListener needs it.
    return button ? button->OnClick().AddListener(std::move(callback)) : engine::ListenerId{};
}

void TestMenu::RemoveNextButtonListener(engine::ListenerId listener) {
    if (engine::Button* button = m_nextButton.Get()) button->OnClick().RemoveListener(listener);
}

void TestMenu::LockNextButton() {
    if (engine::Button* button = m_nextButton.Get()) button->SetInteractable(false);
}

void TestMenu::UnlockNextButton() {
    if (engine::Button* button = m_nextButton.Get()) button->SetInteractable(true);
}

}  // namespace Menus
