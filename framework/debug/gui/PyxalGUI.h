#pragma once
// The console's window: closed, a small corner button; open, a header with three tabs
// (inspector, logs, information) over the game, which it can freeze.
//
// Sections: template and part references, run-time state, the start sequence, refresh and
// the widget factory, tabs, the report, show / hide / toggle, resize, focus mode.
//
// Size and the hidden-button flag are the window's own run-time state, started from the
// settings asset; the asset is only read, so it is the same at every start. The window
// opens with its button, or with the desktop key (F1 or the back quote).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/Value.h"
#include "framework/debug/Pyxal.h"

namespace engine {
class SceneObject;
class RectTransform;
class Transform;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class Agent;
class Minion;
class Logs;
class Settings;
class Infos;
class ColorPicker;
class Email;

class PyxalGUI : public engine::Behaviour {
public:
    // Widget and panel templates.
    engine::Ref<engine::SceneObject> toggleAgent, fieldAgent, dropAgent, sliderAgent, counterAgent;
    engine::Ref<engine::SceneObject> minionAgent;
    engine::Ref<engine::SceneObject> vectorAgent, colorAgent, methodAgent;
    // Parts of the window.
    engine::Ref<engine::SceneObject> logsPanel;
    engine::Ref<engine::RectTransform> self;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> agentsPanel;
    engine::Ref<engine::RectTransform> header;
    engine::Ref<engine::Image> background;
    engine::Ref<Logs> logs;
    engine::Ref<engine::SceneObject> infosPanel;  // the information tab's panel
    engine::Ref<Infos> infos;                     // its rows
    engine::Ref<ColorPicker> colorPicker;
    engine::Ref<engine::Image> agentsButtonImage, logsButtonImage, infosButtonImage;
    engine::Ref<engine::Text> infosText;
    engine::Ref<engine::SceneObject> sendButton;  // the logs tab's send-report button
    engine::Ref<engine::Text> sendButtonText;     // "SEND TO\n" and the receiver
    engine::Ref<engine::Image> closeButtonImage;
    engine::Ref<engine::Text> closeButtonText;
    engine::Ref<Settings> settings;
    // The report: a screenshot closes the console first, so the picture shows the game.
    bool sendWithScreenshot = false;
    std::string lineBreak = "<br/>";
    engine::Ref<Email> email;  // on the window's object; added at start when the template has none

    // Run-time state.
    bool shown = false;
    std::vector<engine::Ref<Minion>> minions;
    float perviousTimeScale = 1.0f;
    engine::Ref<engine::RectTransform> focused;
    engine::Ref<engine::Transform> parent;
    float width = 0.0f;
    std::int32_t index = 0;

    // Bound to the window's buttons.
    void Toggle();
    void OpenAgents();
    void OpenLogs();
    void OpenInfos();
    // Mails every kept log message with the facts to the settings' receiver. Nothing is tried
    // without a receiver; the "Trying to send" line is written once a send has started.
    void SendLogs();
    void Resize(float size);
    void Focus(engine::RectTransform* rect);
    void UnFocus();

    void Show();
    void Hide();
    void Refresh();
    void Clear();
    void CallRebuild();
    void RebuildContent();
    // The value widget for one marked field, or nullptr (no value, or no widget for its kind).
    class Agent* Agent(engine::Component& component, const std::string& fieldName,
                       const Pyxal::Command& attribute);
    // A template copy without a parent, and its widget (nullptr when it carries none).
    class Agent* Create(const engine::SceneObject* widgetTemplate);
    void Destroy(Minion* minion);
    void Destroy(class Agent* agent);
    bool Focusing() const;
    // Flips whether the closed console's button is hidden (this run only).
    void ToggleHideButton();

    // The settings in force: the asset, else the defaults.
    const Settings& CurrentSettings() const;
    float Size() const { return m_size; }
    bool HideButton() const { return m_hideButton; }
    // Colour widgets edit through `colorPicker`; a picker set here takes its place (tools,
    // tests). With neither, colour widgets show their colour and do not edit.
    using PickerCall = std::function<void(engine::Color, std::function<void(engine::Color)>)>;
    void SetColorPicker(PickerCall picker) { m_colorPicker = std::move(picker); }
    void PickColor(engine::Color from, std::function<void(engine::Color)> confirm);

    static constexpr const char* kTemplatePath = "templates/pyxal/Pyxal.json";

    static void Describe(engine::TypeBuilder<PyxalGUI>& t);

protected:
    void OnStart() override;

private:
    void OnUpdate() override;
    void SetTabs(bool agents, bool logsOn, bool infos);
    engine::Routine RebuildRoutine();

    float m_size = 0.75f;
    bool m_hideButton = false;
    bool m_started = false;
    engine::RoutineHandle m_rebuild;
    PickerCall m_colorPicker;
};

// Makes the console from its template (kTemplatePath), on top of everything; nullptr, with
// one error line, when the template is missing or carries no window.
engine::SceneObject* SpawnConsole();

}  // namespace BrisvaneTools::Pyxal
