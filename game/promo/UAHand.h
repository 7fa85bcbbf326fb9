#pragma once
// The promotional hand: a user-interface overlay that shows the player's touches in screen
// recordings. It jumps to where a finger goes down, follows a held finger smoothly, presses
// down (the animator's "Down") while touched and draws on top of its siblings. Its switches
// and sizes are console values (Pyxal).
//
// It ticks the shared pointer state (MobileInputs) at the start of its per-frame step, before
// other behaviours read it (the colour picker), so readers see this frame's touches. The
// catch-up uses unscaled frame time: the console freezes the game (time scale 0) while the
// hand keeps following.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/SpriteByName.h"

namespace engine {
class Animator;
class RectTransform;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

class UAHand : public engine::Behaviour {
public:
    struct Asset {
        engine::SpriteByName sprite;
        engine::Vector2 offset;  // the hand image relative to the touch point
    };

    static constexpr int kExecutionOrder = -100;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::RectTransform> self;
    engine::Ref<engine::RectTransform> pivot;
    engine::Ref<engine::RectTransform> circleRT;
    engine::Ref<engine::RectTransform> handRT;
    engine::Ref<engine::Image> handImage;
    bool active = true;
    bool circle = true;
    float speed = 10.0f;
    float size = 5.0f;
    std::vector<Asset> assets;
    std::int32_t index = 0;

    // A valid index becomes `index`; the chosen variant's sprite and offset are applied.
    void Hand(std::int32_t _index);
    void Previous();
    void Next();
    void OnActiveChange();
    void OnCircleChange();

    int ExecutionOrder() const override { return kExecutionOrder; }
    static void Describe(engine::TypeBuilder<UAHand>& t);
    static void DescribeAsset(engine::TypeBuilder<Asset>& t);

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetDown(bool down);
};
