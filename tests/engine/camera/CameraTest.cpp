// The camera's projections on a known screen: round trips, the centre ray,
// GL clip depths, view overrides, the lens from the screen and the main camera.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {
namespace {

// A camera at (0, 8, -10) looking down at (0, 0, 2) on a 450 by 900 screen, whose centre is
// therefore (225, 450). The runtime is declared before the object and its camera, because members
// are initialised in that order and the scene needs it first. The screen size is global, so
// TearDown puts it back for other tests.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(450, 900);
        object->GetTransform()->SetPosition({0.0f, 8.0f, -10.0f});
        object->GetTransform()->LookAt({0.0f, 0.0f, 2.0f});
    }
    void TearDown() override { Screen::Reset(); }

    Runtime runtime;
    SceneObject* object = SceneObject::Create("Main Camera");
    Camera& camera = *object->AddComponent<Camera>();
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    const Vector3 points[] = {
        {0.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 5.0f}, {-2.0f, 1.5f, -4.0f}, {0.5f, -1.0f, 20.0f}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera.WorldToScreenPoint(p);
        // Screen z is the depth along the forward axis, not the straight distance. For (3, 0, 5)
        // the depth is about 16.92, while the distance is about 17.26. The way back needs this
        // depth to choose one point on the pixel's ray.
        EXPECT_NEAR(
            screen.z,
            Vector3::Dot(p - object->GetTransform()->GetPosition(), object->GetTransform()->Forward()),
            1e-3f);
        const Vector3 back = camera.ScreenToWorldPoint(screen);
        EXPECT_TRUE(Vector3::Approximately(back, p, 1e-3f)) << p.x << " " << p.y << " " << p.z;
    }
    // The look-at point sits in the middle of the screen.
    const Vector3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 2.0f});
    EXPECT_NEAR(centre.x, 225.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 450.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenEdgesAndOrientation) {
    // A point up and to the right of the view lands up and right on the screen.
    const Transform& t = *object->GetTransform();
    const Vector3 p = t.GetPosition() + t.Forward() * 10.0f + t.Right() * 1.0f + t.Up() * 1.0f;
    const Vector3 s = camera.WorldToScreenPoint(p);
    EXPECT_GT(s.x, 225.0f);
    EXPECT_GT(s.y, 450.0f);
    // The top edge of the screen is half the field of view above the forward axis.
    const Vector3 top = camera.ScreenToWorldPoint({225.0f, 900.0f, 1.0f});
    // Screen y grows upwards, so 900 is the top edge. An angle of 30 degrees from the axis means a
    // vertical field of view of 60.
    EXPECT_NEAR(Vector3::Angle(top - t.GetPosition(), t.Forward()), 30.0f, 1e-2f);
}

TEST_F(CameraTest, CentreRayRunsAlongForwardFromTheNearPlane) {
    const Transform& t = *object->GetTransform();
    const Ray ray = camera.ScreenPointToRay(Vector2{225.0f, 450.0f});
    // The ray begins on the near plane rather than at the camera's position, which is why the
    // origin below is moved forward by the near distance.
    EXPECT_TRUE(Vector3::Approximately(ray.direction, t.Forward(), 1e-4f));
    EXPECT_TRUE(
        Vector3::Approximately(ray.origin, t.GetPosition() + t.Forward() * camera.GetNearClipPlane(), 1e-4f));
    const Ray corner = camera.ScreenPointToRay(Vector2{0.0f, 0.0f});
    // Every point along a pixel's ray projects back to that pixel, so the distance of 7 is
    // arbitrary.
    const Vector3 onScreen = camera.WorldToScreenPoint(corner.GetPoint(7.0f));
    EXPECT_NEAR(onScreen.x, 0.0f, 1e-2f);
    EXPECT_NEAR(onScreen.y, 0.0f, 1e-2f);
}

