// The frame-statistics overlay: figures refreshed from the runtime and the renderer, drawn
// only while shown, switched from the console as from its key, gone with its object.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "framework/debug/FrameStats.h"
#include "framework/debug/Pyxal.h"

namespace {

using BrisvaneTools::Pyxal::FrameStats;
using BrisvaneTools::Pyxal::Pyxal;

TEST(FrameStatsTest, ShowsTheFiguresOnlyWhileVisibleAndSubscribesToTheConsole) {
    engine::Runtime runtime;
    engine::NullRenderer& renderer = runtime.AddSystem<engine::NullRenderer>();
    runtime.Start();
    engine::SceneObject* object = engine::SceneObject::Create("Stats");
    auto* stats = object->AddComponent<FrameStats>();
    // Compares addresses and never reads through stats, so it can still be called at the end,
    // after the component is destroyed.
    const auto subscribed = [&] {
        const auto& monos = Pyxal::monos();
        return std::any_of(monos.begin(), monos.end(), [&](const auto& r) { return r.Get() == stats; });
    };
    EXPECT_TRUE(subscribed());
    // Each call runs one frame first, so it reports what that frame drew with the current
    // visibility.
    const auto drawn = [&] {
        runtime.Step(1.0 / 60.0);
        return renderer.LastFrameStats().overlayQuads > 0;
    };

    // Twenty steps of 1/60 s are a third of a second, enough for the line to fill while the
    // overlay is still hidden. The frame time follows from the step: 1000 / 60 = 16.67 ms.
    for (int i = 0; i < 20; ++i) runtime.Step(1.0 / 60.0);
    EXPECT_NE(stats->Line().find("objects 1 "), std::string::npos) << stats->Line();
    EXPECT_NE(stats->Line().find("draw calls 0"), std::string::npos) << stats->Line();
    EXPECT_NE(stats->Line().find("frame 16.67 ms"), std::string::npos) << stats->Line();
    EXPECT_FALSE(drawn());

    stats->Toggle();
    EXPECT_TRUE(drawn());
    stats->Toggle();
    EXPECT_FALSE(drawn());

    // Shown again before the destroy; a hidden overlay would draw nothing in any case and the
    // check would prove nothing.
    stats->visible = true;
    engine::DestroyImmediate(*object);
    EXPECT_FALSE(drawn()) << "the drawer leaves with its component";
    EXPECT_FALSE(subscribed());
}

}  // namespace
