#pragma once
// A dropdown: a caption showing the selected option; a click opens the option list, drawn
// over every other canvas under the dropdown (above it when there is no room below) with a
// transparent full-screen catcher behind it. Choosing an option selects it and closes the
// list; a press outside the list closes it unchanged.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class SceneObject;
class Text;

class Dropdown : public Selectable {
public:
    const std::vector<std::string>& GetOptions() const { return m_options; }
    void SetOptions(std::vector<std::string> options);
    void AddOptions(const std::vector<std::string>& options);
    void ClearOptions();

    int GetValue() const { return m_value; }
    // Clamped to the options; a change is reported.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    Text* GetCaptionText() const { return m_captionText.Get(); }
    void SetCaptionText(Text* text);
    void RefreshShownValue();

    // Height of one option in canvas units, and the option list's look.
    float GetItemHeight() const { return m_itemHeight; }
    void SetItemHeight(float h) { m_itemHeight = h > 1.0f ? h : 1.0f; }
    float GetItemFontSize() const { return m_itemFontSize; }
    void SetItemFontSize(float size) { m_itemFontSize = size; }
    Color GetListColor() const { return m_listColor; }
    void SetListColor(Color c) { m_listColor = c; }
    Color GetItemColor() const { return m_itemColor; }
    void SetItemColor(Color c) { m_itemColor = c; }
    Color GetSelectedItemColor() const { return m_selectedItemColor; }
    void SetSelectedItemColor(Color c) { m_selectedItemColor = c; }
    Color GetItemTextColor() const { return m_itemTextColor; }
    void SetItemTextColor(Color c) { m_itemTextColor = c; }

    EventList<std::int32_t>& OnValueChanged() { return m_onValueChanged; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    // The option list's root while open (its children are the catcher and the panel).
    SceneObject* GetList() const { return m_list.Get(); }
    // Chooses an option as a click on it would.
    void ChooseOption(int index);

    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    // An open list follows the dropdown when the window is resized or turned.
    void OnLateUpdate() override;
    friend struct UiTypeAccess;
    void Apply(int index, bool notify);
    void PlaceList();

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Text> m_captionText;
    float m_itemHeight = 60.0f;
    float m_itemFontSize = 28.0f;
    Color m_listColor{0.15f, 0.15f, 0.18f, 1.0f};
    Color m_itemColor{0.25f, 0.25f, 0.3f, 1.0f};
    Color m_selectedItemColor{0.3f, 0.5f, 0.85f, 1.0f};
    Color m_itemTextColor = Color::White();
    Ref<SceneObject> m_list;
    Ref<RectTransform> m_panel;
    EventList<std::int32_t> m_onValueChanged;
};

}  // namespace engine
