// Pointer events: what is hit, what is delivered where, and what blocks.
#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

// Notes every pointer callback it gets.
class PointerLog : public Behaviour {
public:
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerDrag(PointerEventData&) override {
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
};

class EventSystemTest : public UiScene {
public:
    SceneObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {100, 100}, {300, 200}, &clicks);
    const Vector2 onButton{200, 200};
};

TEST_F(EventSystemTest, AClickIsDeliveredOnceOnReleaseOverThePressedObject) {
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    Frames(3);
    EXPECT_EQ(clicks, 1);

    // Released elsewhere: no click; pressed elsewhere and released on it: no click either.
    Click(onButton, {800, 2000});
    Click({800, 2000}, onButton);
    EXPECT_EQ(clicks, 1);

    // A press and release within one frame (a fast tap) still clicks.
    events->Process(PointerFrame{onButton, true, true, false});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ATransparentFullScreenImageBlocksClicksUntilDeactivated) {
    // The menu manager's input blocker: its own canvas on top, an invisible image over it all.
    SceneObject* blocker = MakeCanvas("Blocker", 999999);
    SceneObject* cover = CreateUiObject("Cover", blocker->GetTransform());
    RectLayout::StretchOverParent(*cover->GetRectTransform());
    cover->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));

    Click(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events->IsPointerOverUi());

    // A disabled raycaster takes the layer out of the hit test while it is still drawn.
    auto* raycaster = blocker->AddComponent<CanvasRaycaster>();
    raycaster->SetEnabled(false);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    raycaster->SetEnabled(true);

    blocker->SetActive(false);
    Click(onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, GroupsDecideWhatBlocksAndWhatReacts) {
    SceneObject* overlay = MakeRect("Overlay", canvas, {0, 0}, {1080, 2400});
    overlay->AddComponent<Image>();
    auto* group = overlay->AddComponent<CanvasGroup>();

    Click(onButton);
    EXPECT_EQ(clicks, 0) << "the overlay is drawn over the button and blocks it";

    group->SetBlocksRaycasts(false);
    Click(onButton);
    EXPECT_EQ(clicks, 1) << "a group that does not block lets the click through";

    // Interactable off on a parent group: the button is still hit, but does nothing.
    overlay->SetActive(false);
    SceneObject* holder = button->GetSceneObject();
    auto* outer = canvas->AddComponent<CanvasGroup>();
    outer->SetInteractable(false);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    outer->SetInteractable(true);
    Click(onButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(CanvasGroup::EffectOn(*holder).alpha, 1.0f);
}

TEST_F(EventSystemTest, NestedGroupsMultiplyTheirAlpha) {
    auto* outer = canvas->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    auto* inner = button->GetSceneObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(*button->GetSceneObject()).alpha, 0.25f);
    const auto items = CanvasSystem::BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasSystem::BuildDrawList()[0].alpha, 0.5f);
}

TEST_F(EventSystemTest, HigherSortingOrderIsDrawnAndHitFirst) {
    SceneObject* low = MakeCanvas("Low", -5);
    int lowClicks = 0;
    MakeButton("Under", low, {100, 100}, {300, 200}, &lowClicks);
    SceneObject* high = MakeCanvas("High", 5);
    int highClicks = 0;
    MakeButton("Over", high, {100, 100}, {300, 200}, &highClicks);
    Click(onButton);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks + clicks, 0);
    const auto items = CanvasSystem::BuildDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->GetName(), "Under");
    EXPECT_EQ(items[1].graphic->GetName(), "Button");
    EXPECT_EQ(items[2].graphic->GetName(), "Over");
}

TEST_F(EventSystemTest, ADragStartedOnAColliderReachesTheBehaviourAboveIt) {
    PhysicsWorld::Of(runtime);
    SceneObject* cameraObject = SceneObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition(Vector3(0, 0, -10));
    cameraObject->AddComponent<Camera>();
    SceneObject* ally = SceneObject::Create("Ally");
    auto* log = ally->AddComponent<PointerLog>();
    SceneObject* hitbox = SceneObject::Create("MergeCollider", ally->GetTransform());
    hitbox->AddComponent<BoxCollider>();
    Frame();

    const Vector2 centre(540, 1200);
    events->InjectPointer(centre, true);
    events->InjectPointer(centre + Vector2(40, 0), true);
    events->InjectPointer(centre + Vector2(400, 300), true);
    events->InjectPointer({900, 2200}, false);  // released over nothing
    Frames(4);
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "drag", "up"}));

    // The user interface comes first: a button over the collider takes the press.
    int clicks = 0;
    MakeButton("Over", canvas, {440, 1100}, {200, 200}, &clicks);
    Click(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log->events.size(), 3u);
}

TEST_F(EventSystemTest, HandlersMayDestroyTheObjectsTheyAreOn) {
    class GoneOnRelease : public Behaviour {
    public:
        void OnPointerUp(PointerEventData&) override { DestroyImmediate(*GetSceneObject()); }
    };
    SceneObject* doomed = MakeRect("Doomed", canvas, {600, 600}, {100, 100});
    doomed->AddComponent<Image>();
    doomed->AddComponent<GoneOnRelease>();
    Click({650, 650});
    EXPECT_EQ(canvas->GetTransform()->GetChildCount(), 1u);

    button->OnClick().AddListener([this] { DestroyImmediate(*button->GetSceneObject()); });
    Click(onButton);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingAListUnderAButtonCancelsTheButtonsClick) {
    class DragList : public UiBehaviour {
    public:
        int drags = 0;
        std::uint32_t HandledPointerEvents() const override { return kPointerDrag | kPointerUp; }
        void OnPointerDrag(PointerEventData&) override { ++drags; }
    };
    auto* list = canvas->AddComponent<DragList>();
    events->InjectPointer(onButton, true);
    events->InjectPointer(onButton + Vector2(0, 50), true);
    events->InjectPointer(onButton + Vector2(0, 60), false);
    Frames(3);
    EXPECT_EQ(list->drags, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPointerDown());
}

}  // namespace
}  // namespace uitest
