#pragma once
// A scene exercising every renderer feature, drawn by the render demo and the
// render benchmark: a pitch, capsule figures (one kicking on a loop, some
// running), a ball with a trail, confetti, a hover glow, a header and a line
// of rich text with inline sprites, and the built-in sprite sheet.
namespace engine {

class RendererBase;

struct TestSceneOptions {
    int figures = 5;
    int particleSystems = 3;
};

// Builds into the active scene of the current runtime.
void BuildTestScene(RendererBase& renderer, const TestSceneOptions& options);

}  // namespace engine
