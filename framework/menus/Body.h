#pragma once
// The part of a menu that transitions move, scale and fade (never the menu's root): its
// rectangle (Frame) and its group opacity (Group). Its object carries the group; one is
// added with the Body when missing, and unset references fall back to the object's own.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace BrisvaneTools::Menus {

class Body : public engine::Behaviour {
public:
    engine::RectTransform* Frame() const;
    engine::CanvasGroup* Group() const;

    void OnCreate() override;

private:
    friend struct MenusTypeAccess;
    void EnsureParts();

    engine::Ref<engine::RectTransform> m_frame;
    engine::Ref<engine::CanvasGroup> m_group;
};

}  // namespace BrisvaneTools::Menus
