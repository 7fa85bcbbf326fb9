/*
 * Takes messages from the engine log, keeps a bounded queue of them and shows those of the chosen
 * kinds as text lines. HandleLog queues a message, trims the queue and draws the message at once
 * unless a draw pass is running. Filter changes and refreshes clear the lines and start such a
 * pass, a routine that makes one line per frame. Lines of trimmed messages wait briefly in a spare
 * list, so that at the limit a new message can take over the line of the oldest one.
 */
#include "framework/debug/Logs.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"
#include "engine/scene/Instantiate.h"
#include "framework/debug/HtmlText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace BrisvaneTools::Pyxal {

// ---- kept messages ----

std::string Logs::Log::Type() const {
    switch (type) {
        case engine::LogKind::Error:
        case engine::LogKind::Exception:
            return "<sprite name=error>";
        case engine::LogKind::Assert:
            return "";
        case engine::LogKind::Warning:
            return "<sprite name=warning>";
        case engine::LogKind::Log:
            return "<sprite name=log>";
    }
    return "";
}

std::string Logs::Log::Date() const {
    return fmt::format("[{}:{}:{}]", date.hour, date.minute, date.second);
}

std::string Logs::Log::Build() const {
    // The report is HTML: the message and its trace are text, the icon is our own markup.
    return Type() + " " + Date() + " " + HtmlEscape(message) + "<br/>" + HtmlEscape(trace);
}

// ---- filter buttons ----

void Logs::Filter::Add() {
    ++count;
    if (engine::Text* t = text.Get()) t->SetText(std::to_string(count));
}

void Logs::Filter::Clear() {
    count = 0;
    if (engine::Text* t = text.Get()) t->SetText("0");
}

void Logs::Filter::Toggle() {
    active = !active;
    toggle.Invoke(active);
}

// ---- set-up and the log listener ----

void Logs::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    // The callback captures this object, which is why OnDestroy resets the subscription.
    m_subscription =
        engine::LogSubscription([this](const std::string& message, const std::string& stackTrace,
                                       engine::LogKind kind) { HandleLog(message, stackTrace, kind); });
    for (std::size_t i = 0; i < filters.size(); ++i) {
        // The listener keeps an index instead of a reference: filters is a public vector, and
        // growing it could move its elements. The bounds check inside covers a list that has
        // become shorter since.
        filters[i].toggle.AddListener([this, i](bool shown) {
            if (i >= filters.size()) return;
            Filter& filter = filters[i];
            if (engine::Image* image = filter.image.Get())
                image->SetColor(shown ? activeColor : inactiveColor);
            if (shown) {
                AddFilter(filter.type);
            } else {
                RemoveFilter(filter.type);
            }
        });
        // Runs the listener just added, which colours the button and brings types in line with the
        // filter. A filter stored with active false becomes true here, so its kind starts out
        // shown.
        filters[i].Toggle();
    }
}

void Logs::OnEnable() {
    Refresh();
}

void Logs::OnDestroy() {
    m_subscription.Reset();
    ReleaseSpares();
}

void Logs::Refresh() {
    ClearTexts();
    DrawTexts();
}

void Logs::HandleLog(const std::string& message, const std::string& stackTrace, engine::LogKind kind) {
    // Compares the numeric values of the kinds: one above severity is neither kept nor counted.
    if (static_cast<int>(kind) > static_cast<int>(severity)) return;
    items.push_back(Log{engine::DateTime::Now(), message, stackTrace, kind, false, {}});
    // Trimming comes before drawing so that the line of a dropped message is already among the
    // spares when Create looks for one.
    Trim();
    // While a draw pass runs it reaches this message itself; drawing it now would put
    // older lines above it.
    if (!DrawPending()) TryDraw(items.back());
    // Spares are left over when the new message took none, for instance because its kind is
    // hidden; they are destroyed here.
    ReleaseSpares();
    // Hidden kinds are counted too, and trimming does not lower the count, so it can exceed the
    // number of messages kept.
    if (Filter* filter = TryGetFilter(kind)) filter->Add();
}

