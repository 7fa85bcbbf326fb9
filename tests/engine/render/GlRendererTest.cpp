// Draws through a real GL ES context on SDL's offscreen driver; skipped where
// no context can be made.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Paths.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/Window.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "GlLeakGuard.h"

#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace engine {
namespace {

// One offscreen window for the whole test program (driver start-up is slow).
Window* SharedWindow() {
    // The initialiser runs once. A failed creation is remembered too: the null pointer stays, and
    // each test that needs a window skips without trying the driver again.
    static std::unique_ptr<Window> window = [] {
        WindowSettings settings;
        // The pixel positions in the tests below are worked out for this 64 x 96 frame, whose
        // middle is (32, 48).
        settings.width = 64;
        settings.height = 96;
        settings.hidden = true;
        settings.resizable = false;
        settings.videoDriver = "offscreen";
        return Window::Create(settings);
    }();
    return window.get();
}

// Gives each test a new runtime, renderer and camera on the shared window. A test adds objects or
// an overlay drawer, steps one frame and reads the pixels back; whatever is not drawn shows the
// camera's blue.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Reset();
        // Comes before `SharedWindow()`, because the first call starts the driver and its
        // allocations should fall under the guard.
        leaks = std::make_unique<test::GlLeakGuard>();
        window = SharedWindow();
        // A skip here prevents the test body from running, but `TearDown` still runs; resetting
        // the empty `runtime` pointer is harmless.
        if (!window) GTEST_SKIP() << "no GL ES 3.0 context here";
        // Another test may have made a different context current since the last use of this
        // window.
        window->MakeCurrent();
        window->RefreshSize();
        runtime = std::make_unique<Runtime>();
        renderer = &runtime->AddSystem<GlRenderer>(window);
        SceneObject* cam = SceneObject::Create("Camera");
        camera = cam->AddComponent<Camera>();
        camera->SetClearColor(Color(0, 0, 1));
        // Five units back from the origin, where the test boxes of edge 2 sit, so a box covers the
        // middle of the frame but not its top.
        cam->GetTransform()->SetPosition(Vector3(0, 0, -5));
    }
    // The runtime goes first, while the window and its context still exist for the renderer to
    // release its objects. The guard goes last, so it covers that work as well.
    void TearDown() override {
        runtime.reset();
        Screen::Reset();
        leaks.reset();
    }
    // Four bytes per pixel, rows starting at the bottom: (2, 2) in a frame 64 wide begins at byte
    // (2 * 64 + 2) * 4 = 520. There is no bounds check, so x and y must lie inside the frame.
    Color Pixel(const std::vector<std::uint8_t>& rgba, int x, int y, int w) {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
    }
    std::unique_ptr<test::GlLeakGuard> leaks;
    // Not owned; it belongs to `SharedWindow()` and outlives the fixture.
    Window* window = nullptr;
    std::unique_ptr<Runtime> runtime;
    // Owned by `runtime` and invalid once that is reset. A test that replaces the runtime has to
    // set this again.
    GlRenderer* renderer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GlRendererTest, DrawsTheCameraViewCullsByLayerAndOverlaysIn2D) {
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<MeshRenderer>(Meshes::Box(Vector3(2, 2, 2)),
                                    Material::Create("Red", Color::Red(), Shading::Unlit));
    renderer->AddOverlayDrawer([](Overlay2D& o) { o.DrawRect(Rect(0, 0, 8, 8), Color::Green()); });
    runtime->Step(1.0 / 60.0);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(w, h, rgba));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 96);
    EXPECT_EQ(Pixel(rgba, 32, 48, w), Color::Red());    // the box in the middle
    EXPECT_EQ(Pixel(rgba, 32, 90, w), Color(0, 0, 1));  // clear colour above it
    EXPECT_EQ(Pixel(rgba, 2, 2, w), Color::Green());    // overlay, bottom-left origin
    // The box and the overlay cannot share a draw call, so at least two are expected.
    EXPECT_GT(renderer->LastFrameStats().drawCalls, 1);

    box->SetLayer(5);
    // Clears bit 5 and leaves the others set, so only layer 5 is hidden. The box now on that layer
    // must give way to the clear colour.
    camera->SetCullingMask(~(1 << 5));
    runtime->Step(1.0 / 60.0);
    ASSERT_TRUE(renderer->ReadPixels(w, h, rgba));
    EXPECT_EQ(Pixel(rgba, 32, 48, w), Color(0, 0, 1));
}

