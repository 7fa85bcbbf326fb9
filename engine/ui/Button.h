#pragma once
// A button: a click (press and release over it) while interactable runs its click list:
// calls configured in data first, then listeners added by code.
#include "engine/reflect/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    EventList<>& OnClick() { return m_onClick; }
    // What a click does, for scripted use.
    void Press();

    void OnPointerClick(PointerEventData& e) override;

private:
    friend struct UiTypeAccess;
    EventList<> m_onClick;
};

}  // namespace engine
