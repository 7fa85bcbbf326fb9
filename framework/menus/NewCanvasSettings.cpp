/*
 * Copies one stored render mode onto a canvas and nine stored scaling values onto its scaler. Each
 * value is written unconditionally, including those that the chosen scale mode may not use, so
 * earlier settings on both objects are replaced.
 */
#include "framework/menus/NewCanvasSettings.h"

namespace BrisvaneTools::Menus {

void NewCanvasSettings::ApplyTo(engine::Canvas& canvas, engine::CanvasScaler& scaler) const {
    canvas.SetRenderMode(renderMode);
    scaler.SetScaleMode(scaleMode);
    scaler.SetScaleFactor(scaleFactor);
    scaler.SetReferenceResolution(referenceResolution);
    scaler.SetScreenMatchMode(screenMatchMode);
    scaler.SetMatchWidthOrHeight(matchWidthOrHeight);
    scaler.SetPhysicalUnit(physicalUnit);
    scaler.SetFallbackScreenDpi(fallbackScreenDPI);
    scaler.SetDefaultSpriteDpi(defaultSpriteDPI);
    scaler.SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

}  // namespace BrisvaneTools::Menus
