#pragma once
// Sets the scale factor of the root canvas on its object: a constant factor, a factor that
// follows the screen against a reference resolution, or one that keeps physical sizes.
#include "engine/math/Vector2.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
enum class PhysicalUnit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

class CanvasScaler : public UiBehaviour {
public:
    ScaleMode GetScaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode mode) {
        m_scaleMode = mode;
        ChangeEpoch::Changed();
    }
    float GetScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor) {
        m_scaleFactor = factor;
        ChangeEpoch::Changed();
    }
    Vector2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) {
        m_referenceResolution = resolution;
        ChangeEpoch::Changed();
    }
    ScreenMatchMode GetScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) {
        m_screenMatchMode = mode;
        ChangeEpoch::Changed();
    }
    // 0 follows the width, 1 the height; in between on a logarithmic scale.
    float GetMatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) {
        m_matchWidthOrHeight = match;
        ChangeEpoch::Changed();
    }
    PhysicalUnit GetPhysicalUnit() const { return m_physicalUnit; }
    void SetPhysicalUnit(PhysicalUnit unit) {
        m_physicalUnit = unit;
        ChangeEpoch::Changed();
    }
    float GetFallbackScreenDpi() const { return m_fallbackScreenDpi; }
    void SetFallbackScreenDpi(float dpi) {
        m_fallbackScreenDpi = dpi;
        ChangeEpoch::Changed();
    }
    float GetDefaultSpriteDpi() const { return m_defaultSpriteDpi; }
    void SetDefaultSpriteDpi(float dpi) {
        m_defaultSpriteDpi = dpi;
        ChangeEpoch::Changed();
    }
    float GetReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float ppu) {
        m_referencePixelsPerUnit = ppu;
        ChangeEpoch::Changed();
    }

    // The canvas scale factor for a screen of this size and density (dpi <= 0: unknown).
    float ComputeScaleFactor(Vector2 screenSize, float dpi) const;

private:
    ScaleMode m_scaleMode = ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
    PhysicalUnit m_physicalUnit = PhysicalUnit::Points;
    float m_fallbackScreenDpi = 96.0f;
    float m_defaultSpriteDpi = 96.0f;
    float m_referencePixelsPerUnit = 100.0f;
};

}  // namespace engine
