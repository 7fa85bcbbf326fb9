/*
 * Turns screen size and density into one scale factor by the chosen mode, and replaces an unusable
 * result with 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
    float factor = 1.0f;
    switch (m_scaleMode) {
        case ScaleMode::ConstantPixelSize:
            factor = m_scaleFactor;
            break;
        case ScaleMode::ScaleWithScreenSize: {
            const Vector2 ref = m_referenceResolution;
            // A size that is not positive leaves the factor at 1 and keeps zero out of the
            // divisions and logarithms below.
            if (ref.x <= 0.0f || ref.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) break;
            const float wide = screen.x / ref.x, tall = screen.y / ref.y;
            switch (m_screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending on a log scale keeps a match of 0.5 symmetric for doubled and halved screens.
                    const float match = Mathf::Clamp01(m_matchWidthOrHeight);
                    // For a reference of 800 by 600 and a screen of 1600 by 600, wide is 2 and
                    // tall is 1; a match of 0.5 gives 2 to the power 0.5, about 1.41, where a
                    // plain average would give 1.5.
                    factor = std::exp2(Mathf::Lerp(std::log2(wide), std::log2(tall), match));
                    break;
                }
                case ScreenMatchMode::Expand:
                    // The smaller ratio keeps the canvas at least as large as the reference: 1600
                    // by 600 gives factor 1.
                    factor = std::min(wide, tall);
                    break;
                case ScreenMatchMode::Shrink:
                    // The larger ratio keeps it within the reference: the same screen gives factor
                    // 2 and a canvas of 800 by 300.
                    factor = std::max(wide, tall);
                    break;
            }
            break;
        }
        case ScaleMode::ConstantPhysicalSize: {
            const float screenDpi = dpi > 0.0f ? dpi : m_fallbackScreenDpi;
            float unitsPerInch = 72.0f;
            switch (m_physicalUnit) {
                case PhysicalUnit::Centimeters:
                    unitsPerInch = 2.54f;
                    break;
                case PhysicalUnit::Millimeters:
                    unitsPerInch = 25.4f;
                    break;
                case PhysicalUnit::Inches:
                    unitsPerInch = 1.0f;
                    break;
                case PhysicalUnit::Points:
                    unitsPerInch = 72.0f;
                    break;
                case PhysicalUnit::Picas:
                    unitsPerInch = 6.0f;
                    break;
            }
            // At 96 dpi in points this is 96 / 72, about 1.33 pixels per unit.
            factor = screenDpi / unitsPerInch;
            break;
        }
    }
    // NaN fails the comparison too, so it also ends as 1.
    return factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

}  // namespace engine
