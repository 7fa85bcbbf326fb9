#pragma once
// The frame-statistics overlay: frame time, scene objects and draw calls in a corner of the
// screen, shown and hidden with F3 or from the debug console. The figures are averaged over
// a quarter of a second of real time, so they stay readable while they change.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class RendererBase;
}  // namespace engine

namespace BrisvaneTools::Pyxal {

class FrameStats : public engine::Behaviour {
public:
    static constexpr const char* FullTypeName = "BrisvaneTools.Pyxal.FrameStats";
    static constexpr float RefreshSeconds = 0.25f;

    bool visible = false;

    void Toggle();
    // The line the overlay shows (kept while hidden too, for the console and tests).
    const std::string& Line() const { return _line; }

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<FrameStats>& t);

private:
    engine::RendererBase* _renderer = nullptr;
    int _drawer = 0;
    float _elapsed = 0.0f;
    std::int32_t _frames = 0;
    std::string _line = "frame -- ms   objects --   draw calls --";
};

}  // namespace BrisvaneTools::Pyxal
