#pragma once
// The console's log viewer: keeps the newest messages of the engine log and shows them
// as rich-text lines, newest on top, with one filter button per log kind.
//
// Sections: kept messages (Log), filter buttons (Filter), the viewer's fields, set-up and
// the log listener, filters, drawing.
//
// How the console window hosts it: the viewer sits on the logs tab's panel; the window
// sets the look (font, size, colours, severity, what a line shows), calls Initialize() once,
// Open() when the tab shows and Close() when another tab does, Resize() with the window,
// and listens to onDraw/onFilter to rebuild its layout. Lines are copies of lineTemplate
// (a text label; without one, a plain label) under holder (typically the content of a
// scroll view with a vertical layout), and exist only while the tab is open. At most
// `limit` messages are kept, so hours of play keep memory flat.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/reflect/EventList.h"
#include "engine/text/FontFace.h"
#include "engine/time/DateTime.h"

namespace engine {
class SceneObject;
class RectTransform;
class Text;
class Image;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class Logs : public engine::Behaviour {
public:
    struct Log {
        engine::DateTime date;  // local time of capture
        std::string message;
        std::string trace;
        engine::LogKind type = engine::LogKind::Log;
        bool drawn = false;              // a line shows it now
        engine::Ref<engine::Text> line;  // that line

        // Kind icon: "<sprite name=error>", "" (assert), "<sprite name=warning>", ...
        std::string Type() const;
        // "[9:5:3]": hour, minute, second without leading zeros.
        std::string Date() const;
        // The report mail's form: icon, " ", time, " ", message, "<br/>", trace; message
        // and trace HTML-escaped.
        std::string Build() const;
    };

    struct Filter {
        engine::LogKind type = engine::LogKind::Log;
        engine::Ref<engine::Text> text;  // shows the count
        engine::Ref<engine::Image> image;
        std::int32_t count = 0;
        bool active = true;
        engine::EventList<bool> toggle;  // the new state

        void Add();
        void Clear();
        // Flips `active` and reports the new state through `toggle`.
        void Toggle();
    };

    engine::Ref<engine::SceneObject> lineTemplate;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::RectTransform> holder;
    engine::FontFace font;  // of new lines
    engine::Color activeColor = engine::Color::White();
    engine::Color inactiveColor{0.4f, 0.4f, 0.4f, 1.0f};
    float size = 12.0f;  // font size of the lines
    engine::LogKind severity = engine::LogKind::Error;
    bool type = true;   // lines show the kind icon
    bool date = true;   // ... the time
    bool trace = true;  // ... the stack trace
    std::vector<Filter> filters;
    std::vector<engine::LogKind> types;           // kinds shown now
    std::deque<Log> items;                        // kept messages, oldest first
    std::deque<engine::Ref<engine::Text>> texts;  // lines drawn now
    std::int32_t limit = 1000;                    // messages kept; the oldest go first
    engine::EventList<> onFilter;
    engine::EventList<> onDraw;  // a drawing pass has finished

    // Starts listening to the engine log and applies each filter once toggled, so every
    // filter starts in the opposite of its stored state. Only the first call counts.
    void Initialize();
    // ClearTexts(), then DrawTexts().
    void Refresh();
    // The logs tab shows / hides: lines are drawn only in between.
    void Open();
    void Close();
    bool IsOpen() const { return m_open; }

    bool AddFilter(engine::LogKind kind);
    bool RemoveFilter(engine::LogKind kind);
    bool ToggleFilter(engine::LogKind kind);
    // The filter buttons' handler; an index outside the list does nothing.
    void ToggleFilter(std::int32_t index);
    // The first filter of that kind, or nullptr.
    Filter* TryGetFilter(engine::LogKind kind);

    // Forgets every kept message and zeroes the counts; drawn lines stay until redrawn.
    void ClearItems();
    void ClearTexts();
    // When active and open: after one frame, draws the missing lines, one per frame,
    // oldest first (so the newest ends on top), then raises onDraw.
    void DrawTexts();
    void TryDraw(Log& log);
    // A new line on top of the others; nullptr when none can be made.
    engine::Text* Create();
    // The on-screen line: "<b>", icon and " " if type, time and " " if date, message,
    // "</b>", then a line break and the trace if trace.
    std::string Build(const Log& log) const;
    void Resize(float newSize);

    // The engine log's listener (main thread).
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogKind kind);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool Shows(engine::LogKind kind) const;
    bool CanDraw() const;
    bool DrawPending() const;
    void Trim();
    void DropLine(Log& log);
    void ReleaseSpares();
    engine::Routine DrawRoutine();
    engine::Routine ResizeRoutine();

    engine::LogSubscription m_subscription;
    bool m_initialized = false;
    bool m_open = false;
    bool m_createFailed = false;  // stop trying until the tab opens again
    std::uint64_t m_dropped = 0;  // messages trimmed so far: positions of the draw pass shift by it
    std::vector<engine::Ref<engine::Text>> m_spare;  // lines of trimmed messages, reused at once
    engine::RoutineHandle m_drawRoutine;
    engine::RoutineHandle m_resizeRoutine;
};

}  // namespace BrisvaneTools::Pyxal
