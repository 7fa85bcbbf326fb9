// The information tab: one row per fact, in order, from the row template; refilling
// replaces the rows; a missing template is reported once and makes no rows.
#include "framework/debug/Infos.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/debug/DebugTypes.h"
#include "framework/debug/InfoGroupUI.h"

namespace {

using namespace BrisvaneTools::Pyxal;

TEST(Infos, FillMakesOneRowPerFactInOrderAndRefillReplacesThem) {
    engine::RegisterCoreTypes(engine::TypeRegistry::Global());
    engine::RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterDebugTypes(engine::TypeRegistry::Global());
    engine::Runtime runtime;
    // Application keeps this outside the runtime, so the test resets it at its end.
    engine::Application::SetInfo({"Kick", "2.0", "com.brisvane.kick", "Brisvane"});
    engine::Application::SetTargetFrameRate(60);

    engine::SceneObject* tpl = engine::CreateUiObject("row");
    InfoGroupUI* row = tpl->AddComponent<InfoGroupUI>();
    row->infoNameText = engine::CreateUiObject("name", tpl->GetTransform())->AddComponent<engine::Text>();
    row->infoValueText = engine::CreateUiObject("value", tpl->GetTransform())->AddComponent<engine::Text>();
    // The template is switched off, yet the rows made from it must be active themselves, which the
    // loop below checks.
    tpl->SetActive(false);
    Infos* infos = engine::CreateUiObject("infos")->AddComponent<Infos>();
    infos->rowTemplate = tpl;

    infos->Fill();
    // A frame passes after each Fill, so the children are counted once any deferred destruction
    // has run.
    runtime.Step(0.1);
    infos->Fill();
    runtime.Step(0.1);

    const auto facts = Infos::Facts();
    ASSERT_EQ(infos->groups.size(), facts.size());
    // The template is not a child of the infos object, so its children are the rows alone. If the
    // second Fill added to the first, there would be twice as many as facts.
    EXPECT_EQ(infos->GetSceneObject()->GetTransform()->GetChildCount(), static_cast<int>(facts.size()));
    const std::vector<std::pair<std::string, std::string>> fixed = {
        {"ProductName", "Kick"}, {"ProductVersion", "2.0"},   {"ProductID", "com.brisvane.kick"},
        {"Company", "Brisvane"}, {"Target Frame Rate", "60"}, {"BRISVANEBUILD", "Development"}};
    for (const auto& [name, value] : fixed) {
        bool found = false;
        // The loop does not stop at the first match, so a second row of the same name would have
        // to carry the same value too.
        for (const auto& g : infos->groups) {
            if (g->infoNameText->GetText() != name) continue;
            found = true;
            EXPECT_EQ(g->infoValueText->GetText(), value) << name;
            EXPECT_TRUE(g->GetSceneObject()->IsActiveSelf());
        }
        EXPECT_TRUE(found) << name;
    }
    // Order is checked at the two ends only; the facts between them may move without failing here.
    EXPECT_EQ(infos->groups.front()->infoNameText->GetText(), "ProductName");
    EXPECT_EQ(infos->groups.back()->infoNameText->GetText(), "BRISVANEBUILD");
    engine::Application::Reset();
}

TEST(Infos, WithoutATemplateOneErrorAndNoRows) {
    engine::Runtime runtime;
    Infos* infos = engine::CreateUiObject("infos")->AddComponent<Infos>();
    // Capturing starts after the component exists, so the count covers just the two Fill calls,
    // which share one error.
    engine::LogCapture logs;
    infos->Fill();
    infos->Fill();
    EXPECT_TRUE(infos->groups.empty());
    EXPECT_EQ(logs.Count(engine::LogKind::Error), 1);
}

}  // namespace
