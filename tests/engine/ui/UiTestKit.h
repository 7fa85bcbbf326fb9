#pragma once
// A headless runtime with the canvas and event systems on a 1080 x 2400 screen, and
// builders for the widgets the tests press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

namespace uitest {

using namespace engine;

class UiScene : public ::testing::Test {
public:
    Runtime runtime;
    EventSystem* events = nullptr;

    UiScene() {
        Screen::Reset();
        Screen::SetSize(1080, 2400);
        AddUiSystems(runtime);
        events = runtime.GetSystem<EventSystem>();
    }
    ~UiScene() override { Screen::Reset(); }

    void Frame() { runtime.Step(1.0 / 60.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Press at `at`, release at `release` (the same point when omitted), one frame each.
    void Click(Vector2 at) { Click(at, at); }
    void Click(Vector2 at, Vector2 release) {
        events->InjectPointer(at, true);
        events->InjectPointer(release, false);
        Frames(2);
    }

    static SceneObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject* o = CreateUiObject(name);
        auto* canvas = o->AddComponent<Canvas>();
        if (sortingOrder != 0) canvas->SetSortingOrder(sortingOrder);
        return o;
    }
    // A rectangle with lower-left corner `min` and the given size in a canvas of pixel scale 1.
    static SceneObject* MakeRect(const std::string& name, SceneObject* parent, Vector2 min, Vector2 size) {
        SceneObject* o = CreateUiObject(name, parent->GetTransform());
        RectLayout::Set(*o->GetRectTransform(), Vector2(0, 0), Vector2(0, 0), Vector2(0, 0), min, size);
        return o;
    }
    static Button* MakeButton(const std::string& name, SceneObject* parent, Vector2 min, Vector2 size,
                              int* clicks = nullptr) {
        SceneObject* o = MakeRect(name, parent, min, size);
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        if (clicks) button->OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }
};

}  // namespace uitest
