/*
 * Runs the console window: it builds one group per scanned component, fills it with method and
 * field widgets, and handles tabs, size, focus and the log report. Refresh is the centre of it: it
 * discards the old groups, scans again and builds new ones from templates, and Show calls it at
 * each opening. Show and Hide share `shown` and the saved time scale, so that a freeze is paired
 * with one release. Layout work goes through CallRebuild, which delays it by a frame and merges
 * repeated requests. Focus lifts one widget out while the window is hidden, and UnFocus puts it
 * back.
 */
#include "framework/debug/gui/PyxalGUI.h"

#include <deque>

#include <fmt/format.h>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Invoke.h"
#include "engine/reflect/ObjectAccess.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "framework/debug/ColorPicker.h"
#include "framework/debug/Email.h"
#include "framework/debug/Infos.h"
#include "framework/debug/Logs.h"
#include "framework/debug/Settings.h"
#include "framework/debug/gui/MethodAgent.h"
#include "framework/debug/gui/Minion.h"
#include "framework/debug/gui/ValueAgents.h"

namespace BrisvaneTools::Pyxal {

namespace {

// The inspector names a kind it cannot show by the registry's words for it.
std::string KindName(const engine::FieldType& type) {
    // Enums, records and references are named after their registered type, and a list after its
    // element by recursion, so a list of a record Item becomes "List<Item>". A type the registry
    // does not know falls through to the general name of its kind.
    const engine::TypeRegistry& registry = engine::TypeRegistry::Global();
    switch (type.kind) {
        case engine::FieldKind::Enum:
            if (const engine::EnumInfo* e = registry.FindEnum(type.cppType)) return e->name;
            break;
        case engine::FieldKind::List:
            return fmt::format("List<{}>", type.element ? KindName(*type.element) : "?");
        case engine::FieldKind::Record:
            if (const engine::TypeInfo* t = registry.Find(type.cppType)) return t->Name();
            break;
        case engine::FieldKind::Reference:
            if (const engine::TypeInfo* t = registry.Find(type.targetType)) return t->Name();
            break;
        default:
            break;
    }
    return engine::FieldKindName(type.kind);
}

// This helper and the two after it skip an empty reference, so a window template may leave out any
// part they are used on.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

template <class T>
void ShowOf(const engine::Ref<T>& part, bool on) {
    if (T* p = part.Get()) p->GetSceneObject()->SetActive(on);
}

template <class T>
void Tint(const engine::Ref<T>& graphic, engine::Color color) {
    if (T* g = graphic.Get()) g->SetColor(color);
}

}  // namespace

// Without an asset, one shared default object is returned, so callers get a usable reference in
// either case. Callers ask again each time instead of keeping it, so a replaced asset is picked
// up.
const Settings& PyxalGUI::CurrentSettings() const {
    static const Settings defaults;
    const Settings* asset = settings.Get();
    return asset ? *asset : defaults;
}

// ---- start --------------------------------------------------------------------------------

void PyxalGUI::OnStart() {
    m_started = true;
    perviousTimeScale = engine::Time::TimeScale();
    // Only a root object is made persistent; a window placed under a parent shares its parent's
    // life.
    if (!GetTransform()->GetParent()) GetSceneObject()->PersistAcrossScenes();
    const Settings& s = CurrentSettings();
    // Copied, so that ToggleHideButton changes this run and leaves the settings asset alone.
    m_hideButton = s.hideButton;
    OpenAgents();
    Refresh();
    if (engine::Text* t = infosText.Get()) t->SetFont(s.basic);
    if (engine::Text* t = closeButtonText.Get()) t->SetFont(s.basic);
    if (engine::Text* t = sendButtonText.Get()) {
        t->SetText("SEND TO\n" + s.logReceiver);
        t->SetFont(s.basic);
    }
    // An Email component set in the template is kept; otherwise one is added here, so that
    // SendLogs has something to send with.
    if (!email.Get()) email = GetSceneObject()->AddComponent<Email>();
    if (Logs* viewer = logs.Get()) {
        viewer->size = s.size * s.headerFontSize;
        viewer->font = s.basic;
        viewer->activeColor = s.front;
        viewer->inactiveColor = s.dark;
        viewer->severity = s.severity;
        viewer->date = s.showTime;
        viewer->trace = s.showTrace;
        viewer->limit = s.logLimit;
        // The viewer's events can outlast the window, so the listener goes through a Ref and does
        // nothing when the window is gone.
        const engine::Ref<PyxalGUI> me(this);
        auto rebuild = [me] {
            if (PyxalGUI* w = me.Get()) w->CallRebuild();
        };
        viewer->onDraw.AddListener(rebuild);
        viewer->onFilter.AddListener(rebuild);
        // Comes after the options and listeners, so that the viewer starts with the settings in
        // place and its first events already reach the window.
        viewer->Initialize();
    }
    if (Infos* rows = infos.Get()) rows->font = s.basic;
    if (ColorPicker* picker = colorPicker.Get()) {
        picker->textures = s.palettes;
        picker->Initialize();
    }
    // The asset's size is where the window starts; resizing changes this run only.
    Resize(s.size);
    Hide();
}

void PyxalGUI::OnUpdate() {
    // Both keys do the same. Toggle ignores them while a widget is in focus.
    if (engine::Input::GetKeyDown(engine::KeyCode::F1) ||
        engine::Input::GetKeyDown(engine::KeyCode::BackQuote))
        Toggle();
}

// ---- refresh and the widget factory -------------------------------------------------------

void PyxalGUI::Clear() {
    // Switched off first: destruction waits for the frame's end, and the new panels are
    // built in this frame.
    for (const auto& ref : minions)
        if (Minion* m = ref.Get()) {
            m->GetSceneObject()->SetActive(false);
            engine::Destroy(*m->GetSceneObject());
        }
    minions.clear();
}

// Rebuilds the groups from nothing, so any pointer to a group or widget taken before this call is
// stale afterwards. New groups start folded.
void PyxalGUI::Refresh() {
    Clear();
    if (engine::RectTransform* rect = self.Get()) {
        engine::RectLayout::StretchOverParent(*rect);
        rect->SetAsLastSibling();
    }
    const std::vector<engine::Ref<engine::Component>> monos = Pyxal::monos();
    // The scan must come before the records are read below, since they are its result.
    Pyxal::Scan(monos);
    const Settings& s = CurrentSettings();
    const Look look = Look::From(s, m_size);
    const engine::Ref<PyxalGUI> me(this);
    // A copy: building widgets may log, and nothing here may add records meanwhile, but the
    // records must stay put while they are read.
    const std::vector<Pyxal::Minion> records = Pyxal::minions();
    for (const Pyxal::Minion& record : records) {
        engine::Component* component = record.mono.Get();
        engine::SceneObject* from = minionAgent.Get();
        // A component can be gone by the time its record is read; that record is passed over and
        // the others are still built.
        if (!component || !from) continue;
        engine::SceneObject* copy = engine::Instantiate(*from, content.Get());
        Minion* group = copy ? copy->GetComponent<Minion>() : nullptr;
        // The same template serves all groups, so a copy without a Minion ends the whole refresh
        // instead of failing again for each record.
        if (!group) {
            if (copy) engine::Destroy(*copy);
            engine::LogError("[Pyxal] The group template carries no Minion");
            return;
        }
        // Set before the widgets are made: a method widget reaches the window's templates through
        // its group.
        group->manager = this;
        const engine::TypeInfo* type = engine::TypeRegistry::Global().TypeOf(*component);
        // The object's name is more than a label: Resize builds the title from it again.
        group->GetSceneObject()->SetName(type ? type->Name() : component->GetName());
        if (engine::Text* title = group->title.Get())
            title->SetText(fmt::format("<size={}><b>{}</b></size>", s.headerFontSize * m_size,
                                       type ? type->Name() : component->GetName()));
        for (const Pyxal::MethodReference& method : record.methods) {
            engine::SceneObject* methodFrom = methodAgent.Get();
            engine::SceneObject* widgetObject =
                methodFrom ? engine::Instantiate(*methodFrom, group->self.Get()) : nullptr;
            MethodAgent* widget = widgetObject ? widgetObject->GetComponent<MethodAgent>() : nullptr;
            // A failed method costs only its own widget. The half-made copy is destroyed, and the
            // loop goes on with the next method.
            if (!widget || !method.info) {
                if (widgetObject) engine::Destroy(*widgetObject);
                engine::LogError("Something went wrong when referencing {}",
                                 method.info ? method.info->name : "?");
                continue;
            }
            widgetObject->SetActive(true);
            // Must come before Load, because MakeParameter finds the window through `manager` and
            // makes no parameter widgets without it.
            widget->manager = group;
            widget->Load(*method.info, *component, method.attribute);
            widget->Settings(look);
            group->agents.emplace_back(widget);
        }
        for (const Pyxal::FieldReference& field : record.fields) {
            // A null result covers more than an unsupported kind: an unknown field, an empty value
            // and a reference to nothing end up here too.
            class Agent* widget = Agent(*component, field.field, field.attribute);
            if (!widget) {
                const engine::FieldInfo* info = type ? type->FindField(field.field) : nullptr;
                engine::Log("{} isn't supported (yet) in the Pyxal inspector.",
                            info && info->type ? KindName(*info->type) : field.field);
                continue;
            }
            widget->GetSceneObject()->SetActive(true);
            widget->manager = group;
            widget->Settings(look);
            // The widget was created without a parent. It goes into the field holder if the group
            // has one, and otherwise straight under the group.
            widget->GetSceneObject()->GetTransform()->SetParent(
                group->fieldHolder.Get() ? group->fieldHolder->GetTransform() : group->GetTransform(), false);
            group->agents.emplace_back(widget);
        }
        if (engine::GridLayoutGroup* grid = group->fieldLayout.Get())
            grid->SetCellSize({m_size * 400.0f, m_size * 200.0f});
        copy->SetActive(true);
        // Comes after all widgets are listed, because Fold switches off just those it finds in
        // `agents`.
        group->Fold(true);
        minions.emplace_back(group);
    }
    CallRebuild();
}

// Returns a copy without a parent, which the caller must place. Null stands for a missing
// template, a failed copy or a copy without a widget, which is destroyed here. The type is written
// `class Agent` because the member function Agent hides the class name in this scope.
class Agent* PyxalGUI::Create(const engine::SceneObject* widgetTemplate) {
    if (!widgetTemplate) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(*widgetTemplate);
    if (!copy) return nullptr;
    class Agent* widget = copy->GetComponent<class Agent>();
    if (!widget) engine::Destroy(*copy);
    return widget;
}

// Chooses the widget by the field's kind and, for numbers, by the attribute: a range gives a
// slider, else a step gives a counter, else a text box is used. The result has its target and
// field name set and is loaded, but it has no group yet; Refresh adds that.
class Agent* PyxalGUI::Agent(engine::Component& component, const std::string& fieldName,
                             const Pyxal::Command& attribute) {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().TypeOf(component);
    const engine::FieldInfo* info = type ? type->FindField(fieldName) : nullptr;
    if (!info || !info->type) return nullptr;
    const engine::Value current = info->Get(static_cast<engine::Object*>(&component));
    if (current.IsNone()) return nullptr;
    // A reference that points to nothing gets no widget.
    if (const engine::Ref<engine::Object>* ref = current.Get<engine::Ref<engine::Object>>();
        ref && !ref->Get())
        return nullptr;

    class Agent* widget = nullptr;
    switch (info->type->kind) {
        case engine::FieldKind::Float: {
            const engine::Vector2 r = attribute.rangeFloat;
            // A float range counts as set when its squared length reaches 1e-10, so (0, 1) gives a
            // slider while (0, 0) and (0.000001, 0) do not. A range takes precedence over a step.
            if (r.x * r.x + r.y * r.y >= 1e-10f) {
                if (auto* slider = dynamic_cast<SliderAgent*>(Create(sliderAgent.Get()))) {
                    slider->Load(r.x, r.y);
                    widget = slider;
                }
            } else if (attribute.stepFloat == 0.0f) {
                widget = Create(fieldAgent.Get());
            } else if (auto* counter = dynamic_cast<CounterAgent*>(Create(counterAgent.Get()))) {
                counter->Load(attribute.stepFloat);
                widget = counter;
            }
            break;
        }
        case engine::FieldKind::Int: {
            const Pyxal::IntRange r = attribute.rangeInt;
            // Integers can be compared exactly, so one end other than 0 is enough: (0, 10) makes a
            // slider, and (0, 0) leaves the choice to the step.
            if (r.min != 0 || r.max != 0) {
                if (auto* slider = dynamic_cast<SliderAgent*>(Create(sliderAgent.Get()))) {
                    slider->Load(static_cast<float>(r.min), static_cast<float>(r.max));
                    widget = slider;
                }
            } else if (attribute.stepInt != 0) {
                if (auto* counter = dynamic_cast<CounterAgent*>(Create(counterAgent.Get()))) {
                    counter->Load(static_cast<float>(attribute.stepInt));
                    widget = counter;
                }
            } else {
                widget = Create(fieldAgent.Get());
            }
            break;
        }
        case engine::FieldKind::String:
            widget = Create(fieldAgent.Get());
            break;
        case engine::FieldKind::Bool:
            widget = Create(toggleAgent.Get());
            break;
        case engine::FieldKind::Enum:
            widget = Create(dropAgent.Get());
            break;
        case engine::FieldKind::Vector2:
        case engine::FieldKind::Vector3:
            widget = Create(vectorAgent.Get());
            break;
        case engine::FieldKind::Color:
            widget = Create(colorAgent.Get());
            break;
        default:
            break;
    }
    if (!widget) return nullptr;
    widget->GetSceneObject()->SetActive(true);
    // The target and the field name are both set before Load, so that a widget can read its
    // current value while loading.
    widget->target = &component;
    // For a field, the description is used as the name of a method on the same component, to be
    // called after each edit. On methods the same member is display text.
    if (!attribute.description.empty()) {
        const engine::Ref<engine::Component> owner(component);
        // Copied into the listener, because the attribute is just a reference for the length of
        // this call.
        const std::string method = attribute.description;
        widget->onEdit.AddListener([owner, method] {
            engine::Component* c = owner.Get();
            if (!c || c->IsDestroyPending()) return;
            // At the engine's next chance, not inside the edit.
            if (auto* behaviour = dynamic_cast<engine::Behaviour*>(c)) {
                engine::Invoke(*behaviour, method, 0.0);
            } else {
                // A component that is not a Behaviour cannot be given to Invoke, so its method
                // runs at once, inside the edit.
                engine::CallMethod(*c, method);
            }
        });
    }
    widget->field = fieldName;
    widget->Load();
    return widget;
}

void PyxalGUI::Destroy(Minion* minion) {
    if (!minion) return;
    // Removed from the list at once, although the object itself stays until destruction is carried
    // out.
    std::erase(minions, engine::Ref<Minion>(minion));
    engine::Destroy(*minion->GetSceneObject());
}

void PyxalGUI::Destroy(class Agent* agent) {
    if (!agent) return;
    // The group is read before the widget is destroyed, as it is still needed to decide whether
    // the group stays.
    Minion* group = agent->manager.Get();
    if (group) std::erase(group->agents, engine::Ref<class Agent>(agent));
    engine::Destroy(*agent->GetSceneObject());
    if (group) {
        bool any = false;
        // Widgets waiting to be destroyed do not count as left. With two widgets, removing the
        // first keeps the group; removing the second takes the group with it.
        for (const auto& a : group->agents) any = any || (a.Get() && !a->IsDestroyPending());
        if (!any) Destroy(group);
    }
}

void PyxalGUI::CallRebuild() {
    // Nothing is queued while the window's object is inactive.
    if (!GetSceneObject()->IsActiveInHierarchy()) return;
    // Stopping the waiting routine first means that several calls in one frame end in a single
    // rebuild.
    StopRoutine(m_rebuild);
    m_rebuild = StartRoutine(RebuildRoutine());
}

engine::Routine PyxalGUI::RebuildRoutine() {
    // By the next frame the groups switched off by Clear have been destroyed, so the font pass and
    // the layout deal with the new ones.
    co_await engine::NextFrame();
    if (engine::RectTransform* holder = content.Get()) {
        const engine::FontFace font = CurrentSettings().basic;
        // Passing true includes inactive objects, so the widgets of folded groups get the font as
        // well.
        for (engine::Text* t : holder->GetSceneObject()->GetComponentsInChildren<engine::Text>(true))
            t->SetFont(font);
    }
    RebuildContent();
}

void PyxalGUI::RebuildContent() {
    if (engine::RectTransform* rect = self.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (engine::RectTransform* rect = content.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// ---- tabs ---------------------------------------------------------------------------------

void PyxalGUI::SetTabs(bool agents, bool logsOn, bool infos) {
    // Each caller turns on one panel and turns off the other two. The button colours come from the
    // same flags, so the lit button matches the open panel.
    const Settings& s = CurrentSettings();
    ShowOf(agentsPanel, agents);
    SetActive(logsPanel, logsOn);
    SetActive(infosPanel, infos);
    Tint(agentsButtonImage, agents ? s.front : s.dark);
    Tint(logsButtonImage, logsOn ? s.front : s.dark);
    Tint(infosButtonImage, infos ? s.front : s.dark);
}

void PyxalGUI::OpenAgents() {
    SetTabs(true, false, false);
    if (Logs* viewer = logs.Get()) viewer->Close();
}

void PyxalGUI::OpenLogs() {
    SetTabs(false, true, false);
    // Opened after its panel has been switched on; the other two tabs close the viewer instead.
    if (Logs* viewer = logs.Get()) viewer->Open();
}

void PyxalGUI::OpenInfos() {
    SetTabs(false, false, true);
    if (Logs* viewer = logs.Get()) viewer->Close();
    // Filled at each opening, so the rows are not left over from an earlier visit.
    if (Infos* rows = infos.Get()) rows->Fill();
}

// ---- the report ---------------------------------------------------------------------------

void PyxalGUI::SendLogs() {
    const std::string& receiver = CurrentSettings().logReceiver;
    // A mail to nobody cannot leave; saying it was tried would hide the missing setting.
    if (receiver.empty()) {
        engine::LogWarning(
            "[Pyxal] Logs not sent: no receiver is set (logReceiver in the console settings).");
        return;
    }
    Email* mail = email.Get();
    if (!mail) {
        engine::LogWarning("[Pyxal] Logs not sent to {}: the console has no Email component.", receiver);
        return;
    }
    // An empty list that outlives the call stands in when there is no log viewer, so the report is
    // still sent, without log entries.
    static const std::deque<Logs::Log> none;
    const Logs* viewer = logs.Get();
    const std::string body = Email::ReportBody(lineBreak, viewer ? viewer->items : none);
    // The window is closed first to keep it out of the picture. This also gives back the time
    // scale if the window had frozen it.
    if (sendWithScreenshot) Hide();
    // Send's outcome is read from the queue: if the count was 2 and is 3 afterwards, the mail was
    // accepted; if it is still 2, nothing is announced.
    const std::size_t before = mail->PendingSends();
    mail->Send(receiver, Email::ReportSubject(), body, sendWithScreenshot);
    // A refused send (no account, a bad address) has already said why.
    if (mail->PendingSends() > before) engine::Log("Trying to send logs sent to {}...", receiver);
}

// ---- show, hide, toggle -------------------------------------------------------------------

void PyxalGUI::Show() {
    // Rebuilding on each opening picks up components that have come or gone while the window was
    // closed.
    Refresh();
    ShowOf(header, true);
    ShowOf(background, true);
    // The old state is kept because `shown` is overwritten before the freeze below needs it.
    const bool wasShown = shown;
    shown = true;
    const Settings& s = CurrentSettings();
    ShowOf(closeButtonText, true);
    if (engine::Text* label = closeButtonText.Get()) label->SetText("Close");
    Tint(closeButtonImage, s.back);
    // A second Show while open would save the frozen 0 and never give the game its time back.
    if (s.freezeTime && !wasShown) {
        perviousTimeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    }
}

void PyxalGUI::Hide() {
    ShowOf(header, false);
    ShowOf(background, false);
    // The colour picker is closed separately, together with the window it serves.
    if (ColorPicker* picker = colorPicker.Get()) picker->Hide();
    const bool wasShown = shown;
    shown = false;
    const Settings& s = CurrentSettings();
    ShowOf(closeButtonText, true);
    // A hidden button is not switched off: it stays active with no text and a fully transparent
    // image.
    if (m_hideButton) {
        if (engine::Text* label = closeButtonText.Get()) label->SetText("");
        Tint(closeButtonImage, engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    } else {
        if (engine::Text* label = closeButtonText.Get()) label->SetText("Pyxal");
        Tint(closeButtonImage, s.front);
    }
    // Only a window that froze the game gives the time scale back; the first Hide of the
    // start sequence (and a second Hide) leave it alone.
    if (s.freezeTime && wasShown) engine::Time::SetTimeScale(perviousTimeScale);
}

void PyxalGUI::Toggle() {
    // Opening now would run Refresh and destroy the group to which the focused widget has to
    // return. UnFocus is the way back.
    if (Focusing()) return;
    if (shown) {
        Hide();
    } else {
        Show();
    }
}

void PyxalGUI::ToggleHideButton() {
    m_hideButton = !m_hideButton;
    // Running Hide again repaints the button at once and leaves the time scale alone, as the
    // window is already closed. While it is open, the change waits for the next Hide.
    if (!shown) Hide();
}

// ---- resize -------------------------------------------------------------------------------

void PyxalGUI::Resize(float size) {
    // Stored first, because method widgets read the size every frame and later refreshes build
    // with it. At 0.75 a cell becomes 300 by 150, and a header font of 21 is drawn at 15.75.
    m_size = size;
    const Settings& s = CurrentSettings();
    for (const auto& ref : minions) {
        Minion* group = ref.Get();
        if (!group) continue;
        if (engine::GridLayoutGroup* grid = group->fieldLayout.Get())
            grid->SetCellSize({size * 400.0f, size * 200.0f});
        if (engine::Text* title = group->title.Get())
            title->SetText(fmt::format("<size={}><b>{}</b></size>", s.headerFontSize * size,
                                       group->GetSceneObject()->GetName()));
    }
    if (Logs* viewer = logs.Get()) viewer->Resize(s.headerFontSize * size);
}

// ---- focus mode ---------------------------------------------------------------------------

bool PyxalGUI::Focusing() const {
    // Asks whether the focused rect still exists, so focus ends by itself when the widget is
    // destroyed.
    return focused.IsAlive();
}

void PyxalGUI::Focus(engine::RectTransform* rect) {
    if (Focusing() || !rect) return;
    focused = rect;
    // Sibling index and parent are taken before the move, since SetParent changes both; UnFocus
    // needs them to find the old place.
    index = rect->GetSiblingIndex();
    parent = rect->GetParent();
    // Moved directly under the window, so that the widget does not depend on the panels that Hide
    // switches off.
    rect->SetParent(GetTransform(), true);
    const int w = engine::Screen::Width();
    const int h = engine::Screen::Height();
    rect->SetPosition({static_cast<float>(w / 2), static_cast<float>(h / 4), 0.0f});
    // The old width must be read before the resize below.
    width = rect->GetRect().width;
    // Half the screen: the screen's pixels in the window's own units.
    const float scale = GetTransform()->GetLossyScale().x;
    // Axis 0 is horizontal. On a screen 1920 wide with a scale of 2, half the screen is 960
    // pixels, which makes 480 units; a scale of 0 or less is treated as 1 to keep the division
    // valid.
    rect->SetSizeWithCurrentAnchors(0, static_cast<float>(w / 2) / (scale > 0.0f ? scale : 1.0f));
    Hide();
}

void PyxalGUI::UnFocus() {
    engine::RectTransform* rect = focused.Get();
    // The widget was destroyed while in focus: the reference is cleared, and the window stays as
    // it is.
    if (!rect) {
        focused = nullptr;
        return;
    }
    // Back in its group, the widget is cleared away with it when Show refreshes. Left under the
    // window, it would stay behind next to its newly built copy.
    rect->SetParent(parent.Get(), false);
    rect->SetSiblingIndex(index);
    rect->SetLocalPosition({0.0f, 0.0f, 0.0f});
    rect->SetSizeWithCurrentAnchors(0, width);
    // Cleared before Show, so the window is out of focus mode when it opens.
    focused = nullptr;
    Show();
}

void PyxalGUI::PickColor(engine::Color from, std::function<void(engine::Color)> confirm) {
    // A picker function set on the window takes precedence over the built-in picker, which then
    // stays closed.
    if (m_colorPicker) {
        m_colorPicker(from, std::move(confirm));
        return;
    }
    if (ColorPicker* picker = colorPicker.Get()) {
        picker->Show();
        picker->SetColor(from);
        // Assigning replaces the previous callback, so the latest request is the one that gets the
        // answer.
        picker->onValidate = std::move(confirm);
        return;
    }
    // Without any picker `confirm` is dropped uncalled, so the caller's colour does not change.
    engine::LogWarning("[Pyxal] This console has no colour picker; the colour stays {}",
                       "#" + from.ToHexRGBA());
}

engine::SceneObject* SpawnConsole() {
    // Returns the new console's object, or null after logging the reason. `error` stays empty when
    // the template loads but has no PyxalGUI on its root, so the log then uses a fixed text.
    std::string error;
    engine::SceneObject* from = engine::Templates::Load(PyxalGUI::kTemplatePath, &error);
    engine::SceneObject* copy = from ? engine::Instantiate(*from) : nullptr;
    if (!copy || !copy->GetComponent<PyxalGUI>()) {
        engine::LogError("[Pyxal] The console could not be made from {}: {}", PyxalGUI::kTemplatePath,
                         error.empty() ? "no PyxalGUI on its root" : error);
        if (copy) engine::Destroy(*copy);
        return nullptr;
    }
    return copy;
}

// Templates, parts and options are registered as serialized fields, while `shown` and the saved
// time scale belong to one run and are kept out. ToggleHideButton carries a Pyxal::Command, the
// attribute type that Refresh receives with each method it lists.
void PyxalGUI::Describe(engine::TypeBuilder<PyxalGUI>& t) {
    t.Name("BrisvaneTools.Pyxal.PyxalGUI")
        .Base<engine::Behaviour>()
        .Field("toggleAgent", &PyxalGUI::toggleAgent)
        .Field("fieldAgent", &PyxalGUI::fieldAgent)
        .Field("dropAgent", &PyxalGUI::dropAgent)
        .Field("sliderAgent", &PyxalGUI::sliderAgent)
        .Field("counterAgent", &PyxalGUI::counterAgent)
        .Field("minionAgent", &PyxalGUI::minionAgent)
        .Field("vectorAgent", &PyxalGUI::vectorAgent)
        .Field("colorAgent", &PyxalGUI::colorAgent)
        .Field("methodAgent", &PyxalGUI::methodAgent)
        .Field("logsPanel", &PyxalGUI::logsPanel)
        .Field("self", &PyxalGUI::self)
        .Field("content", &PyxalGUI::content)
        .Field("agentsPanel", &PyxalGUI::agentsPanel)
        .Field("header", &PyxalGUI::header)
        .Field("background", &PyxalGUI::background)
        .Field("logs", &PyxalGUI::logs)
        .Field("infosPanel", &PyxalGUI::infosPanel)
        .Field("infos", &PyxalGUI::infos)
        .Field("colorPicker", &PyxalGUI::colorPicker)
        .Field("agentsButtonImage", &PyxalGUI::agentsButtonImage)
        .Field("logsButtonImage", &PyxalGUI::logsButtonImage)
        .Field("infosButtonImage", &PyxalGUI::infosButtonImage)
        .Field("infosText", &PyxalGUI::infosText)
        .Field("sendButton", &PyxalGUI::sendButton)
        .Field("sendButtonText", &PyxalGUI::sendButtonText)
        .Field("closeButtonImage", &PyxalGUI::closeButtonImage)
        .Field("closeButtonText", &PyxalGUI::closeButtonText)
        .Field("settings", &PyxalGUI::settings)
        .Field("sendWithScreenshot", &PyxalGUI::sendWithScreenshot)
        .Field("lineBreak", &PyxalGUI::lineBreak)
        .Field("email", &PyxalGUI::email)
        .Field("shown", &PyxalGUI::shown, {.serialized = false})
        .Field("perviousTimeScale", &PyxalGUI::perviousTimeScale, {.serialized = false})
        .Method("Toggle", &PyxalGUI::Toggle)
        .Method("OpenAgents", &PyxalGUI::OpenAgents)
        .Method("OpenLogs", &PyxalGUI::OpenLogs)
        .Method("OpenInfos", &PyxalGUI::OpenInfos)
        .Method("SendLogs", &PyxalGUI::SendLogs)
        .Method("Resize", &PyxalGUI::Resize, {.params = {{"size"}}})
        .Method("UnFocus", &PyxalGUI::UnFocus)
        .Method("Show", &PyxalGUI::Show)
        .Method("Hide", &PyxalGUI::Hide)
        .Method("ToggleHideButton", &PyxalGUI::ToggleHideButton, {.attributes = {Pyxal::Command()}});
}

}  // namespace BrisvaneTools::Pyxal
