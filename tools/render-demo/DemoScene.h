#pragma once
// The renderer's test scene: a pitch, capsule figures (one kicking, some
// running), a ball with a trail, confetti, a hover glow, and a line of rich
// text with inline sprites over it.
namespace engine {
class RendererBase;
}

namespace demo {

struct DemoOptions {
    int figures = 5;
    int particleSystems = 3;
};

void BuildScene(engine::RendererBase& renderer, const DemoOptions& options);

}  // namespace demo
