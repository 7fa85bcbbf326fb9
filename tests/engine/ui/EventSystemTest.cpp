// Pointer events: what is hit, what is delivered where, and what blocks.
#include <stdexcept>

#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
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
        // Consecutive drags collapse into one entry, so the expected sequence doesn't depend on
        // how many moves are delivered. The empty test must come first, since back() on an empty
        // vector is undefined.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
};

// Members are initialised in declaration order: canvas has to exist before button can be parented
// to it, and clicks before its address is handed to MakeButton. Tests in this fixture add further
// objects around this one button.
class EventSystemTest : public UiScene {
public:
    SceneObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("Button", canvas, {100, 100}, {300, 200}, &clicks);
    // The button spans x 100 to 400 and y 100 to 300, so this point lies well inside it and stays
    // inside after a move of 50 or 60 upwards.
    const Vector2 onButton{200, 200};
};

TEST_F(EventSystemTest, AClickIsDeliveredOnceOnReleaseOverThePressedObject) {
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    // Idle frames after the release show that the click isn't delivered again while nothing new
    // happens.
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

TEST_F(EventSystemTest, AThrowingHandlerOrListenerLosesOnlyItsOwnCall) {
    // Sits on the button's own object, so its exception is thrown while the press is being
    // delivered there. The button must still receive that press, or no click would follow.
    struct Faulty : Behaviour {
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("down failed"); }
    };
    LogCapture log;
    button->GetSceneObject()->AddComponent<Faulty>();
    // Added after the listener that counts clicks and before the one that counts in after, so the
    // two counters cover both sides of the failure.
    button->OnClick().AddListener([] { throw std::runtime_error("listener failed"); });
    int after = 0;
    button->OnClick().AddListener([&after] { ++after; });
    Click(onButton);
    // The second click shows that neither failure leaves the press state or the listener list
    // unusable: both counters reach 2.
    Click(onButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(after, 2) << "the listener after the failing one still runs";
    EXPECT_TRUE(log.Contains("OnPointerDown", LogKind::Exception));
    EXPECT_TRUE(log.Contains("listener failed", LogKind::Exception));
    // An exception that escaped a handler could leave the runtime in the middle of a frame; Idle
    // shows the phase was wound back.
    EXPECT_EQ(runtime.GetPhase(), FramePhase::Idle);
}

TEST_F(EventSystemTest, ATransparentFullScreenImageBlocksClicksUntilDeactivated) {
    // The menu manager's input blocker: its own canvas on top, an invisible image over it all.
    SceneObject* blocker = MakeCanvas("Blocker", 999999);
    SceneObject* cover = CreateUiObject("Cover", blocker->GetTransform());
    RectLayout::StretchOverParent(*cover->GetRectTransform());
    // Alpha 0 makes the image invisible, yet it still counts as a hit. Visibility plays no part in
    // blocking.
    cover->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));

    Click(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events->IsPointerOverUi());

    // A disabled raycaster takes the layer out of the hit test while it is still drawn.
    auto* raycaster = blocker->AddComponent<CanvasRaycaster>();
    raycaster->SetEnabled(false);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    // Switched on again before the next step, so that the click that gets through there is owed to
    // the deactivated object and not to the disabled raycaster.
    raycaster->SetEnabled(true);

    blocker->SetActive(false);
    Click(onButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, GroupsDecideWhatBlocksAndWhatReacts) {
    // Created after the button under the same canvas, so it is the later sibling and is drawn on
    // top. Its rectangle covers the button completely.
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
    // With the overlay inactive, only the group on the canvas can influence the button from here
    // on.
    SceneObject* holder = button->GetSceneObject();
    auto* outer = canvas->AddComponent<CanvasGroup>();
    outer->SetInteractable(false);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsInteractable());
    outer->SetInteractable(true);
    Click(onButton);
    EXPECT_EQ(clicks, 2);
    // The group's alpha was never set, so the combined value is still 1: switching interactable
    // off and on leaves the opacity alone.
    EXPECT_EQ(CanvasGroup::EffectOn(*holder).alpha, 1.0f);
}

