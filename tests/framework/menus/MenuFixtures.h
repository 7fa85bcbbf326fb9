#pragma once
// Menus and a transition for the menu tests, and a fixture that builds the manager from the
// template files of tests/data/menus on a headless runtime with the UI systems.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/transitions/Transition.h"

namespace MenuFixtures {

using BrisvaneTools::Menus::Menu;
using BrisvaneTools::Menus::MenuManager;

std::vector<std::string>& Journal();

// Records its hooks as "<ID without "Menu"> <hook>", e.g. "B OnShowEnd".
class RecordingMenu : public Menu {
public:
    void Record(std::string what) { Journal().push_back(std::move(what)); }
    // The hook that throws after recording, if any ("OnShowStart", ...).
    static inline std::string throwIn;

protected:
    void OnShowStart() override { Note("OnShowStart"); }
    void OnShowEnd() override { Note("OnShowEnd"); }
    void OnHideStart() override { Note("OnHideStart"); }
    void OnHideEnd() override { Note("OnHideEnd"); }

private:
    void Note(const char* hook) {
        Record(ID().substr(4) + " " + hook);
        if (throwIn == hook) throw std::runtime_error(std::string("thrown by ") + hook);
    }
};

class BaseMenu : public RecordingMenu {};
class MenuA : public RecordingMenu {};
class MenuB : public BaseMenu {};
class MenuC : public RecordingMenu {};
class MenuD : public RecordingMenu {};
class MenuZ : public RecordingMenu {};
// A fixed 400 x 800 body and an Animator, for the transition kinds.
class MenuP : public RecordingMenu {};
// Registered, but no template has it.
class MenuUnknown : public RecordingMenu {};

// Ends after `frames` frames (0: inside Play); SetToFrom/SetToTo are journalled.
class StepTransition : public BrisvaneTools::Menus::Transitions::Transition {
public:
    int frames = 1;
    void Play(Menu& menu, std::function<void()> callback) override;
    void SetToFrom(Menu& menu) override;
    void SetToTo(Menu& menu) override;
};

void RegisterFixtureTypes();

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void Frame() { runtime.Step(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The manager built from a template file of tests/data/menus.
    MenuManager* LoadManager(const char* file = "menus/Manager.json");
    template <class T>
    T* Registered() {
        return manager ? dynamic_cast<T*>(manager->GetMenu(BrisvaneTools::Menus::MenuNameOf<T>())) : nullptr;
    }

    engine::Runtime runtime;
    MenuManager* manager = nullptr;
};

}  // namespace MenuFixtures
