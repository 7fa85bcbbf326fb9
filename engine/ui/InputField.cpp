/*
 * Edits UTF-8 text from keyboard events while the field is focused. OnUpdate passes typed text and
 * keys to AppendText, DeleteBack and DeactivateInputField, and new text goes through Assign, which
 * stores it, refreshes the display and notifies listeners. Focus normally follows the event
 * system's selection, whose callbacks set m_focused and start or stop text input.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// UTF-8 continuation bytes have 10 as their top two bits, so counting the other bytes counts code
// points: "é" is two bytes but one.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0u) == 0x80u;
}

std::size_t CodePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

}  // namespace

std::string InputField::Filter(const std::string& existing, const std::string& typed) const {
    std::string out = existing;
    for (std::size_t i = 0; i < typed.size();) {
        // One code point at a time.
        std::size_t len = 1;
        while (i + len < typed.size() && IsContinuation(static_cast<unsigned char>(typed[i + len]))) ++len;
        const std::string cp = typed.substr(i, len);
        i += len;
        if (cp == "\n" || cp == "\r" || cp == "\t") continue;
        // The limit counts code points, and reaching it drops the rest of the input: with a limit
        // of 3, "ab" plus "cd" gives "abc".
        if (m_characterLimit > 0 && static_cast<int>(CodePoints(out)) >= m_characterLimit) break;
        if (m_contentType != InputContentType::Standard) {
            // A multi-byte code point becomes a null character, which fails the three tests below.
            // For a decimal field "-1.5.2" is kept as "-1.52", as a second point is refused.
            const char c = cp.size() == 1 ? cp[0] : '\0';
            const bool digit = c >= '0' && c <= '9';
            const bool sign = c == '-' && out.empty();
            const bool point = c == '.' && m_contentType == InputContentType::DecimalNumber &&
                               out.find('.') == std::string::npos;
            if (!digit && !sign && !point) continue;
        }
        out += cp;
    }
    return out;
}

void InputField::SetText(const std::string& text) {
    Assign(Filter("", text), true);
}
void InputField::SetTextWithoutNotify(const std::string& text) {
    Assign(Filter("", text), false);
}

void InputField::Assign(const std::string& text, bool notify) {
    const bool changed = text != m_text;
    m_text = text;
    Refresh();
    if (changed && notify) m_onValueChanged.Invoke(m_text);
}

void InputField::SetTextComponent(Text* text) {
    m_textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    m_placeholder = placeholder;
    Refresh();
}

void InputField::Refresh() {
    // The caret exists only in the displayed string and never enters m_text.
    if (Text* t = m_textComponent.Get()) t->SetText(m_focused ? m_text + "|" : m_text);
    if (Graphic* p = m_placeholder.Get()) p->SetEnabled(m_text.empty() && !m_focused);
}

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // Going through the event system also deselects the previous object; its SetSelected then
    // calls OnSelect here.
    if (EventSystem* es = EventSystem::Current())
        es->SetSelected(GetSceneObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    EventSystem* es = EventSystem::Current();
    // Clearing the selection normally reaches OnDeselect, which resets m_focused, so the check
    // below does not end the edit twice.
    if (es && es->GetSelected() == GetSceneObject()) es->SetSelected(nullptr);
    // The event system skips components being disabled; the edit still ends.
    if (m_focused) OnDeselect();
}

void InputField::AppendText(const std::string& typed) {
    if (!m_focused || typed.empty()) return;
    Assign(Filter(m_text, typed), true);
}

void InputField::DeleteBack() {
    if (!m_focused || m_text.empty()) return;
    // Steps back to the lead byte so a whole code point goes: in "aé" the end moves from 2 to 1
    // and leaves "a".
    std::size_t end = m_text.size() - 1;
    while (end > 0 && IsContinuation(static_cast<unsigned char>(m_text[end]))) --end;
    Assign(m_text.substr(0, end), true);
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // A field that is not interactable can be selected but takes no text focus.
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    Input::StartTextInput();
    Refresh();
    m_onSelect.Invoke(m_text);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (!m_focused) return;
    // Cleared before the listeners run, so a listener that calls DeactivateInputField returns at
    // once.
    m_focused = false;
    Input::StopTextInput();
    Refresh();
    m_onEndEdit.Invoke(m_text);
    m_onDeselect.Invoke(m_text);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnUpdate() {
    Selectable::OnUpdate();
    // In arrival order: a held Backspace deletes once per repeat, and text typed after a
    // Return in the same frame does not land in the field.
    for (const KeyTextEvent& e : Input::State().KeyTextEvents()) {
        if (!m_focused) return;
        if (e.kind == KeyTextEvent::Kind::Text) {
            AppendText(e.text);
        } else if (e.key == static_cast<std::int32_t>(KeyCode::Backspace)) {
            DeleteBack();
        } else if (!e.repeat && (e.key == static_cast<std::int32_t>(KeyCode::Return) ||
                                 e.key == static_cast<std::int32_t>(KeyCode::Escape))) {
            // Either key ends the edit and keeps the typed text.
            DeactivateInputField();
        }
    }
}

}  // namespace engine
