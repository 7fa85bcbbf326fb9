// The ready menus no game flow calls yet (the level progress bar, the animated coin counter
// with its flying coins, the test menu) and the label formats of the header menus, on the
// main scene's menu manager.
#include "engine/ui/Image.h"
#include "game/menus/CurrencyObject.h"
#include "game/menus/MenuCurrencyInfo.h"
#include "game/menus/MenuLevelProgress.h"
#include "game/menus/TestMenu.h"
#include "tests/game/session/SessionFixture.h"

namespace sessiontest {
namespace {

using ReadyMenus = SessionTest;

TEST_F(ReadyMenus, HeaderLabelsUseTheirFormats) {
    Launch();
    struct Case {
        int value;
        const char* level;
        const char* coins;
    };
    // Neither label clamps or hides a value: zero is shown as "0", and -5 comes out as "LEVEL -5"
    // in the header and "-5" in the coin counter.
    for (const Case& c : {Case{1, "LEVEL 1", "1"}, Case{0, "LEVEL 0", "0"}, Case{-5, "LEVEL -5", "-5"}}) {
        Menus::MenuInGame::Instance()->SetLevel(c.value);
        Menus::Currency::Instance()->UpdateDisplay(c.value);
        EXPECT_EQ(Label(Menus::MenuInGame::Instance()->levelTxt), c.level);
        EXPECT_EQ(Label(Menus::Currency::Instance()->currencyTxt), c.coins);
    }
}

TEST_F(ReadyMenus, TheLevelProgressBarFillsInATenthOfASecondAndASecondRefreshStartsWhereTheFirstIs) {
    Launch();
    Menus::MenuLevelProgress* bar = Menus::MenuLevelProgress::Instance();
    ASSERT_TRUE(bar);
    bar->Setup(0);
    // Setup(0) leaves the label empty, while Setup(7) further down writes "7", so zero means no
    // level to show.
    EXPECT_EQ(Label(bar->_levelInfoText), "");
    bar->Refresh(1.0f);
    Frame();
    EXPECT_EQ(bar->_currentValue, 0.0f) << "a hidden bar does not move";
    bar->ShowImmediately();
    bar->Setup(7);
    EXPECT_EQ(Label(bar->_levelInfoText), "7");
    EXPECT_EQ(bar->_fillMask->GetFillAmount(), 0.0f);
    bar->Refresh(1.0f);
    // Four frames are about 0.067 s of a fill that takes 0.1 s. The wide bounds only ask that the
    // fill is under way, neither at its start nor finished.
    Frames(4);
    const float reached = bar->_currentValue;
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.8f);
    // A second refresh that jumped to the first one's target would be above the reached value
    // after a frame, and one that jumped to its own target would already be at 0. The two checks
    // below rule out both.
    bar->Refresh(0.0f);
    Frame();
    EXPECT_LE(bar->_currentValue, reached) << "from where the first had reached";
    EXPECT_GT(bar->_currentValue, 0.0f);
    Seconds(0.2);
    EXPECT_EQ(bar->_currentValue, 0.0f);
    EXPECT_EQ(bar->_fillMask->GetFillAmount(), 0.0f);
}

TEST_F(ReadyMenus, TheCoinCounterRollsAndArrivingCoinsBounceTheIcon) {
    Launch();
    Menus::MenuCurrencyInfo* counter = Menus::MenuCurrencyInfo::Instance();
    ASSERT_TRUE(counter);
    // SetInstantly works on a hidden counter, which is why the label reads "10". Refresh is
    // dropped while hidden and is not caught up later, so it is called again after the counter is
    // shown.
    counter->SetInstantly(10.0f);
    counter->Refresh(20.0f);
    EXPECT_EQ(Label(counter->_valueText), "10") << "a hidden counter changes nothing";

    counter->ShowImmediately();
    counter->Refresh(20.0f);
    Seconds(0.25);
    EXPECT_NEAR(counter->_value, 15.0f, 0.5f);
    Seconds(0.3);
    EXPECT_EQ(Label(counter->_valueText), "20");

    int bounces = 0;
    float lastScale = 1.0f;
    // Each refresh given a start position launches its own coin, even when the amount is the same,
    // so three calls put three coins in the list before a frame has run.
    for (int i = 0; i < 3; ++i) counter->Refresh(23.0f, Vector3(0, 0, 4));
    EXPECT_EQ(counter->_allCurrencyObjects.size(), 3u);
    for (int i = 0; i < 90; ++i) {
        Frame();
        const float s = counter->_bounceTransform->GetLocalScale().x;
        // Counts the moments the scale rises past 1, not the frames spent above it. Coins that
        // land close together can share one bounce, so the test asks for at least one rather than
        // three.
        if (s > 1.0f && lastScale <= 1.0f) ++bounces;
        lastScale = s;
    }
    EXPECT_TRUE(counter->_allCurrencyObjects.empty()) << "every coin arrived";
    EXPECT_GE(bounces, 1);
    EXPECT_EQ(Label(counter->_valueText), "23");

    // Hiding while coins fly removes them without their call backs.
    counter->Refresh(30.0f, Vector3(0, 0, 4));
    // A Ref tests false once its object is destroyed, so it can be kept here and checked after the
    // frame that follows the hiding.
    Ref<Menus::CurrencyObject> coin = counter->_allCurrencyObjects.at(0);
    counter->HideImmediately();
    EXPECT_TRUE(counter->_allCurrencyObjects.empty());
    Frame();
    EXPECT_FALSE(coin);
}

TEST_F(ReadyMenus, TheTestMenuLocksItsNextButtonAndCallsItsListeners) {
    Launch();
    Menus::TestMenu* menu = Menus::TestMenu::Instance();
    ASSERT_TRUE(menu);
    menu->ShowImmediately();
    menu->SetCurrentLevelText("Level 3");
    EXPECT_EQ(Label(menu->m_currentLevelText), "Level 3");
    int nexts = 0;
    const ListenerId id = menu->AddNextButtonListener([&] { ++nexts; });
    menu->m_nextButton->Press();
    menu->LockNextButton();
    EXPECT_FALSE(menu->m_nextButton->GetInteractable());
    menu->UnlockNextButton();
    // The listener is removed after the button is unlocked. The second press therefore meets a
    // working button, and a count still at 1 can only come from the removal.
    menu->RemoveNextButtonListener(id);
    menu->m_nextButton->Press();
    EXPECT_EQ(nexts, 1);
}

}  // namespace
}  // namespace sessiontest
