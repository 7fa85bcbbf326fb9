/*
 * Gives the type registry a description of the user-interface types: a name, a base where there is
 * one, and the values and methods reachable by name. RegisterUiTypes registers the enums and then
 * hands over one Describe overload per class, picked by its TypeBuilder argument. A Property goes
 * through a getter and setter pair, whereas a Field binds the data member itself, past any setter.
 * The descriptions hold names and member pointers, not instances, so a new member stays unknown to
 * the registry until it gets an entry here.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/RectTransform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StencilMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Fields that are stored as they are (setters would clamp or report) need member access.
struct UiTypeAccess {
    // Adds no values of its own, but the components below name it as their base, directly or
    // through another class, and so reach Behaviour's entries through it.
    static void Describe(TypeBuilder<UiBehaviour>& t) { t.Name("UiBehaviour").Base<Behaviour>(); }

    // sortingOrder is written straight to its member, so no setter runs for it. The other three go
    // through their setters, and whatever those do happens on such a write too.
    static void Describe(TypeBuilder<Canvas>& t) {
        t.Name("Canvas")
            .Base<UiBehaviour>()
            .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
            .Property("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting)
            .Field("sortingOrder", &Canvas::m_sortingOrder)
            .Property("additionalShaderChannels", &Canvas::GetAdditionalShaderChannels,
                      &Canvas::SetAdditionalShaderChannels);
    }

    // Has a name and a base but no values: there is nothing to set on it beyond what its bases
    // describe.
    static void Describe(TypeBuilder<CanvasRaycaster>& t) { t.Name("CanvasRaycaster").Base<UiBehaviour>(); }

    // The strings fallbackScreenDPI and defaultSpriteDPI are spelled differently from their
    // accessors, which use Dpi; the string is the name the registry gets. The entries do not
    // depend on scaleMode: all of them are described whichever mode is set.
    static void Describe(TypeBuilder<CanvasScaler>& t) {
        t.Name("CanvasScaler")
            .Base<UiBehaviour>()
            .Property("scaleMode", &CanvasScaler::GetScaleMode, &CanvasScaler::SetScaleMode)
            .Property("scaleFactor", &CanvasScaler::GetScaleFactor, &CanvasScaler::SetScaleFactor)
            .Property("referenceResolution", &CanvasScaler::GetReferenceResolution,
                      &CanvasScaler::SetReferenceResolution)
            .Property("screenMatchMode", &CanvasScaler::GetScreenMatchMode, &CanvasScaler::SetScreenMatchMode)
            .Property("matchWidthOrHeight", &CanvasScaler::GetMatchWidthOrHeight,
                      &CanvasScaler::SetMatchWidthOrHeight)
            .Property("physicalUnit", &CanvasScaler::GetPhysicalUnit, &CanvasScaler::SetPhysicalUnit)
            .Property("fallbackScreenDPI", &CanvasScaler::GetFallbackScreenDpi,
                      &CanvasScaler::SetFallbackScreenDpi)
            .Property("defaultSpriteDPI", &CanvasScaler::GetDefaultSpriteDpi,
                      &CanvasScaler::SetDefaultSpriteDpi)
            .Property("referencePixelsPerUnit", &CanvasScaler::GetReferencePixelsPerUnit,
                      &CanvasScaler::SetReferencePixelsPerUnit);
    }

    // Image and Text name this as their base, so color and raycastTarget are described here once
    // and not repeated there.
    static void Describe(TypeBuilder<Graphic>& t) {
        t.Name("Graphic")
            .Base<UiBehaviour>()
            .Property("color", &Graphic::GetColor, &Graphic::SetColor)
            .Property("raycastTarget", &Graphic::IsRaycastTarget, &Graphic::SetRaycastTarget);
    }

    // fillAmount goes straight into m_fillAmount and keeps the number as given, while its
    // neighbours pass through setters. The sprite is exchanged through GetSpriteChoice and
    // SetSpriteChoice, so those two decide the form in which it is described.
    static void Describe(TypeBuilder<Image>& t) {
        t.Name("Image")
            .Base<Graphic>()
            .Property("sprite", &Image::GetSpriteChoice, &Image::SetSpriteChoice)
            .Property("type", &Image::GetType, &Image::SetType)
            .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
            .Property("fillOrigin", &Image::GetFillOrigin, &Image::SetFillOrigin)
            .Property("fillClockwise", &Image::GetFillClockwise, &Image::SetFillClockwise)
            .Field("fillAmount", &Image::m_fillAmount)
            .Property("preserveAspect", &Image::GetPreserveAspect, &Image::SetPreserveAspect)
            .Property("sliceBorder", &Image::GetSliceBorder, &Image::SetSliceBorder)
            .Property("sliceScale", &Image::GetSliceScale, &Image::SetSliceScale);
    }

    // Every value here has a setter in its path, so writing text or fontSize through the registry
    // runs the same code as a call from C++.
    static void Describe(TypeBuilder<Text>& t) {
        t.Name("Text")
            .Base<Graphic>()
            .Property("text", &Text::GetText, &Text::SetText)
            .Property("font", &Text::GetFont, &Text::SetFont)
            .Property("fontSize", &Text::GetFontSize, &Text::SetFontSize)
            .Property("bold", &Text::GetBold, &Text::SetBold)
            .Property("alignment", &Text::GetAlignment, &Text::SetAlignment)
            .Property("overflow", &Text::GetOverflow, &Text::SetOverflow)
            .Property("richText", &Text::GetRichText, &Text::SetRichText)
            .Property("lineSpacing", &Text::GetLineSpacing, &Text::SetLineSpacing);
    }

    // alpha is the one entry without a setter. Writing it stores the number and does not in itself
    // move any of UiBehaviour's change counters, so code that writes it this way cannot count on
    // SetAlpha-like work having been done. The three flags run their setters.
    static void Describe(TypeBuilder<CanvasGroup>& t) {
        t.Name("CanvasGroup")
            .Base<UiBehaviour>()
            .Field("alpha", &CanvasGroup::m_alpha)
            .Property("interactable", &CanvasGroup::IsInteractable, &CanvasGroup::SetInteractable)
            .Property("blocksRaycasts", &CanvasGroup::GetBlocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
            .Property("ignoreParentGroups", &CanvasGroup::GetIgnoreParentGroups,
                      &CanvasGroup::SetIgnoreParentGroups);
    }

    // Nothing to configure: no entries of its own, only those of its bases.
    static void Describe(TypeBuilder<RectMask>& t) { t.Name("RectMask").Base<UiBehaviour>(); }

    // Showing or hiding the mask's graphic changes what the draw list holds, as
    // UiBehaviour::MarkListChanged() explains. A bare member write could not announce that, so a
    // Field would not do the same job as this setter pair.
    static void Describe(TypeBuilder<StencilMask>& t) {
        t.Name("StencilMask")
            .Base<UiBehaviour>()
            .Property("showMaskGraphic", &StencilMask::GetShowMaskGraphic, &StencilMask::SetShowMaskGraphic)
            .Property("inverted", &StencilMask::GetInverted, &StencilMask::SetInverted);
    }

    // The one type here without a Base entry, as it is a plain value and not a component. Naming
    // its members lets a ColorBlock be read and written colour by colour instead of as one opaque
    // value.
    static void Describe(TypeBuilder<ColorBlock>& t) {
        t.Name("ColorBlock")
            .Field("normalColor", &ColorBlock::normalColor)
            .Field("highlightedColor", &ColorBlock::highlightedColor)
            .Field("pressedColor", &ColorBlock::pressedColor)
            .Field("selectedColor", &ColorBlock::selectedColor)
            .Field("disabledColor", &ColorBlock::disabledColor)
            .Field("colorMultiplier", &ColorBlock::colorMultiplier)
            .Field("fadeDuration", &ColorBlock::fadeDuration);
    }

    // The four writes go to separate members with no setter between them, so they may come in any
    // order. Button, Toggle, Slider, InputField and Dropdown name this class as their base and
    // leave these entries out of their own descriptions.
    static void Describe(TypeBuilder<Selectable>& t) {
        t.Name("Selectable")
            .Base<UiBehaviour>()
            .Field("interactable", &Selectable::m_interactable)
            .Field("targetGraphic", &Selectable::m_targetGraphic)
            .Field("transition", &Selectable::m_transition)
            .Field("colors", &Selectable::m_colors);
    }

    // Press is described as a method, so it can be called by name, while onClick is data. No
    // parameter names are given for Press, in contrast to the setters of Toggle and Slider.
    static void Describe(TypeBuilder<Button>& t) {
        t.Name("Button")
            .Base<Selectable>()
            .Field("onClick", &Button::m_onClick)
            .Method("Press", &Button::Press);
    }

    // isOn and SetIsOn are two different ways in. Writing isOn = true only changes m_isOn, which
    // suits restoring stored data; calling SetIsOn with true runs the toggle's own code. The
    // params list gives the argument the name "value".
    static void Describe(TypeBuilder<Toggle>& t) {
        t.Name("Toggle")
            .Base<Selectable>()
            .Field("isOn", &Toggle::m_isOn)
            .Field("graphic", &Toggle::m_graphic)
            .Field("group", &Toggle::m_group)
            .Field("onValueChanged", &Toggle::m_onValueChanged)
            .Method("SetIsOn", &Toggle::SetIsOn, {.params = {{"value"}}});
    }

    // Lists no toggles. The link is described from the other side, by the group field of each
    // Toggle, so joining a group means writing to the toggle and not to this object.
    static void Describe(TypeBuilder<ToggleGroup>& t) {
        t.Name("ToggleGroup").Base<UiBehaviour>().Field("allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
    }

    // Storing the numbers as they are makes their order irrelevant. Say value 5 is written while
    // maxValue is still 1, and maxValue 10 follows: a clamping setter would have cut the value to
    // 1 for good, whereas m_value keeps the 5. To change the value with the slider's own code
    // running, use the SetValue method instead of the value field.
    static void Describe(TypeBuilder<Slider>& t) {
        t.Name("Slider")
            .Base<Selectable>()
            .Field("fillRect", &Slider::m_fillRect)
            .Field("handleRect", &Slider::m_handleRect)
            .Field("direction", &Slider::m_direction)
            .Field("minValue", &Slider::m_minValue)
            .Field("maxValue", &Slider::m_maxValue)
            .Field("wholeNumbers", &Slider::m_wholeNumbers)
            .Field("value", &Slider::m_value)
            .Field("onValueChanged", &Slider::m_onValueChanged)
            .Field("onPointerDown", &Slider::m_onPointerDown)
            .Field("onPointerUp", &Slider::m_onPointerUp)
            .Method("SetValue", &Slider::SetValue, {.params = {{"value"}}});
    }

    // text and characterLimit are independent writes: a text of 12 characters with a limit of 10
    // is stored whole, whichever comes first. The onSelect and onDeselect entries are this class's
    // data members and differ only in case from the virtual callbacks OnSelect and OnDeselect of
    // UiBehaviour, so take care not to mix them up.
    static void Describe(TypeBuilder<InputField>& t) {
        t.Name("InputField")
            .Base<Selectable>()
            .Field("textComponent", &InputField::m_textComponent)
            .Field("placeholder", &InputField::m_placeholder)
            .Field("text", &InputField::m_text)
            .Field("contentType", &InputField::m_contentType)
            .Field("characterLimit", &InputField::m_characterLimit)
            .Field("onValueChanged", &InputField::m_onValueChanged)
            .Field("onEndEdit", &InputField::m_onEndEdit)
            .Field("onSelect", &InputField::m_onSelect)
            .Field("onDeselect", &InputField::m_onDeselect);
    }

    // value and options are written without looking at each other, so value may be set while the
    // options are still empty. The item sizes and colours are plain fields too. Show and Hide are
    // the entries that run the dropdown's code.
    static void Describe(TypeBuilder<Dropdown>& t) {
        t.Name("Dropdown")
            .Base<Selectable>()
            .Field("captionText", &Dropdown::m_captionText)
            .Field("options", &Dropdown::m_options)
            .Field("value", &Dropdown::m_value)
            .Field("itemHeight", &Dropdown::m_itemHeight)
            .Field("itemFontSize", &Dropdown::m_itemFontSize)
            .Field("listColor", &Dropdown::m_listColor)
            .Field("itemColor", &Dropdown::m_itemColor)
            .Field("selectedItemColor", &Dropdown::m_selectedItemColor)
            .Field("itemTextColor", &Dropdown::m_itemTextColor)
            .Field("onValueChanged", &Dropdown::m_onValueChanged)
            .Method("Show", &Dropdown::Show)
            .Method("Hide", &Dropdown::Hide);
    }

    // The base is UiBehaviour and not Selectable, so interactable, transition and colors do not
    // exist on a scroll view. All entries are fields: writing content or viewport only sets the
    // member and calls no setter.
    static void Describe(TypeBuilder<ScrollRect>& t) {
        t.Name("ScrollRect")
            .Base<UiBehaviour>()
            .Field("content", &ScrollRect::m_content)
            .Field("viewport", &ScrollRect::m_viewport)
            .Field("horizontal", &ScrollRect::m_horizontal)
            .Field("vertical", &ScrollRect::m_vertical)
            .Field("movementType", &ScrollRect::m_movementType)
            .Field("inertia", &ScrollRect::m_inertia)
            .Field("decelerationRate", &ScrollRect::m_decelerationRate)
            .Field("scrollSensitivity", &ScrollRect::m_scrollSensitivity)
            .Field("onValueChanged", &ScrollRect::m_onValueChanged);
    }

    // A changed size can move or resize neighbours, and UiBehaviour asks for
    // ChangeEpoch::Changed() in such cases. A bare member write would never make that call, so a
    // new size entry belongs here as a Property with its setter.
    static void Describe(TypeBuilder<LayoutElement>& t) {
        t.Name("LayoutElement")
            .Base<UiBehaviour>()
            .Property("ignoreLayout", &LayoutElement::GetIgnoreLayout, &LayoutElement::SetIgnoreLayout)
            .Property("minWidth", &LayoutElement::GetMinWidth, &LayoutElement::SetMinWidth)
            .Property("minHeight", &LayoutElement::GetMinHeight, &LayoutElement::SetMinHeight)
            .Property("preferredWidth", &LayoutElement::GetPreferredWidth, &LayoutElement::SetPreferredWidth)
            .Property("preferredHeight", &LayoutElement::GetPreferredHeight,
                      &LayoutElement::SetPreferredHeight)
            .Property("flexibleWidth", &LayoutElement::GetFlexibleWidth, &LayoutElement::SetFlexibleWidth)
            .Property("flexibleHeight", &LayoutElement::GetFlexibleHeight, &LayoutElement::SetFlexibleHeight);
    }

    // Padding is described as four separate numbers, so one side can be written without touching
    // the others. spacing is left out here because the line groups and the grid each bind it
    // through their own accessors.
    static void Describe(TypeBuilder<LayoutGroup>& t) {
        t.Name("LayoutGroup")
            .Base<UiBehaviour>()
            .Property("paddingLeft", &LayoutGroup::GetPaddingLeft, &LayoutGroup::SetPaddingLeft)
            .Property("paddingRight", &LayoutGroup::GetPaddingRight, &LayoutGroup::SetPaddingRight)
            .Property("paddingTop", &LayoutGroup::GetPaddingTop, &LayoutGroup::SetPaddingTop)
            .Property("paddingBottom", &LayoutGroup::GetPaddingBottom, &LayoutGroup::SetPaddingBottom)
            .Property("childAlignment", &LayoutGroup::GetChildAlignment, &LayoutGroup::SetChildAlignment);
    }

    // The shared part of the horizontal and vertical groups, whose descriptions differ in nothing
    // but the name. It sets the base and the values but no name, so each caller has to set that
    // itself. G must offer all five getter and setter pairs.
    template <class G>
    static void DescribeLine(TypeBuilder<G>& t) {
        // The type of t depends on G, so the word template is required: without it the compiler
        // would read the < after Base as a comparison.
        t.template Base<LayoutGroup>()
            .Property("spacing", &G::GetSpacing, &G::SetSpacing)
            .Property("childControlWidth", &G::GetChildControlWidth, &G::SetChildControlWidth)
            .Property("childControlHeight", &G::GetChildControlHeight, &G::SetChildControlHeight)
            .Property("childForceExpandWidth", &G::GetChildForceExpandWidth, &G::SetChildForceExpandWidth)
            .Property("childForceExpandHeight", &G::GetChildForceExpandHeight, &G::SetChildForceExpandHeight);
    }
    // Sets the name before the shared part, which keeps the order used elsewhere: name, base,
    // values.
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& t) {
        t.Name("HorizontalLayoutGroup");
        DescribeLine(t);
    }
    static void Describe(TypeBuilder<VerticalLayoutGroup>& t) {
        t.Name("VerticalLayoutGroup");
        DescribeLine(t);
    }

    // Does not use DescribeLine, because the grid has no childControl or childForceExpand entries;
    // its children get a cellSize instead. constraintCount is described whatever the constraint
    // is, so the two can be written in either order as far as this description goes.
    static void Describe(TypeBuilder<GridLayoutGroup>& t) {
        t.Name("GridLayoutGroup")
            .Base<LayoutGroup>()
            .Property("cellSize", &GridLayoutGroup::GetCellSize, &GridLayoutGroup::SetCellSize)
            .Property("spacing", &GridLayoutGroup::GetSpacing, &GridLayoutGroup::SetSpacing)
            .Property("startCorner", &GridLayoutGroup::GetStartCorner, &GridLayoutGroup::SetStartCorner)
            .Property("startAxis", &GridLayoutGroup::GetStartAxis, &GridLayoutGroup::SetStartAxis)
            .Property("constraint", &GridLayoutGroup::GetConstraint, &GridLayoutGroup::SetConstraint)
            .Property("constraintCount", &GridLayoutGroup::GetConstraintCount,
                      &GridLayoutGroup::SetConstraintCount);
    }

    // Each axis has an entry of its own, so the width can be fitted while the height is left
    // alone.
    static void Describe(TypeBuilder<ContentSizeFitter>& t) {
        t.Name("ContentSizeFitter")
            .Base<UiBehaviour>()
            .Property("horizontalFit", &ContentSizeFitter::GetHorizontalFit,
                      &ContentSizeFitter::SetHorizontalFit)
            .Property("verticalFit", &ContentSizeFitter::GetVerticalFit, &ContentSizeFitter::SetVerticalFit);
    }
};

// Each class follows the base it names from this list: Graphic comes before Image and Text,
// Selectable before its five widgets, LayoutGroup before the line groups and the grid. Keep to
// that order when adding a class, and put new enums with the others ahead of the classes.
void RegisterUiTypes(TypeRegistry& registry) {
    using A = UiTypeAccess;
    // Each pair ties a string to an enumerator by name and not by number, so reordering the
    // enumerators leaves the strings bound correctly. A new enumerator has no string until it gets
    // a pair here.
    registry.Enum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", RenderMode::WorldSpace}});
    registry.Enum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                           {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                                           {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
    registry.Enum<ScreenMatchMode>("ScreenMatchMode",
                                   {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                    {"Expand", ScreenMatchMode::Expand},
                                    {"Shrink", ScreenMatchMode::Shrink}});
    registry.Enum<PhysicalUnit>("PhysicalUnit", {{"Centimeters", PhysicalUnit::Centimeters},
                                                 {"Millimeters", PhysicalUnit::Millimeters},
                                                 {"Inches", PhysicalUnit::Inches},
                                                 {"Points", PhysicalUnit::Points},
                                                 {"Picas", PhysicalUnit::Picas}});
    registry.Enum<ImageType>(
        "ImageType",
        {{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}, {"Sliced", ImageType::Sliced}});
    registry.Enum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial360", FillMethod::Radial360}});
    registry.Enum<TextOverflow>("TextOverflow", {{"Wrap", TextOverflow::Wrap},
                                                 {"Truncate", TextOverflow::Truncate},
                                                 {"Overflow", TextOverflow::Overflow}});
    // Three rows times three columns make nine pairs; an anchor left out would have no string.
    registry.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                             {"UpperCenter", TextAnchor::UpperCenter},
                                             {"UpperRight", TextAnchor::UpperRight},
                                             {"MiddleLeft", TextAnchor::MiddleLeft},
                                             {"MiddleCenter", TextAnchor::MiddleCenter},
                                             {"MiddleRight", TextAnchor::MiddleRight},
                                             {"LowerLeft", TextAnchor::LowerLeft},
                                             {"LowerCenter", TextAnchor::LowerCenter},
                                             {"LowerRight", TextAnchor::LowerRight}});
    registry.Enum<SelectableTransition>(
        "SelectableTransition",
        {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
    registry.Enum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                       {"RightToLeft", SliderDirection::RightToLeft},
                                                       {"BottomToTop", SliderDirection::BottomToTop},
                                                       {"TopToBottom", SliderDirection::TopToBottom}});
    registry.Enum<InputContentType>("InputContentType", {{"Standard", InputContentType::Standard},
                                                         {"IntegerNumber", InputContentType::IntegerNumber},
                                                         {"DecimalNumber", InputContentType::DecimalNumber}});
    registry.Enum<ScrollMovementType>("ScrollMovementType",
                                      {{"Unrestricted", ScrollMovementType::Unrestricted},
                                       {"Elastic", ScrollMovementType::Elastic},
                                       {"Clamped", ScrollMovementType::Clamped}});
    // These four strings also occur in TextAnchor, just as Horizontal and Vertical occur in both
    // GridAxis and FillMethod. A string therefore means something only together with its enum.
    registry.Enum<GridCorner>("GridCorner", {{"UpperLeft", GridCorner::UpperLeft},
                                             {"UpperRight", GridCorner::UpperRight},
                                             {"LowerLeft", GridCorner::LowerLeft},
                                             {"LowerRight", GridCorner::LowerRight}});
    registry.Enum<GridAxis>("GridAxis",
                            {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    registry.Enum<GridConstraint>("GridConstraint", {{"Flexible", GridConstraint::Flexible},
                                                     {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                                     {"FixedRowCount", GridConstraint::FixedRowCount}});
    registry.Enum<FitMode>("FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                       {"MinSize", FitMode::MinSize},
                                       {"PreferredSize", FitMode::PreferredSize}});

    // A::Describe names the whole overload set, and the type given to Register selects the
    // overload taking a TypeBuilder of that type. Registering a class without such an overload
    // fails to compile instead of leaving it undescribed.
    registry.Register<UiBehaviour>(A::Describe);
    registry.Register<Canvas>(A::Describe);
    registry.Register<CanvasRaycaster>(A::Describe);
    registry.Register<CanvasScaler>(A::Describe);
    registry.Register<Graphic>(A::Describe);
    registry.Register<Image>(A::Describe);
    registry.Register<Text>(A::Describe);
    registry.Register<CanvasGroup>(A::Describe);
    registry.Register<RectMask>(A::Describe);
    registry.Register<StencilMask>(A::Describe);
    registry.Register<ColorBlock>(A::Describe);
    registry.Register<Selectable>(A::Describe);
    registry.Register<Button>(A::Describe);
    registry.Register<Toggle>(A::Describe);
    registry.Register<ToggleGroup>(A::Describe);
    registry.Register<Slider>(A::Describe);
    registry.Register<InputField>(A::Describe);
    registry.Register<Dropdown>(A::Describe);
    registry.Register<ScrollRect>(A::Describe);
    registry.Register<LayoutElement>(A::Describe);
    registry.Register<LayoutGroup>(A::Describe);
    // The line groups need no special treatment here: each has its own Describe, which calls
    // DescribeLine.
    registry.Register<HorizontalLayoutGroup>(A::Describe);
    registry.Register<VerticalLayoutGroup>(A::Describe);
    registry.Register<GridLayoutGroup>(A::Describe);
    registry.Register<ContentSizeFitter>(A::Describe);
}

}  // namespace engine
