#pragma once
// The console's information tab: rows of application and device facts.
//
// How the console window hosts it: the panel (typically a vertical layout) carries Infos;
// the window sets `font` at start and, when the tab opens, closes the log viewer and calls
// Fill() (Clear() and one Create() per fact of Facts(), in order). Rows are copies of
// rowTemplate, whose root carries an InfoGroupUI.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/FontFace.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class InfoGroupUI;

class Infos : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> rowTemplate;
    engine::FontFace font;
    std::vector<engine::Ref<InfoGroupUI>> groups;

    // Destroys every row.
    void Clear();
    // A new row under the panel; nullptr (logged once) without a usable template.
    InfoGroupUI* Create(const std::string& name, const std::string& content);
    // Clear(), then a row per fact.
    void Fill();

    // "ProductName", "ProductVersion", "ProductID", "BuildGUID", "Company", "Target Frame Rate",
    // "Internet Reachability", "DeviceID", "Platform", "EngineVersion", "BRISVANEBUILD".
    static std::vector<std::pair<std::string, std::string>> Facts();

    static void Describe(engine::TypeBuilder<Infos>& t);

private:
    bool m_reportedTemplate = false;
};

}  // namespace BrisvaneTools::Pyxal
