/*
 * Shows one string of an option list in a caption and, on a click, builds a temporary list of
 * scene objects to pick another. The value setters and SetOptions go through Apply, which keeps
 * the index in range and refreshes the caption. Show hangs the list under the root canvas, where
 * its parts report clicks back through their owner reference. While it is open, each late update
 * places it again, and Hide drops the references and destroys it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Sorting order of open option lists: over menus, under the menu manager's input blocker.
constexpr int kListSortingOrder = 30000;

// A press on the catcher or an option of an open list.
class DropdownListPart : public UiBehaviour {
public:
    Ref<Dropdown> owner;
    int option = -1;  // -1: the catcher

    void OnPointerClick(PointerEventData& e) override {
        (void)e;
        // The list lives under the root canvas, not under the dropdown, so the owner may be gone
        // when the click arrives.
        Dropdown* d = owner.Get();
        if (!d) return;
        if (option >= 0)
            d->ChooseOption(option);
        else
            d->Hide();
    }
};

}  // namespace

// The selected index survives if it still fits: index 5 with three new options becomes 2, and
// listeners are not told.
void Dropdown::SetOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    Apply(m_value, false);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    Apply(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Apply(index, false);
}

// With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because its
// upper bound of -1 would lie below the lower one, which std::clamp does not allow.
void Dropdown::Apply(int index, bool notify) {
    const int clamped = m_options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(m_options.size()) - 1);
    // Compared after clamping, so an out-of-range index that lands on the current value reports
    // nothing.
    const bool changed = clamped != m_value;
    m_value = clamped;
    RefreshShownValue();
    // Invoked last, so listeners find the new value and caption in place.
    if (changed && notify) m_onValueChanged.Invoke(m_value);
}

void Dropdown::SetCaptionText(Text* text) {
    m_captionText = text;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* t = m_captionText.Get())
        t->SetText(m_value >= 0 && m_value < static_cast<int>(m_options.size()) ? m_options[m_value]
                                                                                : std::string());
}

// Closes first, so listeners run with the list already gone and may call Show again.
void Dropdown::ChooseOption(int index) {
    Hide();
    SetValue(index);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    (void)e;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

// Disabling the dropdown does not reach a list parented elsewhere, so it is closed here.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled()) return;
    Canvas* own = GetSceneObject()->GetComponentInParent<Canvas>();
    Canvas* root = own ? own->GetRootCanvas() : nullptr;
    RectTransform* self = GetRectTransform();
    if (!root || !self) return;

    SceneObject* list = CreateUiObject("Dropdown List", root->GetSceneObject()->GetTransform());
    list->SetLayer(GetSceneObject()->GetLayer());
    // Above the canvas that holds the dropdown, even when that one sorts above the usual lists.
    list->AddComponent<Canvas>()->SetSortingOrder(std::max(kListSortingOrder, root->GetSortingOrder() + 1));
    list->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectLayout::StretchOverParent(*list->GetRectTransform());
    m_list = list;

    // Created before the panel: later siblings draw on top and are hit first, so the catcher gets
    // only presses that miss the options.
    SceneObject* catcher = CreateUiObject("Catcher", list->GetTransform());
    RectLayout::StretchOverParent(*catcher->GetRectTransform());
    catcher->AddComponent<Image>()->SetColor(Color::Clear());
    catcher->AddComponent<DropdownListPart>()->owner = this;

    SceneObject* panel = CreateUiObject("Options", list->GetTransform());
    // Must be set before PlaceList, which returns early without a panel.
    m_panel = panel->GetRectTransform();
    PlaceList();
    panel->AddComponent<Image>()->SetColor(m_listColor);

    for (int i = 0; i < static_cast<int>(m_options.size()); ++i) {
        SceneObject* item = CreateUiObject("Option " + std::to_string(i), panel->GetTransform());
        // Anchored to the panel's top edge and stretched across it. At height 60, option 2 starts
        // 120 units down and is 56 tall, leaving a gap of 4.
        RectLayout::Set(*item->GetRectTransform(), Vector2(0, 1), Vector2(1, 1), Vector2(0.5f, 1.0f),
                        Vector2(0.0f, -m_itemHeight * static_cast<float>(i)),
                        Vector2(-4.0f, m_itemHeight - 4.0f));
        item->AddComponent<Image>()->SetColor(i == m_value ? m_selectedItemColor : m_itemColor);
        auto* part = item->AddComponent<DropdownListPart>();
        part->owner = this;
        part->option = i;
        SceneObject* label = CreateUiObject("Label", item->GetTransform());
        RectLayout::StretchOverParent(*label->GetRectTransform());
        label->GetRectTransform()->SetOffsetMin(Vector2(16.0f, 0.0f));
        auto* text = label->AddComponent<Text>();
        text->SetText(m_options[i]);
        text->SetFontSize(m_itemFontSize);
        text->SetColor(m_itemTextColor);
        text->SetAlignment(TextAnchor::MiddleLeft);
        // Lets the press land on the option's image, whose object carries the click handler.
        text->SetRaycastTarget(false);
    }
    Canvas::ForceUpdateCanvases();
}

void Dropdown::PlaceList() {
    RectTransform* panel = m_panel.Get();
    RectTransform* self = GetRectTransform();
    Canvas* own = GetSceneObject()->GetComponentInParent<Canvas>();
    Canvas* root = own ? own->GetRootCanvas() : nullptr;
    if (!panel || !self || !root) return;
    const float scale = root->GetScaleFactor();
    const Rect screen = RectLayout::ScreenRect(*self);
    // Below the dropdown, or above it when the screen ends first.
    const float height = m_itemHeight * static_cast<float>(m_options.size());
    // Screen y grows upwards, so screen.y is the room beneath the dropdown. At scale 2, y 300
    // gives 150 units: two options of 60 fit below, three need 180 and go above.
    const bool below = screen.y / scale >= height;
    const Vector2 pivot(0.0f, below ? 1.0f : 0.0f);
    const Vector2 at(screen.x / scale, (below ? screen.y : screen.y + screen.height) / scale);
    const Vector2 size(screen.width / scale, height);
    // Runs every late update while open, so an unchanged place is not written again.
    if (panel->GetPivot() == pivot && panel->GetAnchoredPosition() == at && panel->GetSizeDelta() == size &&
        panel->GetAnchorMin() == Vector2::Zero() && panel->GetAnchorMax() == Vector2::Zero())
        return;
    RectLayout::Set(*panel, Vector2(0, 0), Vector2(0, 0), pivot, at, size);
}

void Dropdown::OnLateUpdate() {
    if (!m_list) return;
    // The window may have been resized or turned: lay out first, then follow the dropdown.
    Canvas::ForceUpdateCanvases();
    PlaceList();
}

// The references are cleared before the teardown, so IsExpanded is already false during it and a
// repeated call does nothing.
void Dropdown::Hide() {
    SceneObject* list = m_list.Get();
    m_list.Reset();
    m_panel.Reset();
    if (!list) return;
    list->SetActive(false);
    Destroy(*list);
}

}  // namespace engine
