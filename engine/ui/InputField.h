#pragma once
// A one-line text input. Pressing it selects it and starts editing (the platform's text
// input turns on); typed text, backspace and return come from the frame's keyboard input,
// or from AppendText / DeleteBack for scripted use. Deselecting (a press elsewhere, return,
// escape) ends the edit. Reports select, value change, end of edit and deselect.
#include <string>

#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

enum class InputContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

class InputField : public Selectable {
public:
    const std::string& GetText() const { return m_text; }
    // Filtered by the content type and the character limit; a change is reported.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    Text* GetTextComponent() const { return m_textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* GetPlaceholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    InputContentType GetContentType() const { return m_contentType; }
    void SetContentType(InputContentType type) { m_contentType = type; }
    // Characters (code points); 0 for no limit.
    int GetCharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit < 0 ? 0 : limit; }

    bool IsFocused() const { return m_focused; }
    // Selects the field through the event system (or directly without one).
    void ActivateInputField();
    void DeactivateInputField();
    // Editing while focused.
    void AppendText(const std::string& typed);
    void DeleteBack();

    EventList<std::string>& OnValueChanged() { return m_onValueChanged; }
    EventList<std::string>& OnEndEdit() { return m_onEndEdit; }
    EventList<std::string>& OnSelectEvent() { return m_onSelect; }
    EventList<std::string>& OnDeselectEvent() { return m_onDeselect; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnUpdate() override;

private:
    friend struct UiTypeAccess;
    std::string Filter(const std::string& existing, const std::string& typed) const;
    void Assign(const std::string& text, bool notify);
    void Refresh();

    std::string m_text;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    InputContentType m_contentType = InputContentType::Standard;
    int m_characterLimit = 0;
    bool m_focused = false;
    EventList<std::string> m_onValueChanged;
    EventList<std::string> m_onEndEdit;
    EventList<std::string> m_onSelect;
    EventList<std::string> m_onDeselect;
};

}  // namespace engine
