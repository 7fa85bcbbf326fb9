// Layout groups, the content size fitter and the forced rebuild.
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestKit.h"

namespace uitest {
namespace {

// Each test builds its own panel under the shared canvas, adds a layout group, lets a frame or a
// forced rebuild run and compares the resulting screen rectangles.
class LayoutTest : public UiScene {
public:
    SceneObject* canvas = MakeCanvas("Canvas");

    // Creates the children in index order, so out[i] is also the i-th sibling, which is the order
    // the groups place them in. The scene objects stay with the parent; the caller gets plain
    // pointers.
    std::vector<RectTransform*> Children(SceneObject* parent, int count) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(
                CreateUiObject("Cell" + std::to_string(i), parent->GetTransform())->GetRectTransform());
        return out;
    }
};

TEST_F(LayoutTest, GridPlacesCellsRowByRowFromTheStartCorner) {
    struct Case {
        const char* name;
        GridCorner corner;
        GridAxis axis;
        GridConstraint constraint;
        std::vector<Vector2> expected;  // lower-left corners on the screen
    };
    // A 500 x 400 panel at (100, 100) with padding 10, cells 100 x 50 and spacing 20 x 10: four
    // columns fit a row. The block of cells keeps to the upper left (the child alignment)
    // whatever corner the cells start from.
    const Case cases[] = {
        {"upper left, rows",
         GridCorner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         {{110, 440}, {230, 440}, {350, 440}, {470, 440}, {110, 380}}},
        {"lower right, rows",
         GridCorner::LowerRight,
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         {{470, 380}, {350, 380}, {230, 380}, {110, 380}, {470, 440}}},
        {"upper left, columns of two",
         GridCorner::UpperLeft,
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         {{110, 440}, {110, 380}, {230, 440}, {230, 380}, {350, 440}}},
    };
    // The usable width is 480: four cells need 4 * 100 + 3 * 20 = 460, a fifth would need 580. The
    // top row starts at y 500 - 10 - 50 = 440 and the next at 440 - 10 - 50 = 380.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* panel = MakeRect(c.name, canvas, {100, 100}, {500, 400});
        auto* grid = panel->AddComponent<GridLayoutGroup>();
        grid->SetPadding(10, 10, 10, 10);
        grid->SetCellSize(Vector2(100, 50));
        grid->SetSpacing(Vector2(20, 10));
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        grid->SetConstraint(c.constraint);
        // Matters only for the fixed row count: five cells in columns of two make three columns.
        // The flexible cases ignore it and still put four cells in a row.
        grid->SetConstraintCount(2);
        const auto cells = Children(panel, 5);
        Frame();
        for (std::size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(RectLayout::ScreenRect(*cells[i]), Rect(c.expected[i], Vector2(100, 50)));
        }
        panel->SetActive(false);
    }
}

TEST_F(LayoutTest, VerticalGroupSharesRoomAndAFitterSizesItsContent) {
    SceneObject* panel = MakeRect("Panel", canvas, {0, 0}, {300, 1000});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    // The 20 is the top padding, so the first row ends at y 980 and starts at 880; the next starts
    // at 880 - 10 - 100 = 770.
    group->SetPadding(0, 0, 20, 0);
    group->SetSpacing(10);
    // With forced expansion the spare height would be shared among all rows. Without it, only the
    // row with a flexible height grows.
    group->SetChildForceExpandHeight(false);
    const auto rows = Children(panel, 3);
    for (RectTransform* r : rows) r->GetSceneObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    rows[2]->GetSceneObject()->GetComponent<LayoutElement>()->SetFlexibleHeight(1);
    Frame();
    EXPECT_EQ(RectLayout::ScreenRect(*rows[0]), Rect(0, 880, 300, 100));
    EXPECT_EQ(RectLayout::ScreenRect(*rows[1]), Rect(0, 770, 300, 100));
    // The flexible row takes what is left below: 1000 - 20 - 2 * 110 = 760.
    EXPECT_EQ(RectLayout::ScreenRect(*rows[2]), Rect(0, 0, 300, 760));

    // A fitter shrinks the panel to its preferred height, 20 + 3 * 100 + 2 * 10.
    auto* fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    // Applies the new size at once, without waiting for a frame, so the height can be read on the
    // next line.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel->GetRectTransform());
    EXPECT_EQ(panel->GetRectTransform()->GetRect().height, 340.0f);
    // With the panel at its preferred height nothing is left to share, so the flexible row falls
    // back to its preferred 100.
    EXPECT_EQ(RectLayout::ScreenRect(*rows[2]), Rect(0, 0, 300, 100));

    // Inactive children and ignoring ones take no room.
    rows[0]->GetSceneObject()->SetActive(false);
    rows[1]->GetSceneObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*panel->GetRectTransform());
    // Only the last row still counts: 20 + 100 = 120. The spacing goes as well, as it applies only
    // between rows that take part.
    EXPECT_EQ(panel->GetRectTransform()->GetRect().height, 120.0f);
}

TEST_F(LayoutTest, HorizontalGroupShrinksChildrenTowardsTheirMinimum) {
    SceneObject* panel = MakeRect("Bar", canvas, {0, 0}, {250, 50});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    const auto cells = Children(panel, 2);
    for (RectTransform* r : cells) {
        auto* e = r->GetSceneObject()->AddComponent<LayoutElement>();
        e->SetMinWidth(100);
        e->SetPreferredWidth(200);
    }
    Frame();
    // Half-way between minimum (200 in all) and preferred (400): 125 each.
    EXPECT_EQ(RectLayout::ScreenRect(*cells[0]), Rect(0, 0, 125, 50));
    // Each cell gets its minimum plus the same share of its range: 100 + (250 - 200) / (400 - 200)
    // * 100 = 125. Together they fill the 250 exactly.
    EXPECT_EQ(RectLayout::ScreenRect(*cells[1]), Rect(125, 0, 125, 50));
}

}  // namespace
}  // namespace uitest