TEST_F(EventSystemTest, NestedGroupsMultiplyTheirAlpha) {
    auto* outer = canvas->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    auto* inner = button->GetSceneObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectOn(*button->GetSceneObject()).alpha, 0.25f);
    const auto items = CanvasSystem::BuildDrawList();
    // An ASSERT, because items[0] is read next. The button's graphic is the only thing drawn in
    // this scene.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
    // Ignoring the parents drops the outer factor, leaving the button's own 0.5 instead of 0.5 *
    // 0.5 = 0.25. The list is built afresh, as the earlier one holds the old value.
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasSystem::BuildDrawList()[0].alpha, 0.5f);
}

TEST_F(EventSystemTest, HigherSortingOrderIsDrawnAndHitFirst) {
    // All three buttons share one rectangle, so sorting order alone decides which of them is hit.
    // The fixture's canvas falls between -5 and 5.
    SceneObject* low = MakeCanvas("Low", -5);
    int lowClicks = 0;
    MakeButton("Under", low, {100, 100}, {300, 200}, &lowClicks);
    SceneObject* high = MakeCanvas("High", 5);
    int highClicks = 0;
    MakeButton("Over", high, {100, 100}, {300, 200}, &highClicks);
    Click(onButton);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks + clicks, 0);
    // The list runs from the lowest sorting order to the highest, so the button that took the
    // click comes last in it.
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
    // The collider is on a child that has no pointer behaviour of its own; the events have to
    // climb to the parent to reach the log.
    SceneObject* hitbox = SceneObject::Create("MergeCollider", ally->GetTransform());
    hitbox->AddComponent<BoxCollider>();
    Frame();

    const Vector2 centre(540, 1200);
    events->InjectPointer(centre, true);
    events->InjectPointer(centre + Vector2(40, 0), true);
    // Both moves are drags, which the log records as one entry. They go to the object that was
    // pressed, wherever the pointer has moved to since.
    events->InjectPointer(centre + Vector2(400, 300), true);
    events->InjectPointer({900, 2200}, false);  // released over nothing
    Frames(4);
    // The up arrives although the release was over nothing, because it belongs to the pressed
    // object. There is no click, since the release was not over that object.
    EXPECT_EQ(log->events, (std::vector<std::string>{"down", "drag", "up"}));

    // The user interface comes first: a button over the collider takes the press.
    int clicks = 0;
    // Covers x 440 to 640 and y 1100 to 1300, with the earlier press point exactly in its middle.
    // The log must stay at three entries.
    MakeButton("Over", canvas, {440, 1100}, {200, 200}, &clicks);
    Click(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log->events.size(), 3u);
}

