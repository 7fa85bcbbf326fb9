// The promotional hand: it jumps to a press, closes the same fraction of the gap per held
// frame whatever the time scale (frozen console included), presses "Down" while touched,
// cycles its variants and offers its console values.
#include "game/promo/UAHand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/CoreTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTypes.h"
#include "framework/debug/Pyxal.h"
#include "framework/input/MobileInputs.h"
#include "game/promo/PromoTypes.h"

namespace {

using BrisvaneTools::MobileInputs::MobileInputs;
using BrisvaneTools::Pyxal::Pyxal;
using engine::Vector2;
using engine::Vector3;

// Test points have y growing up from the bottom of the screen, while SDL counts it down from the
// top, so y is flipped: on the 1920-high test screen, 100 becomes 1820. The cast to int drops
// fractions, so whole coordinates should be used.
SDL_Event Button(bool down, Vector2 at) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(at.x);
    e.button.y = engine::Screen::Height() - static_cast<int>(at.y);
    return e;
}

// Uses the same y flip as Button, so a Move and a Button given the same point land on the same
// pixel.
SDL_Event Move(Vector2 at) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = engine::Screen::Height() - static_cast<int>(at.y);
    return e;
}

// Builds a small canvas by hand, with the hand object, one sibling and three variants, and drives
// it with made-up SDL events. The raw pointers refer to objects of that scene; the fixture does
// not delete them.
class UAHandTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterCoreTypes(engine::TypeRegistry::Global());
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        RegisterPromoTypes(engine::TypeRegistry::Global());
        engine::Screen::SetSize(1080, 1920);
        // The touch helper, the console lists, the input state and the screen size are static and
        // outlive a test, so they are put into a known state before the scene is built.
        MobileInputs::Reset();
        Pyxal::Clear();
        engine::InputState& s = engine::Input::State();
        s.SetMode(engine::InputMode::Authoring);
        s.CancelAll();
        s.BeginFrame();

        engine::SceneObject* canvas = engine::CreateUiObject("canvas");
        engine::SceneObject* root = engine::CreateUiObject("hand", canvas->GetTransform());
        // This sibling is created after the hand, so the hand starts at index 0 and has to reach
        // index 1 to be drawn on top. Without it the sibling checks would have nothing to tell
        // apart.
        engine::CreateUiObject("above", canvas->GetTransform());
        circleObject = engine::CreateUiObject("circle", root->GetTransform());
        engine::SceneObject* image = engine::CreateUiObject("image", root->GetTransform());
        root->SetActive(false);  // wired before creation, as a scene file would be
        hand = root->AddComponent<UAHand>();
        hand->anim = root->AddComponent<engine::Animator>();
        hand->self = root->GetRectTransform();
        hand->circleRT = circleObject->GetRectTransform();
        hand->handRT = image->GetRectTransform();
        hand->handImage = image->AddComponent<engine::Image>();
        // The tests rely on there being exactly three variants, on their order and on the first
        // one's offset of (10, -20).
        hand->assets = {{engine::SpriteByName("hand"), {10, -20}},
                        {engine::SpriteByName("star"), {0, 0}},
                        {engine::SpriteByName("coin"), {-5, 5}}};
        root->SetActive(true);
        Frame();
    }
    void TearDown() override {
        // The time scale is global too, and the held-frames test ends with it at 0, which would
        // freeze the tests that run after it.
        engine::Time::SetTimeScale(1.0f);
        MobileInputs::Reset();
        Pyxal::Clear();
        engine::Screen::Reset();
    }

    // Feeds the events between the start of the input frame and the step, so the hand sees them
    // all in the same step. Called with no events, it plays one frame with the pointer state
    // unchanged.
    void Frame(std::vector<SDL_Event> events = {}) {
        engine::InputState& s = engine::Input::State();
        s.BeginFrame();
        for (const SDL_Event& e : events) s.HandleEvent(e);
        runtime.Step(1.0 / 60.0);
    }
    Vector3 At() const { return hand->self->GetPosition(); }
    bool Down() const { return hand->anim->GetBool("Down"); }

    engine::Runtime runtime;
    UAHand* hand = nullptr;
    engine::SceneObject* circleObject = nullptr;
};

