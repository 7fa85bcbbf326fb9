#pragma once
// An on/off switch: a click flips it; the check graphic shows while on; in a group, turning
// one on turns the others off.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool GetIsOn() const { return m_isOn; }
    // Reports a change through the value list.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return m_graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    ToggleGroup* GetGroup() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    EventList<bool>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

private:
    friend struct UiTypeAccess;
    friend class ToggleGroup;
    void Apply(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = true;
    Ref<Graphic> m_graphic;
    Ref<ToggleGroup> m_group;
    EventList<bool> m_onValueChanged;
};

class ToggleGroup : public UiBehaviour {
public:
    bool GetAllowSwitchOff() const { return m_allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { m_allowSwitchOff = value; }
    // Toggles of this group that are on.
    std::vector<Toggle*> ActiveToggles() const;

private:
    friend class Toggle;
    friend struct UiTypeAccess;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnedOn(Toggle& toggle);

    bool m_allowSwitchOff = false;
    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
