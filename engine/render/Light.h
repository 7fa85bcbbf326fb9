#pragma once
// The scene's directional light (it shines along its transform's forward)
// and the ambient term shared by every lit material.
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Light : public Behaviour {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float i) { m_intensity = i; }

    void CopyFrom(const Component& source) override {
        Behaviour::CopyFrom(source);
        if (const auto* o = dynamic_cast<const Light*>(&source)) {
            m_color = o->m_color;
            m_intensity = o->m_intensity;
        }
    }

private:
    Color m_color = Color::White();
    float m_intensity = 1.0f;
};

class RenderSettings {
public:
    static Color Ambient();
    static void SetAmbient(Color c);
};

}  // namespace engine