TEST_F(UAHandTest, HeldFramesCloseASixthOfTheGapAtSixtyFramesWhateverTheTimeScale) {
    for (const float scale : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        // Each round starts with a new press at x = 100, which puts the gap to 700 back to 600.
        // The release at the end of the round is what makes the next press a new one.
        Frame({Move({100, 100}), Button(true, {100, 100})});
        EXPECT_EQ(At(), Vector3(100, 100, 0));  // a press jumps
        EXPECT_TRUE(Down());
        float gap = 600.0f;
        for (int i = 0; i < 3; ++i) {
            Frame({Move({700, 100})});
            // The gap goes 600, 500, 416.7, 347.2, so x is expected at about 200, 283.3 and 352.8,
            // the same for all three time scales.
            gap *= 5.0f / 6.0f;
            EXPECT_NEAR(At().x, 700.0f - gap, 0.05f);
            // y has no gap to close. A step divided by a time scale of 0 would turn that into zero
            // times infinity, which is NaN, and this check would catch it.
            EXPECT_FALSE(std::isnan(At().y));
        }
        EXPECT_EQ(hand->self->GetLocalScale(), Vector3(5, 5, 5));
        EXPECT_EQ(hand->self->GetSiblingIndex(), 1);  // on top of its siblings
        Frame({Button(false, {700, 100})});
        EXPECT_FALSE(Down());
    }
}

TEST_F(UAHandTest, APressFrameOnlyJumps) {
    // A size other than the starting scale of 1 makes it visible if the press frame already
    // applied it.
    hand->size = 8.0f;
    Frame({Move({300, 400}), Button(true, {300, 400})});
    EXPECT_EQ(At(), Vector3(300, 400, 0));
    EXPECT_EQ(hand->self->GetLocalScale(), Vector3(1, 1, 1));  // scaled from the first held frame
    EXPECT_EQ(hand->self->GetSiblingIndex(), 0);
}

TEST_F(UAHandTest, SwitchedOffItStaysAndLiftsTheFinger) {
    Frame({Move({100, 100}), Button(true, {100, 100})});
    hand->active = false;
    // Writing the field does nothing by itself; the handler does the work. It lifts the finger at
    // once, as no frame runs before the check.
    hand->OnActiveChange();
    EXPECT_FALSE(Down());
    // The button was never released, so the finger is still held during this move. The hand stays
    // at (100, 100) because it is switched off, not because the touch ended.
    Frame({Move({900, 900})});
    EXPECT_EQ(At(), Vector3(100, 100, 0));
    EXPECT_FALSE(Down());

    // Index 2 is set first so that the return to variant 0, with its sprite and its offset, is a
    // real change.
    hand->index = 2;
    hand->active = true;
    hand->OnActiveChange();  // back to the first variant
    EXPECT_EQ(hand->index, 0);
    EXPECT_EQ(hand->handImage->GetSpriteName(), "hand");
    EXPECT_EQ(hand->handRT->GetLocalPosition(), Vector3(10, -20, 0));
}

