/*
 * Moves and poses an on-screen hand from the shared pointer state. Each update ticks that state,
 * sets the animator's flag and then jumps or eases the hand to the pointer. Changes of variant all
 * meet in Hand, which applies the sprite and offset found at index.
 */
#include "game/promo/UAHand.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "framework/debug/Pyxal.h"
#include "framework/input/MobileInputs.h"

using BrisvaneTools::MobileInputs::MobileInputs;
using BrisvaneTools::Pyxal::Pyxal;

void UAHand::OnCreate() {
    Pyxal::Subscribe(this);
    SetDown(false);
}

void UAHand::OnDestroy() {
    Pyxal::UnSubscribe(this);
}

void UAHand::SetDown(bool down) {
    if (engine::Animator* a = anim.Get()) a->SetBool("Down", down);
}

void UAHand::OnUpdate() {
    // Ticked before the active check, so the shared pointer state keeps advancing for other
    // readers while the hand is switched off.
    MobileInputs::Tick();
    if (!active) return;
    // A release wins over down and hold in the same frame.
    SetDown((MobileInputs::down || MobileInputs::hold) && !MobileInputs::up);
    engine::RectTransform* rect = self.Get();
    if (!rect) return;
    const engine::Vector3 target{MobileInputs::position.x, MobileInputs::position.y, 0.0f};
    if (MobileInputs::down) {
        rect->SetPosition(target);
        return;
    }
    if (!MobileInputs::hold) return;
    // The share of the remaining gap closed this frame: at speed 10 and a frame of 0.02 s it is
    // 0.2, so a gap of 100 shrinks to 80. The clamp stops a long frame from overshooting the
    // target.
    const float t = engine::Mathf::Clamp01(engine::Time::UnscaledDeltaTime() * speed);
    const engine::Vector3 from = rect->GetPosition();
    rect->SetPosition(from + (target - from) * t);
    rect->SetLocalScale({size, size, size});
    rect->SetAsLastSibling();
}

void UAHand::Hand(std::int32_t _index) {
    // An index out of range keeps the current one, whose variant is then applied again. The second
    // check covers an empty list or a bad stored index.
    if (_index >= 0 && _index < static_cast<std::int32_t>(assets.size())) index = _index;
    if (index < 0 || index >= static_cast<std::int32_t>(assets.size())) return;
    const Asset& chosen = assets[static_cast<std::size_t>(index)];
    if (engine::Image* image = handImage.Get()) image->SetSpriteChoice(chosen.sprite);
    if (engine::RectTransform* hand = handRT.Get())
        hand->SetLocalPosition({chosen.offset.x, chosen.offset.y, 0.0f});
}

void UAHand::Previous() {
    if (assets.empty()) return;
    // Wraps around: with 3 variants, 0 goes to 2.
    index = index - 1 < 0 ? static_cast<std::int32_t>(assets.size()) - 1 : index - 1;
    Hand(index);
}

void UAHand::Next() {
    if (assets.empty()) return;
    index = index + 1 >= static_cast<std::int32_t>(assets.size()) ? 0 : index + 1;
    Hand(index);
}

void UAHand::OnActiveChange() {
    // Switching on goes back to variant 0. Switching off must lift the hand here, because OnUpdate
    // returns before SetDown while inactive.
    if (active) {
        Hand(0);
    } else {
        SetDown(false);
    }
}

void UAHand::OnCircleChange() {
    if (engine::RectTransform* c = circleRT.Get()) {
        if (engine::SceneObject* o = c->GetSceneObject()) o->SetActive(circle);
    }
}

void UAHand::DescribeAsset(engine::TypeBuilder<Asset>& t) {
    t.Name("UAHand.Asset").Field("sprite", &Asset::sprite).Field("offset", &Asset::offset);
}

void UAHand::Describe(engine::TypeBuilder<UAHand>& t) {
    using Command = Pyxal::Command;
    t.Name("UAHand")
        .Base<engine::Behaviour>()
        .Field("anim", &UAHand::anim)
        .Field("self", &UAHand::self)
        .Field("pivot", &UAHand::pivot)
        .Field("circleRT", &UAHand::circleRT)
        .Field("handRT", &UAHand::handRT)
        .Field("handImage", &UAHand::handImage)
        .Field("active", &UAHand::active, {.attributes = {Command("OnActiveChange")}})
        .Field("circle", &UAHand::circle, {.attributes = {Command("OnCircleChange")}})
        .Field("speed", &UAHand::speed, {.attributes = {Command(0.0f, 25.0f)}})
        .Field("size", &UAHand::size, {.attributes = {Command(2.0f, 10.0f)}})
        .Field("assets", &UAHand::assets)
        .Field("index", &UAHand::index)
        .Method("Hand", &UAHand::Hand, {.params = {{"_index"}}})
        .Method("Previous", &UAHand::Previous, {.attributes = {Command()}})
        .Method("Next", &UAHand::Next, {.attributes = {Command()}})
        .Method("OnActiveChange", &UAHand::OnActiveChange)
        .Method("OnCircleChange", &UAHand::OnCircleChange);
}