void Logs::Open() {
    m_open = true;
    m_createFailed = false;
    DrawTexts();
    Resize(size);
}

void Logs::Close() {
    m_open = false;
    // With m_open false the pass could draw nothing more, but it would still raise onDraw at its
    // end, so it is stopped.
    StopRoutine(m_drawRoutine);
    m_drawRoutine = {};
    ClearTexts();
}

// ---- filters ----

bool Logs::Shows(engine::LogKind kind) const {
    return std::find(types.begin(), types.end(), kind) != types.end();
}

bool Logs::AddFilter(engine::LogKind kind) {
    if (Shows(kind)) return false;
    types.push_back(kind);
    ClearTexts();
    DrawTexts();
    return true;
}

bool Logs::RemoveFilter(engine::LogKind kind) {
    if (!Shows(kind)) return false;
    types.erase(std::remove(types.begin(), types.end(), kind), types.end());
    ClearTexts();
    DrawTexts();
    return true;
}

bool Logs::ToggleFilter(engine::LogKind kind) {
    if (Shows(kind)) {
        RemoveFilter(kind);
        return false;
    }
    AddFilter(kind);
    return true;
}

void Logs::ToggleFilter(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= filters.size()) return;
    // Goes through the filter itself, whose listener recolours the button and updates types.
    filters[static_cast<std::size_t>(index)].Toggle();
}

Logs::Filter* Logs::TryGetFilter(engine::LogKind kind) {
    for (Filter& f : filters)
        if (f.type == kind) return &f;
    return nullptr;
}

void Logs::ClearItems() {
    items.clear();
    for (Filter& f : filters) f.Clear();
}

// ---- drawing ----

bool Logs::CanDraw() const {
    const engine::SceneObject* o = GetSceneObject();
    return m_open && !m_createFailed && o && o->IsActiveInHierarchy();
}

bool Logs::DrawPending() const {
    return m_drawRoutine && IsRoutineRunning(m_drawRoutine);
}

void Logs::ClearTexts() {
    for (const auto& line : texts)
        if (engine::Text* t = line.Get()) engine::Destroy(*t->GetSceneObject());
    texts.clear();
    // The messages must forget their lines as well, or the next pass would take them for drawn and
    // skip them.
    for (Log& log : items) {
        log.drawn = false;
        log.line.Reset();
    }
}

void Logs::DrawTexts() {
    const engine::SceneObject* o = GetSceneObject();
    if (!m_open || !o || !o->IsActiveInHierarchy()) return;
    // Two passes must not run side by side. The new one starts again at the oldest kept message
    // and steps over those that already have a line.
    StopRoutine(m_drawRoutine);
    m_drawRoutine = StartRoutine(DrawRoutine());
}

engine::Routine Logs::DrawRoutine() {
    co_await engine::NextFrame();
    // Positions count from the first message ever kept, so trimming meanwhile loses none.
    std::uint64_t next = m_dropped;
    for (;;) {
        // With m_dropped at 10 and next at 14 the pass resumes at index 4. If trimming has
        // meanwhile raised m_dropped to 16, next lies behind it and the pass resumes at 0, the
        // oldest message still kept.
        std::size_t i = next > m_dropped ? static_cast<std::size_t>(next - m_dropped) : 0;
        while (i < items.size() && (items[i].drawn || !Shows(items[i].type))) ++i;
        if (i >= items.size()) break;
        TryDraw(items[i]);
        next = m_dropped + i + 1;
        co_await engine::NextFrame();
    }
    // Cleared before the event, so a listener that logs a message gets it drawn directly, and one
    // that calls DrawTexts starts a fresh pass instead of stopping this one.
    m_drawRoutine = {};
    onDraw.Invoke();
}