TEST_F(EventSystemTest, HandlersMayDestroyTheObjectsTheyAreOn) {
    // The empty OnPointerDown makes this object the one that takes the press, so that the release
    // is delivered to it. OnPointerUp then destroys the object while its own callback is still
    // running.
    class GoneOnRelease : public Behaviour {
    public:
        void OnPointerDown(PointerEventData&) override {}
        void OnPointerUp(PointerEventData&) override { DestroyImmediate(*GetSceneObject()); }
    };
    SceneObject* doomed = MakeRect("Doomed", canvas, {600, 600}, {100, 100});
    doomed->AddComponent<Image>();
    doomed->AddComponent<GoneOnRelease>();
    Click({650, 650});
    // Only the fixture's button is left under the canvas, so the object really went during the
    // release.
    EXPECT_EQ(canvas->GetTransform()->GetChildCount(), 1u);

    // Runs after the counting listener and destroys the button from inside its own click dispatch.
    // The first click therefore counts, the second finds no button, and the total stays at 1.
    button->OnClick().AddListener([this] { DestroyImmediate(*button->GetSceneObject()); });
    Click(onButton);
    Click(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DraggingAListUnderAButtonCancelsTheButtonsClick) {
    class DragList : public UiBehaviour {
    public:
        int drags = 0;
        void OnPointerDrag(PointerEventData&) override { ++drags; }
    };
    // Placed on the canvas, an ancestor of the button. The button doesn't handle drags, so they
    // pass up to here while the press itself stays with the button.
    auto* list = canvas->AddComponent<DragList>();
    events->InjectPointer(onButton, true);
    events->InjectPointer(onButton + Vector2(0, 50), true);
    // The release at (200, 260) is still over the button, so it is the drag that cancels the
    // click, not the place of release. This last move of 10 adds no drag: the count stays at 1.
    events->InjectPointer(onButton + Vector2(0, 60), false);
    Frames(3);
    EXPECT_EQ(list->drags, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPointerDown());
}

// Which events a behaviour handles follows from what its class overrides, however it does.
class ClickOnly : public Behaviour {
public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};
class Plain : public Behaviour {};
// The override is private here and protected in ButtonWithDrag. Neither may hide it from
// detection, since the call goes through the virtual function of the base class whatever the
// access.
class PrivateDrag : public Behaviour {
    void OnPointerDrag(PointerEventData&) override {}
};
class InheritsClick : public ClickOnly {};
class ButtonWithDrag : public Button {
protected:
    void OnPointerDrag(PointerEventData&) override {}
};

TEST_F(EventSystemTest, ABehaviourHandlesThePointerEventsItsClassOverrides) {
    SceneObject* o = SceneObject::Create("Holder");
    const std::uint32_t selectable = kPointerDown | kPointerUp | kPointerEnter | kPointerExit;
    // The AddComponent calls run while the table is being built, so all the behaviours end up on
    // the same object. Each mask must reflect its own class and not its neighbours.
    const struct {
        const char* name;
        Behaviour* behaviour;
        std::uint32_t handled;
    } cases[] = {
        {"all four overrides", o->AddComponent<PointerLog>(),
         kPointerDown | kPointerUp | kPointerClick | kPointerDrag},
        {"nothing overridden", o->AddComponent<Plain>(), kPointerNone},
        {"private override", o->AddComponent<PrivateDrag>(), kPointerDrag},
        {"override inherited", o->AddComponent<InheritsClick>(), kPointerClick},
        {"button", o->AddComponent<Button>(), selectable | kPointerClick},
        {"button plus protected drag", o->AddComponent<ButtonWithDrag>(),
         selectable | kPointerClick | kPointerDrag},
        {"collider", o->AddComponent<BoxCollider>(), kPointerNone},
        {"camera", o->AddComponent<Camera>(), kPointerNone},
        {"image", o->AddComponent<Image>(), kPointerNone},
    };
    for (const auto& c : cases) EXPECT_EQ(c.behaviour->HandledPointerEvents(), c.handled) << c.name;
}

TEST_F(EventSystemTest, ABehaviourAddedWithoutItsClassLearnsFromTheDefaultBodies) {
    SceneObject* o = SceneObject::Create("Holder");
    // The object takes ownership through a pointer to Component, so the concrete class isn't known
    // to it at compile time. That is why the mask starts out as kPointerAll.
    auto* b = static_cast<ClickOnly*>(o->AddComponent(std::unique_ptr<Component>(new ClickOnly)));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->HandledPointerEvents(), kPointerAll) << "unknown yet: it may handle anything";
    PointerEventData e;
    // The default bodies of down and drag clear their own bits when they are called. Click is
    // overridden, so its bit stays, and so do the bits of events that were not called at all.
    b->OnPointerDown(e);
    b->OnPointerClick(e);
    b->OnPointerDrag(e);
    EXPECT_EQ(b->HandledPointerEvents(), kPointerAll & ~(kPointerDown | kPointerDrag));
    EXPECT_EQ(b->clicks, 1);

    // A class known from AddComponent<T> keeps its mask when an override calls the default.
    class CallsBase : public Behaviour {
    public:
        // Calling the default body from an override must not clear the down bit, because the class
        // does handle the event.
        void OnPointerDown(PointerEventData& e) override { Behaviour::OnPointerDown(e); }
    };
    auto* known = o->AddComponent<CallsBase>();
    known->OnPointerDown(e);
    EXPECT_EQ(known->HandledPointerEvents(), kPointerDown);
}

