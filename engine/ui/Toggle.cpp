/*
 * A toggle's own changes go through Apply, which consults the group before switching off and
 * informs it after switching on. The group then switches its other members off directly. Toggles
 * join a group through SetGroup or on being enabled.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool on) {
    Apply(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Apply(on, false);
}

void Toggle::Apply(bool on, bool notify) {
    // No change means no event, but the graphic is still brought into line.
    if (on == m_isOn) {
        ShowGraphic();
        return;
    }
    // The last one on in a group that does not allow switching off stays on.
    if (!on && m_group && !m_group->m_allowSwitchOff && m_group->ActiveToggles().size() <= 1 &&
        IsActiveAndEnabled())
        return;
    m_isOn = on;
    // The others go off before this toggle's listeners run.
    if (on && m_group) m_group->TurnedOn(*this);
    ShowGraphic();
    if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_graphic = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so it no longer counts or switches this toggle.
    if (ToggleGroup* old = m_group.Get()) old->Unregister(*this);
    m_group = group;
    if (group) {
        group->Register(*this);
        if (m_isOn) group->TurnedOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& e) {
    (void)e;
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = m_group.Get()) g->Register(*this);
    ShowGraphic();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : m_toggles)
        if (Toggle* toggle = t.Get(); toggle && toggle->m_isOn && toggle->IsActiveAndEnabled())
            out.push_back(toggle);
    return out;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Dead references are dropped here, and the search below keeps repeated enabling from adding
    // duplicates.
    std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(toggle)) == m_toggles.end())
        m_toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnedOn(Toggle& toggle) {
    // Iterates over a copy, since a listener called in the loop may change the membership and
    // invalidate the iterators.
    const auto toggles = m_toggles;
    for (const Ref<Toggle>& t : toggles) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->m_isOn) continue;
        other->m_isOn = false;
        other->ShowGraphic();
        // The others report going off even when the new one was set without notifying.
        other->m_onValueChanged.Invoke(false);
    }
}

}  // namespace engine