// A message that is turned away here, or for which no line can be made, keeps drawn false, so a
// later pass can still pick it up.
void Logs::TryDraw(Log& log) {
    if (log.drawn || !Shows(log.type) || !CanDraw()) return;
    engine::Text* line = Create();
    if (!line) return;
    line->SetText(Build(log));
    log.line = line;
    log.drawn = true;
}

engine::Text* Logs::Create() {
    engine::Text* line = nullptr;
    // A spare whose label no longer exists yields null; it is discarded and the next one is tried
    // before a new line is made.
    while (!line && !m_spare.empty()) {
        line = m_spare.back().Get();
        m_spare.pop_back();
    }
    if (!line) {
        engine::Transform* parent =
            holder ? static_cast<engine::Transform*>(holder.Get()) : GetSceneObject()->GetTransform();
        if (engine::SceneObject* original = lineTemplate.Get()) {
            engine::SceneObject* copy = engine::Instantiate(*original, parent);
            line = copy ? copy->GetComponent<engine::Text>() : nullptr;
            if (copy && !line) engine::Destroy(*copy);
        } else if (engine::SceneObject* plain = engine::CreateUiObject("Log", parent)) {
            line = plain->AddComponent<engine::Text>();
        }
        if (!line) {
            // Reported once: the report itself is a message that would ask for a line.
            m_createFailed = true;
            engine::LogError(
                "[Pyxal] The log viewer cannot make a line: its template needs a text label on its root.");
            return nullptr;
        }
    }
    engine::SceneObject* object = line->GetSceneObject();
    // A reused line still has its old place, so it is moved to the front like a new one, and its
    // font and size are set again in case they changed. In texts the order is the reverse: the
    // newest line goes to the end.
    object->GetTransform()->SetAsFirstSibling();
    object->SetActive(true);
    line->SetFont(font);
    line->SetFontSize(size);
    texts.push_back(line);
    return line;
}

std::string Logs::Build(const Log& log) const {
    std::string out = "<b>";
    if (type) out += log.Type() + " ";
    if (date) out += log.Date() + " ";
    out += log.message + "</b>";
    if (trace) out += "\n" + log.trace;
    return out;
}

void Logs::Resize(float newSize) {
    size = newSize;
    const engine::SceneObject* o = GetSceneObject();
    if (!o || !o->IsActiveInHierarchy()) return;
    StopRoutine(m_resizeRoutine);
    m_resizeRoutine = StartRoutine(ResizeRoutine());
}

engine::Routine Logs::ResizeRoutine() {
    // Runs from the newest line to the oldest. Lines removed during a wait shift the unvisited
    // ones only towards lower indices, which are still to come, and lines created meanwhile
    // already get the current size. The list may also have become shorter, hence the second check
    // of n.
    for (std::size_t n = texts.size(); n > 0;) {
        --n;
        if (n < texts.size())
            if (engine::Text* t = texts[n].Get()) t->SetFontSize(size);
        co_await engine::NextFrame();
    }
}

// ---- the limit ----

void Logs::Trim() {
    // At least one message stays even when limit is zero or negative, because HandleLog uses
    // items.back() right after trimming.
    const std::size_t keep = limit > 0 ? static_cast<std::size_t>(limit) : 1;
    while (items.size() > keep) {
        DropLine(items.front());
        items.pop_front();
        ++m_dropped;
    }
}

void Logs::DropLine(Log& log) {
    if (!log.line) return;
    // Drawn in order, the oldest message's line is usually the first one listed.
    if (!texts.empty() && texts.front() == log.line) {
        texts.pop_front();
    } else {
        texts.erase(std::remove(texts.begin(), texts.end(), log.line), texts.end());
    }
    m_spare.push_back(log.line);
    log.line.Reset();
    log.drawn = false;
}

void Logs::ReleaseSpares() {
    for (const auto& line : m_spare)
        if (engine::Text* t = line.Get()) engine::Destroy(*t->GetSceneObject());
    m_spare.clear();
}

}  // namespace BrisvaneTools::Pyxal
