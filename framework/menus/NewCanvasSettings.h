/*
 * Holds the canvas and scaler values as one asset, with defaults that already describe a complete
 * setup: a screen-space overlay that scales with the screen from a portrait reference of 946 by
 * 2048. The getters expose single values for reading, while ApplyTo pushes the whole set onto a
 * canvas and its scaler and leaves the asset unchanged.
 */
#pragma once
// The canvas and canvas-scaler settings a newly made menu receives (a configuration asset).
#include <string>

#include "engine/assets/Asset.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace BrisvaneTools::Menus {

class NewCanvasSettings : public engine::Asset {
public:
    static constexpr const char* DefaultSettingsPath =
        "Assets/BrisvaneTools/MenuManager/Templates/Settings/DefaultSettings.asset";

    engine::RenderMode RenderMode() const { return renderMode; }
    engine::ScaleMode ScaleMode() const { return scaleMode; }
    float ScaleFactor() const { return scaleFactor; }
    engine::Vector2 ReferenceResolution() const { return referenceResolution; }
    engine::ScreenMatchMode ScreenMatchMode() const { return screenMatchMode; }
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    engine::PhysicalUnit PhysicalUnit() const { return physicalUnit; }
    float FallbackScreenDPI() const { return fallbackScreenDPI; }
    float DefaultSpriteDPI() const { return defaultSpriteDPI; }
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }

    void ApplyTo(engine::Canvas& canvas, engine::CanvasScaler& scaler) const;

private:
    // The class has no setters and the fields are private, so outside code writes them only
    // through this friend. A field added below needs its own line in ApplyTo, or new canvases will
    // not receive it.
    friend struct MenusTypeAccess;
    engine::RenderMode renderMode = engine::RenderMode::ScreenSpaceOverlay;
    engine::ScaleMode scaleMode = engine::ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    engine::Vector2 referenceResolution{946.0f, 2048.0f};
    engine::ScreenMatchMode screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
    // Belongs with the MatchWidthOrHeight screen match mode chosen above, so change the two
    // together.
    float matchWidthOrHeight = 0.75f;
    engine::PhysicalUnit physicalUnit = engine::PhysicalUnit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float referencePixelsPerUnit = 100.0f;
};

}  // namespace BrisvaneTools::Menus