// The mesh is held by a shared pointer and outlives three renderers in turn, so it carries its
// upload from one context into the next. Names from one context mean nothing in another, and each
// renderer has to notice this and upload again; the red middle pixel shows that it did.
TEST_F(GlRendererTest, MeshesMadeInAnEarlierContextAreMadeAgainInTheNext) {
    const auto mesh = Meshes::Box(Vector3(2, 2, 2));
    SceneObject* box = SceneObject::Create("Box");
    box->AddComponent<MeshRenderer>(mesh, Material::Create("Red", Color::Red(), Shading::Unlit));
    runtime->Step(1.0 / 60.0);  // uploaded in the shared context
    runtime.reset();

    WindowSettings settings;
    settings.width = 64;
    settings.height = 96;
    settings.hidden = true;
    settings.videoDriver = "offscreen";
    std::unique_ptr<Window> second = Window::Create(settings);
    ASSERT_NE(second, nullptr);
    {
        // The block destroys this runtime and its renderer before `second` is closed, so they
        // still have a context to clean up in.
        Runtime other;
        auto& renderer2 = other.AddSystem<GlRenderer>(second.get());
        SceneObject::Create("Camera")->AddComponent<Camera>()->GetTransform()->SetPosition(Vector3(0, 0, -5));
        SceneObject::Create("Box")->AddComponent<MeshRenderer>(
            mesh, Material::Create("Red", Color::Red(), Shading::Unlit));
        other.Step(1.0 / 60.0);
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(renderer2.ReadPixels(w, h, rgba));
        EXPECT_EQ(Pixel(rgba, 32, 48, w), Color::Red());
    }
    second.reset();
    // Back in the first context: the mesh's names from the second one are forgotten, not reused.
    window->MakeCurrent();
    // The old runtime was reset above, so `renderer` is stale until the next line sets it.
    runtime = std::make_unique<Runtime>();
    renderer = &runtime->AddSystem<GlRenderer>(window);
    SceneObject::Create("Camera")->AddComponent<Camera>()->GetTransform()->SetPosition(Vector3(0, 0, -5));
    SceneObject::Create("Box")->AddComponent<MeshRenderer>(
        mesh, Material::Create("Red", Color::Red(), Shading::Unlit));
    runtime->Step(1.0 / 60.0);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(w, h, rgba));
    EXPECT_EQ(Pixel(rgba, 32, 48, w), Color::Red());
}

// `CaptureScreenshot` only asks for the picture; the file is written during the next `Step`. An
// old file is deleted first so that its existence proves this run wrote it.
TEST_F(GlRendererTest, ScreenshotIsWrittenAtTheEndOfTheFrameWithTheScreenSize) {
    const std::string path = Paths::Join(TEST_BINARY_DIR, "gl-shot.png");
    Paths::Delete(path);
    ScreenCapture::CaptureScreenshot(path);
    runtime->Step(1.0 / 60.0);
    ASSERT_TRUE(Paths::Exists(path));
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds, so the bytes at 2 and 3 below are the
    // blue and alpha of the first pixel. `n` receives the file's own channel count.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 96);
    EXPECT_EQ(pixels[2], 255);  // blue clear colour, opaque
    EXPECT_EQ(pixels[3], 255);
    stbi_image_free(pixels);
}

