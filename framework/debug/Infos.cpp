/*
 * Builds a list of name and value rows by copying a template object once per fact. Fill empties
 * the list and then walks the facts in their listed order; a row that could be made is remembered
 * in groups, which Clear later walks to destroy the row objects. A fact whose row cannot be made
 * is skipped and the rest are still tried.
 */
#include "framework/debug/Infos.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/debug/InfoGroupUI.h"

namespace BrisvaneTools::Pyxal {

void InfoGroupUI::Describe(engine::TypeBuilder<InfoGroupUI>& t) {
    t.Name("BrisvaneTools.Pyxal.InfoGroupUI")
        .Base<engine::Behaviour>()
        .Field("infoNameText", &InfoGroupUI::infoNameText)
        .Field("infoValueText", &InfoGroupUI::infoValueText)
        .Field("barImage", &InfoGroupUI::barImage);
}

void Infos::Clear() {
    for (const auto& row : groups) {
        if (InfoGroupUI* r = row.Get()) engine::Destroy(*r->GetSceneObject());
    }
    groups.clear();
}

InfoGroupUI* Infos::Create(const std::string& name, const std::string& content) {
    engine::SceneObject* original = rowTemplate.Get();
    engine::SceneObject* copy =
        original ? engine::Instantiate(*original, GetSceneObject()->GetTransform()) : nullptr;
    InfoGroupUI* row = copy ? copy->GetComponent<InfoGroupUI>() : nullptr;
    if (!row) {
        // This copy already sits under the panel but will not be listed in groups, so Clear would
        // never find it; it has to be destroyed here.
        if (copy) engine::Destroy(*copy);
        // Fill asks for eleven rows, so without the flag one bad template would log eleven errors.
        // The flag is not reset, so later fills stay quiet too.
        if (!m_reportedTemplate) {
            engine::LogError("[Pyxal] The information panel needs a rowTemplate carrying an InfoGroupUI.");
            m_reportedTemplate = true;
        }
        return nullptr;
    }
    // Lets the row show even when the template object itself is kept inactive.
    copy->SetActive(true);
    for (engine::Text* label : {row->infoNameText.Get(), row->infoValueText.Get()}) {
        if (label) label->SetFont(font);
    }
    if (engine::Text* label = row->infoNameText.Get()) label->SetText(name);
    if (engine::Text* label = row->infoValueText.Get()) label->SetText(content);
    groups.emplace_back(row);
    return row;
}

void Infos::Fill() {
    Clear();
    for (const auto& [name, content] : Facts()) Create(name, content);
}

std::vector<std::pair<std::string, std::string>> Infos::Facts() {
    using engine::Application;
    return {
        {"ProductName", Application::ProductName()},
        {"ProductVersion", Application::Version()},
        {"ProductID", Application::Identifier()},
        {"BuildGUID", Application::BuildGuid()},
        {"Company", Application::CompanyName()},
        {"Target Frame Rate", std::to_string(Application::TargetFrameRate())},
        {"Internet Reachability", Application::ReachabilityName(Application::InternetReachability())},
        {"DeviceID", Application::DeviceUniqueIdentifier()},
        {"Platform", Application::Platform()},
        {"EngineVersion", Application::EngineVersion()},
        {"BRISVANEBUILD", "Development"},
    };
}

// groups is marked as not serialized because it refers to rows made at run time, which Fill
// creates anew.
void Infos::Describe(engine::TypeBuilder<Infos>& t) {
    t.Name("BrisvaneTools.Pyxal.Infos")
        .Base<engine::Behaviour>()
        .Field("rowTemplate", &Infos::rowTemplate)
        .Field("font", &Infos::font)
        .Field("groups", &Infos::groups, {.serialized = false})
        .Method("Clear", &Infos::Clear)
        .Method("Fill", &Infos::Fill);
}

}  // namespace BrisvaneTools::Pyxal