TEST_F(EventSystemTest, BehavioursThatDoNotHandleAnEventLetItPassUpTheChain) {
    // A scroll view holding a button; the button's label carries a behaviour that only
    // listens for clicks, and a plain one.
    SceneObject* view = MakeRect("View", canvas, {100, 500}, {400, 400});
    view->AddComponent<Image>();
    SceneObject* content = CreateUiObject("Content", view->GetTransform());
    // Stretched across the view and hung from its top edge: with the view at y 500 to 900, the
    // 1000 high content spans y -100 to 900.
    RectLayout::Set(*content->GetRectTransform(), {0, 1}, {1, 1}, {0.5f, 1.0f}, {0, 0}, {0, 1000});
    int itemClicks = 0;
    // At 900 above the content's lower edge, the item covers y 800 to 900 on the screen, which is
    // where onLabel points.
    Button* item = MakeButton("Item", content, {0, 900}, {400, 100}, &itemClicks);
    SceneObject* label = MakeRect("Label", item->GetSceneObject(), {0, 0}, {400, 100});
    label->AddComponent<Image>();
    label->AddComponent<Plain>();
    auto* clickOnly = label->AddComponent<ClickOnly>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content->GetRectTransform());
    scroll->SetHorizontal(false);
    // Unrestricted movement and no inertia make the content follow the pointer exactly, with no
    // pull back to the edges and no gliding after the release. The exact comparisons below rely on
    // it.
    scroll->SetMovementType(ScrollMovementType::Unrestricted);
    scroll->SetInertia(false);
    Frame();
    const Vector2 onLabel{300, 850};
    ASSERT_EQ(events->Raycast(onLabel), label);

    // A tap: the label's click handler is the first up the chain, so it gets the click.
    Click(onLabel);
    EXPECT_EQ(clickOnly->clicks, 1);
    EXPECT_EQ(itemClicks, 0);

    // A drag: neither behaviour on the label drags, nor the button; the scroll view does.
    const Rect before = RectLayout::ScreenRect(*content->GetRectTransform());
    events->InjectPointer(onLabel, true);
    events->InjectPointer(onLabel + Vector2(0, -100), true);
    events->InjectPointer(onLabel + Vector2(0, -200), true);
    events->InjectPointer(onLabel + Vector2(0, -200), false);
    Frames(4);
    EXPECT_EQ(RectLayout::ScreenRect(*content->GetRectTransform()).y, before.y - 200);
    // The label moved down with the content and is still under the pointer at the release, so only
    // the drag keeps the click away.
    EXPECT_EQ(clickOnly->clicks, 1);
    EXPECT_EQ(itemClicks, 0);

    // Without the click handler, the plain behaviour does not keep the click from the button.
    DestroyImmediate(*clickOnly);
    // The content was scrolled down by 200, so the same spot on the label is now at y 650.
    const Vector2 moved = onLabel + Vector2(0, -200);
    ASSERT_EQ(events->Raycast(moved), label);
    Click(moved);
    EXPECT_EQ(itemClicks, 1);

    // A click-only behaviour straight on the content: dragging it scrolls and clicks nothing.
    SceneObject* badge = MakeRect("Badge", content, {0, 800}, {400, 100});
    badge->AddComponent<Image>();
    auto* badgeClicks = badge->AddComponent<ClickOnly>();
    Frame();
    // The badge lies 800 above the content's lower edge, which the scroll moved from -100 to -300,
    // so it covers y 500 to 600.
    const Vector2 onBadge{300, 550};
    ASSERT_EQ(events->Raycast(onBadge), badge);
    events->InjectPointer(onBadge, true);
    events->InjectPointer(onBadge + Vector2(0, 100), true);
    events->InjectPointer(onBadge + Vector2(0, 100), false);
    Frames(3);
    // The drags add up: 200 down, then 100 up, leaves the content 100 below where it began.
    EXPECT_EQ(RectLayout::ScreenRect(*content->GetRectTransform()).y, before.y - 100);
    EXPECT_EQ(badgeClicks->clicks, 0);
    Click(onBadge + Vector2(0, 100));
    EXPECT_EQ(badgeClicks->clicks, 1);
}

}  // namespace
}  // namespace uitest
