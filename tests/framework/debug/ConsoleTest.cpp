// The console window: start state, show and hide with the time freeze, its run-time size and
// button state over a read-only settings asset, tabs, folding, focus mode.
#include <SDL.h>
#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "engine/core/ChangeEpoch.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "framework/debug/ColorPicker.h"
#include "framework/debug/Infos.h"
#include "framework/debug/Logs.h"
#include "framework/debug/Settings.h"
#include "framework/debug/gui/ValueAgents.h"

namespace consoletest {
namespace {

// Closed means that background and header are inactive while the button stays, in the front
// colour. The freeze test below checks the open counterpart: "Close" in the back colour.
TEST_F(ConsoleTest, StartsClosedWithItsLabelledButton) {
    EXPECT_FALSE(gui->shown);
    EXPECT_FALSE(gui->background->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(gui->header->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(gui->closeButtonText->GetText(), "Pyxal");
    EXPECT_EQ(gui->closeButtonImage->GetColor(), gui->settings->front);
    EXPECT_TRUE(gui->logs->IsOpen() == false);
    // Above every menu, the blocker and the screen transitioner.
    EXPECT_GT(gui->GetSceneObject()->GetComponent<engine::Canvas>()->GetSortingOrder(), 1000000);
}

TEST_F(ConsoleTest, TheDesktopKeysOpenAndCloseIt) {
    // For both keys the first press opens the console and the second closes it, so the next key
    // starts from a closed console again.
    for (SDL_Keycode key : {SDLK_F1, SDLK_BACKQUOTE}) {
        SCOPED_TRACE(key);
        for (bool expectShown : {true, false}) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = key;
            // Begins a new input frame before the event is fed in, so the press counts as new in
            // the Step that follows and not as left over from the previous one.
            engine::Input::State().BeginFrame();
            engine::Input::State().HandleEvent(e);
            Step();
            EXPECT_EQ(gui->shown, expectShown);
            // The release gets a frame of its own: a toggle that also reacted to key up would flip
            // the state back here.
            e.type = SDL_KEYUP;
            engine::Input::State().BeginFrame();
            engine::Input::State().HandleEvent(e);
            Step();
            EXPECT_EQ(gui->shown, expectShown);
        }
    }
    // Input state is global, so the last release is aged out before another test reads it.
    engine::Input::State().BeginFrame();
}

TEST_F(ConsoleTest, OpeningFreezesTheGameAndClosingGivesItsTimeScaleBack) {
    // A scale other than 1 shows that closing restores the saved value and not a default.
    engine::Time::SetTimeScale(0.5f);
    gui->Toggle();
    EXPECT_TRUE(gui->shown);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(gui->closeButtonText->GetText(), "Close");
    EXPECT_EQ(gui->closeButtonImage->GetColor(), gui->settings->back);
    // Were the scale saved again here, the frozen 0 would replace 0.5 and closing would leave the
    // game stopped.
    gui->Show();  // refreshing an open console keeps what it saved
    gui->Toggle();
    EXPECT_FALSE(gui->shown);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // Hiding a closed console (its button flag changed) leaves the game's time alone.
    engine::Time::SetTimeScale(2.0f);
    // A restore on this path would bring back the old 0.5 in place of 2.
    gui->ToggleHideButton();
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
}

TEST_F(ConsoleTest, WithoutFreezeTheTimeScaleIsUntouched) {
    Settings relaxed;
    relaxed.freezeTime = false;
    gui->settings = &relaxed;
    engine::Time::SetTimeScale(0.5f);
    gui->Show();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    gui->Hide();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    // relaxed lives on this test's stack, so the window must drop it before the test returns.
    gui->settings = nullptr;
}

TEST_F(ConsoleTest, SizeAndButtonStateAreTheWindowsOwnAndTheAssetStaysAsAuthored) {
    const Settings& asset = *gui->settings;
    // Copied by value because asset is a reference: comparing it with itself at the end would hide
    // a write to the asset.
    const float authoredSize = asset.size;
    const bool authoredHide = asset.hideButton;
    EXPECT_FLOAT_EQ(gui->Size(), authoredSize);
    gui->Show();
    gui->Resize(1.0f);
    EXPECT_FLOAT_EQ(gui->Size(), 1.0f);
    // Resize must reach groups that are already built. At size 1 a cell is 400 by 200 and the
    // title is 36, against 27 at the authored size in the folding test below.
    EXPECT_EQ(gui->minions.front()->fieldLayout->GetCellSize(), engine::Vector2(400.0f, 200.0f));
    EXPECT_NE(gui->minions.front()->title->GetText().find("<size=36>"), std::string::npos);
    gui->Hide();

    gui->ToggleHideButton();
    EXPECT_TRUE(gui->HideButton());
    // Hiding blanks the label and makes the image fully transparent but keeps the object, so its
    // Button can still be pressed.
    EXPECT_EQ(gui->closeButtonText->GetText(), "");
    EXPECT_EQ(gui->closeButtonImage->GetColor(), (engine::Color{0, 0, 0, 0}));
    // Still there for taps: the hidden button opens the console.
    gui->closeButtonImage->GetSceneObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(gui->shown);

    EXPECT_FLOAT_EQ(asset.size, authoredSize);
    EXPECT_EQ(asset.hideButton, authoredHide);
}

TEST_F(ConsoleTest, TabsSwitchPanelsColoursAndTheLogViewer) {
    gui->Show();
    const Settings& s = *gui->settings;
    struct Case {
        const char* tab;
        bool agents, logs, infos;
    };
    // The order makes each tab take over from another: infos has to close the log viewer that logs
    // opened, and agents comes last to show that the first panel can be returned to.
    const Case cases[] = {
        {"logs", false, true, false}, {"infos", false, false, true}, {"agents", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const std::string tab = c.tab;
        if (tab == "logs") gui->OpenLogs();
        if (tab == "infos") gui->OpenInfos();
        if (tab == "agents") gui->OpenAgents();
        EXPECT_EQ(gui->agentsPanel->GetSceneObject()->IsActiveSelf(), c.agents);
        EXPECT_EQ(gui->logsPanel->IsActiveSelf(), c.logs);
        EXPECT_EQ(gui->infosPanel->IsActiveSelf(), c.infos);
        // The viewer's open state must follow the tab, not just the panel's visibility.
        EXPECT_EQ(gui->logs->IsOpen(), c.logs);
        EXPECT_EQ(gui->agentsButtonImage->GetColor(), c.agents ? s.front : s.dark);
        EXPECT_EQ(gui->logsButtonImage->GetColor(), c.logs ? s.front : s.dark);
        EXPECT_EQ(gui->infosButtonImage->GetColor(), c.infos ? s.front : s.dark);
    }
}

TEST_F(ConsoleTest, GroupsOpenFoldedAndTheirArrowTurns) {
    gui->Show();
    Minion* group = gui->minions.front().Get();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->folded);
    EXPECT_FALSE(group->agents.front()->GetSceneObject()->IsActiveSelf());
    // The arrow stands at 90 degrees when folded and at 0 when open. The tolerance absorbs
    // rounding in the conversion from a rotation to Euler angles.
    EXPECT_NEAR(group->foldIconRT->GetLocalEulerAngles().z, 90.0f, 0.01f);
    group->ToggleFold();
    EXPECT_FALSE(group->folded);
    EXPECT_TRUE(group->agents.front()->GetSceneObject()->IsActiveSelf());
    EXPECT_NEAR(group->foldIconRT->GetLocalRotation().EulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(group->title->GetText(), "<size=27><b>BrisvaneTools.Pyxal.Dummy</b></size>");
    // Every opening rebuilds the groups, folded again.
    gui->Hide();
    gui->Show();
    // Fetched again from the window because group points at a group from before the rebuild.
    EXPECT_TRUE(gui->minions.front()->folded);
}

TEST_F(ConsoleTest, FocusShowsOneWidgetAloneAndToggleWaitsForUnFocus) {
    gui->Show();
    // Groups open folded with their widgets inactive, so the group is unfolded before one of them
    // is used.
    gui->minions.front()->Fold(false);
    auto* level = Widget<SliderAgent>("level");
    ASSERT_NE(level, nullptr);
    engine::RectTransform* rect = level->self.Get();
    // Parent and sibling index are noted before Focus moves the widget, as they are what UnFocus
    // has to restore.
    engine::Transform* home = rect->GetParent();
    const int at = rect->GetSiblingIndex();
    gui->Focus(rect);
    EXPECT_TRUE(gui->Focusing());
    // The second request is ignored: focused stays on the slider and its remembered home is not
    // overwritten.
    gui->Focus(gui->self.Get());  // one at a time
    EXPECT_EQ(gui->focused.Get(), rect);
    // Focusing closes the console itself and hangs the widget directly under the window's
    // transform, outside the panels.
    EXPECT_FALSE(gui->shown);
    EXPECT_EQ(rect->GetParent(), gui->GetTransform());
    // While a widget has focus, Toggle must not reopen the console around it.
    gui->Toggle();
    EXPECT_FALSE(gui->shown);
    // The widget's own focus button brings it back.
    engine::Transform* button = rect->Find("Focus");
    ASSERT_NE(button, nullptr);
    button->GetSceneObject()->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(gui->Focusing());
    EXPECT_TRUE(gui->shown);
    EXPECT_EQ(rect->GetParent(), home);
    // The parent alone is not enough: a widget put back at the end of its siblings would change
    // the order of the fields.
    EXPECT_EQ(rect->GetSiblingIndex(), at);
}

TEST_F(ConsoleTest, ADropdownsListOpensAboveTheConsole) {
    gui->Show();
    gui->minions.front()->Fold(false);
    auto* mood = Widget<DropAgent>("mood");
    ASSERT_NE(mood, nullptr);
    // The options are the names of the enum in order. Choose takes a position in this list,
    // counted from 0, so 2 below is Loud.
    ASSERT_EQ(mood->dropdown->GetOptions(), (std::vector<std::string>{"Calm", "Busy", "Loud"}));
    mood->dropdown->Show();
    ASSERT_TRUE(mood->dropdown->IsExpanded());
    // The list has a canvas of its own; with a sorting order no higher than the window's it could
    // open behind the console.
    EXPECT_GT(mood->dropdown->GetList()->GetComponent<engine::Canvas>()->GetSortingOrder(),
              gui->GetSceneObject()->GetComponent<engine::Canvas>()->GetSortingOrder());
    mood->Choose(2);
    EXPECT_EQ(dummy->mood, Dummy::Mood::Loud);
}

TEST_F(ConsoleTest, TheInformationTabFillsItsRowsAndColourWidgetsUseThePicker) {
    gui->Show();
    gui->OpenInfos();
    ASSERT_NE(gui->infos.Get(), nullptr);
    // One row group for each fact, counted against Facts() so that a new fact needs no change
    // here.
    EXPECT_EQ(gui->infos->groups.size(), Infos::Facts().size());
    gui->OpenInfos();  // rebuilt, not added to
    EXPECT_EQ(gui->infos->groups.size(), Infos::Facts().size());

    gui->OpenAgents();
    gui->minions.front()->Fold(false);
    auto* tint = Widget<ColorAgent>("tint");
    ASSERT_TRUE(tint && gui->colorPicker.Get());
    // Pressing the widget's button shows the shared picker and hands it a callback. Calling
    // onValidate below plays the user's confirmation, and the colour travels through the widget
    // into the Dummy's field.
    tint->button->Press();
    EXPECT_TRUE(gui->colorPicker->GetSceneObject()->IsActiveInHierarchy());
    ASSERT_TRUE(gui->colorPicker->onValidate);
    gui->colorPicker->onValidate(engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(dummy->tint, (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    gui->Hide();
    // Checks the picker's own flag, since inside a hidden window it would be inactive in the
    // hierarchy anyway and could reappear at the next opening.
    EXPECT_FALSE(gui->colorPicker->GetSceneObject()->IsActiveSelf());
}

// Widgets refresh what they show every frame; once nothing changes they must leave the
// layout and the picture alone, or the open console would lay itself out every frame.
TEST_F(ConsoleTest, AnOpenConsoleAtRestChangesNothingFromFrameToFrame) {
    gui->Show();
    gui->minions.front()->Fold(false);
    // 240 frames of 1/60 s are four seconds of game time steps. The epochs are read after that, or
    // the easing itself would count as a change.
    Step(240);  // the switches ease to rest
    const std::uint64_t any = engine::ChangeEpoch::Any();
    const std::uint64_t draw = engine::UiBehaviour::DrawEpoch();
    Step(3);
    // Equal epochs mean that nothing was marked as changed or redrawn in the three frames. A
    // widget that writes its value without comparing it first breaks this.
    EXPECT_EQ(engine::ChangeEpoch::Any(), any);
    EXPECT_EQ(engine::UiBehaviour::DrawEpoch(), draw);
}

}  // namespace
}  // namespace consoletest
