/*
 * Reflected types are registered and the asset root is set before the console is spawned, and one
 * frame then runs, so a test body meets a window that has already started. Tests drive the window
 * through gui, advance time with Step and read results back from dummy. The subscriptions and
 * loaded assets are global state, so TearDown drops them to keep one test from leaking into the
 * next.
 */
#pragma once
// The console window made from its template file over a runtime, with one subscribed
// Dummy; helpers find a field's widget.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/UiTypes.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/Dummy.h"
#include "framework/debug/Pyxal.h"
#include "framework/debug/gui/Agent.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/PyxalGUI.h"
#include "framework/menus/MenusTypes.h"

namespace consoletest {

using namespace BrisvaneTools::Pyxal;

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::TypeRegistry& r = engine::TypeRegistry::Global();
        engine::RegisterCoreTypes(r);
        engine::RegisterAssetsTypes(r);
        engine::RegisterSceneTypes(r);
        engine::RegisterRenderTypes(r);
        engine::RegisterUiTypes(r);
        BrisvaneTools::Menus::RegisterMenusTypes(r);
        RegisterDebugTypes(r);
        engine::Assets::SetRoot(TEST_ASSETS_DIR);
        // Cleared before the Dummy exists, so a subscription left by an earlier test cannot put
        // its group in front of the Dummy's; tests rely on minions.front().
        Pyxal::Clear();
        dummy = engine::SceneObject::Create("Dummy")->AddComponent<Dummy>();
        engine::SceneObject* window = SpawnConsole();
        ASSERT_NE(window, nullptr);
        gui = window->GetComponent<PyxalGUI>();
        Step();  // the start sequence
    }
    void TearDown() override {
        Pyxal::Clear();
        engine::Assets::UnloadAll();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.Step(1.0 / 60.0);
    }
    // The widget of a field (or method) of the first group, after opening the console.
    template <class T = Agent>
    T* Widget(const std::string& field) {
        // Groups are searched in order and the first matching field name ends the search. A match
        // of another widget type gives null from the cast, and so does a name not found, so
        // callers assert on the result.
        for (const auto& group : gui->minions)
            if (Minion* m = group.Get())
                for (const auto& a : m->agents)
                    if (a.Get() && a->field == field) return dynamic_cast<T*>(a.Get());
        return nullptr;
    }

    engine::Runtime runtime;
    Dummy* dummy = nullptr;
    PyxalGUI* gui = nullptr;
};

}  // namespace consoletest
