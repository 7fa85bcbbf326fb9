// The menu framework's per-frame work: 16 menus under a manager, each popping in and out
// (two-track Pop transitions on the real clock) one after the other, headless.
//   BM_MenusAnimating        a frame while every menu runs its transition routine
//   BM_MenuShowHideInstant   an immediate show and hide of one menu (hooks, lists, registry)
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectLayout.h"
#include "framework/menus/Body.h"
#include "framework/menus/MenuManager.h"
#include "framework/menus/transitions/TransitionKinds.h"

namespace {

using namespace engine;
using BrisvaneTools::Menus::Body;
using BrisvaneTools::Menus::Menu;
using BrisvaneTools::Menus::MenuManager;
using BrisvaneTools::Menus::Transitions::Pop;

// One class per menu: a menu's registry name is its class's.
template <int N>
class BenchMenu : public Menu {};

struct MenusBench {
    Runtime runtime;
    Pop pop;
    MenuManager* manager = nullptr;
    std::vector<Menu*> menus;

    explicit MenusBench(int count) {
        pop._popProperties.ScaleDuration = 0.5f;
        pop._popProperties.FadeDuration = 0.3f;
        SceneObject* root = SceneObject::Create("MenuManager");
        {
            CreationBatch batch;
            AddMenus(root, count, std::make_integer_sequence<int, 16>{});
            manager = root->AddComponent<MenuManager>();
        }
    }
    template <int... N>
    void AddMenus(SceneObject* root, int count, std::integer_sequence<int, N...>) {
        (AddMenu<N>(root, count), ...);
    }
    template <int N>
    void AddMenu(SceneObject* root, int count) {
        if (N >= count) return;
        SceneObject* o = CreateUiObject("Menu", root->GetTransform());
        auto* menu = o->AddComponent<BenchMenu<N>>();
        SceneObject* bodyObject = CreateUiObject("Body", o->GetTransform());
        menu->basics.Body = bodyObject->AddComponent<Body>();
        menus.push_back(menu);
    }
    // Starts a show or a hide on every menu that is not animating.
    void Kick() {
        for (Menu* m : menus) {
            if (m->State() == Menu::States::Hidden) m->Show({}, false, &pop, true);
            if (m->State() == Menu::States::Shown) m->Hide({}, &pop, true);
        }
    }
};

void BM_MenusAnimating(benchmark::State& state) {
    MenusBench bench(16);
    for (auto _ : state) {
        bench.Kick();
        bench.runtime.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * 16);
}
BENCHMARK(BM_MenusAnimating);

void BM_MenuShowHideInstant(benchmark::State& state) {
    MenusBench bench(1);
    Menu* menu = bench.menus[0];
    for (auto _ : state) {
        menu->ShowImmediately();
        menu->HideImmediately();
    }
}
BENCHMARK(BM_MenuShowHideInstant);

}  // namespace

BENCHMARK_MAIN();