TEST_F(CameraTest, ProjectionUsesGlClipDepths) {
    // The view matrix applies first, then the projection. MultiplyPoint must also divide by w for
    // the near and far planes to land on -1 and 1.
    const Matrix4x4 viewProjection = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
    const Transform& t = *object->GetTransform();
    const Vector3 nearPoint = t.GetPosition() + t.Forward() * camera.GetNearClipPlane();
    const Vector3 farPoint = t.GetPosition() + t.Forward() * camera.GetFarClipPlane();
    EXPECT_NEAR(viewProjection.MultiplyPoint(nearPoint).z, -1.0f, 1e-3f);
    EXPECT_NEAR(viewProjection.MultiplyPoint(farPoint).z, 1.0f, 1e-3f);
    // Clip x/y agree with the screen conversion.
    const Vector3 p{2.0f, 1.0f, 6.0f};
    const Vector3 ndc = viewProjection.MultiplyPoint(p);
    const Vector3 s = camera.WorldToScreenPoint(p);
    // Maps -1..1 to pixels by adding 1 and scaling by half the screen size: 0 becomes 225 across
    // and 450 up.
    EXPECT_NEAR((ndc.x + 1.0f) * 225.0f, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 450.0f, s.y, 1e-2f);
}

TEST_F(CameraTest, ViewOverrideAndResetToTheTransform) {
    const Vector3 p{1.0f, 0.0f, 3.0f};
    const Vector3 before = camera.WorldToScreenPoint(p);
    // Multiplying on the left shifts points in camera space, after the view transform, so the
    // world appears moved to the right and screen x grows.
    Matrix4x4 shaken = Matrix4x4::Translate({0.5f, 0.0f, 0.0f}) * camera.GetWorldToCameraMatrix();
    camera.SetWorldToCameraMatrix(shaken);
    EXPECT_TRUE(camera.HasCustomWorldToCameraMatrix());
    EXPECT_GT(camera.WorldToScreenPoint(p).x, before.x);
    object->GetTransform()->SetPosition({0.0f, 8.0f, -12.0f});  // ignored while overridden
    EXPECT_EQ(camera.GetWorldToCameraMatrix(), shaken);
    camera.ResetWorldToCameraMatrix();
    EXPECT_FALSE(camera.HasCustomWorldToCameraMatrix());
    // The move from z -10 to -12 went unseen during the override. Now it counts, and the depth of
    // p grows by about 1.66, the part of those 2 units that lies along forward.
    EXPECT_NE(camera.WorldToScreenPoint(p).z, before.z);  // follows the moved transform again
}

TEST_F(CameraTest, LensFollowsTheScreenAndMasksSelectLayers) {
    EXPECT_NEAR(camera.GetAspect(), 0.5f, 1e-6f);
    Screen::SetSize(900, 450);
    EXPECT_NEAR(camera.GetAspect(), 2.0f, 1e-6f);
    // An aspect set by hand holds until ResetAspect, after which the screen's 900 / 450 = 2
    // applies again.
    camera.SetAspect(1.5f);
    EXPECT_NEAR(camera.GetAspect(), 1.5f, 1e-6f);
    camera.ResetAspect();
    EXPECT_NEAR(camera.GetAspect(), 2.0f, 1e-6f);
    camera.SetFieldOfView(500.0f);
    // Values are clamped below 180 degrees, where the tangent of the half angle has no finite
    // value.
    EXPECT_EQ(camera.GetFieldOfView(), 179.0f);

    EXPECT_TRUE(camera.DrawsLayer(0) && camera.DrawsLayer(31));
    camera.SetCullingMask((1 << 5) | (1 << 31));
    EXPECT_TRUE(camera.DrawsLayer(5));
    EXPECT_TRUE(camera.DrawsLayer(31));
    EXPECT_FALSE(camera.DrawsLayer(4));
    // Layer 32 has no bit in the mask. It must be rejected before shifting, as shifting a 32-bit
    // value by 32 is undefined in C++.
    EXPECT_FALSE(camera.DrawsLayer(32));
}

TEST_F(CameraTest, MainPrefersAnEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(), &camera);  // the only one, marked or not
    SceneObject* second = SceneObject::Create("Second");
    Camera& marked = *second->AddComponent<Camera>();
    marked.SetTaggedMain(true);
    EXPECT_EQ(Camera::Main(), &marked);
    marked.SetEnabled(false);
    // The mark counts only while the component is enabled and its object active; otherwise the
    // unmarked camera is chosen.
    EXPECT_EQ(Camera::Main(), &camera);
    marked.SetEnabled(true);
    second->SetActive(false);
    EXPECT_EQ(Camera::Main(), &camera);
    DestroyImmediate(*object);
    // The second camera still exists and is marked, but its object is inactive, so nothing
    // qualifies.
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
}  // namespace engine