TEST_F(UAHandTest, VariantsWrapBothWaysAndAnInvalidIndexKeepsTheChosenOne) {
    struct Case {
        const char* what;
        int from;
        bool next;  // Next() or Previous()
        int to;
    };
    const Case cases[] = {
        {"next on the last", 2, true, 0},
        {"next", 0, true, 1},
        {"previous on the first", 0, false, 2},
        {"previous", 2, false, 1},
    };
    for (const Case& c : cases) {
        // Only the index is written, not the image, so the sprite checked below has to be set by
        // Next or Previous. With three variants, one past 2 is 0 and one before 0 is 2.
        hand->index = c.from;
        if (c.next) {
            hand->Next();
        } else {
            hand->Previous();
        }
        EXPECT_EQ(hand->index, c.to) << c.what;
        EXPECT_EQ(hand->handImage->GetSpriteName(),
                  hand->assets[static_cast<std::size_t>(c.to)].sprite.GetName());
    }
    hand->Hand(1);
    hand->Hand(7);
    EXPECT_EQ(hand->index, 1);
    EXPECT_EQ(hand->handImage->GetSpriteName(), "star");
    // With no variants there is no index to wrap to, and a remainder by the list's size would
    // divide by zero. The test passes if the three calls simply return.
    hand->assets.clear();
    hand->Next();
    hand->Previous();
    hand->Hand(0);  // nothing to show: nothing happens
}

TEST_F(UAHandTest, TheCircleFollowsItsSwitch) {
    hand->circle = false;
    hand->OnCircleChange();
    EXPECT_FALSE(circleObject->IsActiveSelf());
    hand->circle = true;
    hand->OnCircleChange();
    EXPECT_TRUE(circleObject->IsActiveSelf());
}

TEST_F(UAHandTest, SubscribesAtCreationWithItsConsoleValues) {
    // SetUp cleared the list before creating the hand, so a single entry means the hand subscribed
    // once, by itself.
    ASSERT_EQ(Pyxal::monos().size(), 1u);
    EXPECT_EQ(Pyxal::monos()[0].Get(), hand);
    // Scan turns the subscribed objects into entries with their fields and methods. The order of
    // both lists is compared as well, and the indices used below depend on it.
    Pyxal::Scan(Pyxal::monos());
    ASSERT_EQ(Pyxal::minions().size(), 1u);
    const Pyxal::Minion& m = Pyxal::minions()[0];
    std::vector<std::string> fields, methods;
    for (const auto& f : m.fields) fields.push_back(f.field);
    for (const auto& r : m.methods) methods.push_back(r.info->name);
    EXPECT_EQ(fields, (std::vector<std::string>{"active", "circle", "speed", "size"}));
    EXPECT_EQ(methods, (std::vector<std::string>{"Previous", "Next"}));
    EXPECT_EQ(m.fields[0].attribute.description, "OnActiveChange");
    EXPECT_EQ(m.fields[2].attribute.rangeFloat, Vector2(0, 25));
    EXPECT_EQ(m.fields[3].attribute.rangeFloat, Vector2(2, 10));
}

}  // namespace

namespace {

TEST(UAHandTemplate, LoadsWiredWithItsVariants) {
    engine::RegisterCoreTypes(engine::TypeRegistry::Global());
    engine::RegisterRenderTypes(engine::TypeRegistry::Global());
    engine::RegisterUiTypes(engine::TypeRegistry::Global());
    RegisterPromoTypes(engine::TypeRegistry::Global());
    engine::Runtime runtime;
    engine::Assets::SetRoot(TEST_ASSETS_DIR);
    // Capturing starts before the load, so an error or a warning from reading the template,
    // creating the copy or changing the variant fails the test.
    engine::LogCapture logs;
    engine::SceneObject* original = engine::Templates::Load("templates/promo/UAHand.json");
    ASSERT_NE(original, nullptr);
    // The references are checked on the copy, not on the loaded template, so they have to survive
    // instantiation.
    UAHand* hand = engine::Instantiate(*original)->GetComponent<UAHand>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->anim && hand->self && hand->circleRT && hand->handRT && hand->handImage);
    ASSERT_EQ(hand->assets.size(), 2u);
    hand->Next();
    EXPECT_EQ(hand->handImage->GetSpriteName(), "arrow");
    EXPECT_EQ(logs.Count(engine::LogKind::Error) + logs.Count(engine::LogKind::Warning), 0);
    // The copy subscribed to the static console list when it was created; clearing keeps it from
    // staying there after this test's runtime is gone.
    Pyxal::Clear();
}

}  // namespace