TEST_F(GlRendererTest, AStencilMaskLetsDrawingThroughOnlyWhereItsShapeIsOpaque) {
    // A circle mask over the whole 64 x 96 frame, a white rectangle drawn through it.
    const Sprite* circle = BuiltinSprites().Find("circle");
    ASSERT_NE(circle, nullptr);
    // The drawer runs later, inside `Step`. It captures the sprite pointer by value, so it does
    // not depend on the local variable.
    renderer->AddOverlayDrawer([circle](Overlay2D& o) {
        o.BeginMaskShape();
        o.DrawSprite(*circle, Rect(0, 16, 64, 64), Color::Clear());  // an invisible tint still shapes
        o.EndMaskShape();
        o.DrawRect(Rect(0, 0, 64, 96), Color::White());
        // The shape is drawn again with the same sprite and rectangle to take the mask away before
        // `EndMask`. A different shape here would not match what was put in.
        o.BeginMaskErase();
        o.DrawSprite(*circle, Rect(0, 16, 64, 64));
        o.EndMask();
        o.DrawRect(Rect(0, 0, 4, 4), Color::Red());  // after the mask: drawn anywhere
    });
    runtime->Step(1.0 / 60.0);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(w, h, rgba));
    EXPECT_EQ(Pixel(rgba, 32, 48, w), Color::White()) << "inside the circle";
    // The circle is centred on (32, 48) with a radius of at most 32, and this pixel is about 42
    // away from the centre. Its square does cover the pixel, so a mask that ignored the sprite's
    // transparency would fail here.
    EXPECT_EQ(Pixel(rgba, 2, 18, w), Color(0, 0, 1)) << "the square's corner is outside the circle";
    EXPECT_EQ(Pixel(rgba, 32, 90, w), Color(0, 0, 1)) << "above the mask";
    EXPECT_EQ(Pixel(rgba, 1, 1, w), Color::Red());
}

TEST_F(GlRendererTest, AnInvertedMaskLetsDrawingThroughOutsideItsShapeInsideAnOuterMask) {
    // The left half of the frame as a plain mask, a circle hole as an inverted one in it.
    const Sprite* circle = BuiltinSprites().Find("circle");
    ASSERT_NE(circle, nullptr);
    renderer->AddOverlayDrawer([circle](Overlay2D& o) {
        const Rect screen(0, 0, 64, 96);
        o.BeginMaskShape();
        o.DrawRect(Rect(0, 0, 32, 96), Color::Clear());
        o.EndMaskShape();
        // Nested in the mask above. The area passed here bounds the inverted mask, and the same
        // area is passed again to end it.
        o.BeginInvertedMaskShape(screen);
        o.DrawSprite(*circle, Rect(0, 16, 64, 64));
        o.EndMaskShape();
        o.DrawRect(screen, Color::White());
        // Ends the inner mask alone. The outer one still holds, which the green rectangle below
        // tests by lying wholly to the right of x = 32.
        o.EndInvertedMask(screen);
        o.DrawRect(Rect(40, 0, 8, 8), Color::Green());  // inside the outer mask only: not drawn
        o.BeginMaskErase();
        o.DrawRect(Rect(0, 0, 32, 96), Color::Clear());
        o.EndMask();
        o.DrawRect(Rect(60, 92, 4, 4), Color::Red());  // after both masks: drawn anywhere
    });
    runtime->Step(1.0 / 60.0);
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(renderer->ReadPixels(w, h, rgba));
    const Color clear(0, 0, 1);
    // Only 12 pixels from the circle's centre at (32, 48) and inside the left half, so the
    // inverted mask alone keeps it blue.
    EXPECT_EQ(Pixel(rgba, 20, 48, w), clear) << "in the hole";
    EXPECT_EQ(Pixel(rgba, 2, 18, w), Color::White()) << "left half, outside the circle";
    EXPECT_EQ(Pixel(rgba, 16, 90, w), Color::White()) << "left half, above the circle";
    EXPECT_EQ(Pixel(rgba, 48, 90, w), clear) << "outside the outer mask";
    // Inside the green rectangle, which spans 40 to 48 across and 0 to 8 up, but outside the left
    // half.
    EXPECT_EQ(Pixel(rgba, 44, 4, w), clear);
    EXPECT_EQ(Pixel(rgba, 62, 94, w), Color::Red());
}

TEST(WindowTest, MultisamplingADriverCannotGiveFallsBackToAPlainWindow) {
    test::GlLeakGuard leaks;
    WindowSettings settings;
    settings.width = 32;
    settings.height = 32;
    settings.hidden = true;
    settings.videoDriver = "offscreen";
    settings.multisamples = 64;  // more than any driver here offers
    // Tells a machine with no context at all from a driver that merely lacks the sample count: the
    // first skips, the second must still give a window.
    if (!SharedWindow()) GTEST_SKIP() << "no GL ES 3.0 context here";
    std::unique_ptr<Window> window = Window::Create(settings);
    ASSERT_NE(window, nullptr);
    EXPECT_LT(window->Multisamples(), 64);
    // Creating this window moved the current context to it, so the shared one is made current
    // again once it is closed.
    window.reset();
    SharedWindow()->MakeCurrent();
}

}  // namespace
}  // namespace engine
