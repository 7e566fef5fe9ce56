/*
 * Checks how a camera maps between world, viewport and screen, and what it counts as visible. Each
 * test gets its camera from MakeCamera, given a position and Euler angles or left at the defaults,
 * and changes only the fields under test. Viewport x and y run from 0 to 1 with the view's centre
 * at 0.5, and z carries the depth that the inverse mappings need.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/RenderTarget.h"

using engine::Camera;
using engine::Vec3;

namespace {

// Compares each component on its own, so a failure shows which axis is off along with the given
// label.
void ExpectNear(const Vec3& a, const Vec3& b, float eps, const char* what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, WorldToViewportPointAxesAndDistance) {
    Camera* cam = MakeCamera({0, 1, -5});
    struct Case {
        Vec3 world;
        const char* what;
        bool right, above;
        // Depth along the view direction, not straight-line distance: the point at (2, 1, 0) is
        // about 5.39 from the camera, yet its depth is 5.
        float z;
    } cases[] = {
        {{0, 1, 5}, "straight ahead", false, false, 10},
        {{2, 1, 0}, "to the right (+x)", true, false, 5},
        {{0, 3, 0}, "above (+y)", false, true, 5},
    };
    for (const Case& c : cases) {
        Vec3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.z, c.z, 1e-4f) << c.what;
        if (c.right)
            EXPECT_GT(v.x, 0.5f) << c.what;
        else
            EXPECT_NEAR(v.x, 0.5f, 1e-5f) << c.what;
        if (c.above)
            EXPECT_GT(v.y, 0.5f) << c.what;
        else
            EXPECT_NEAR(v.y, 0.5f, 1e-5f) << c.what;
    }
    // Behind the camera: negative distance.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 1, -8}).z, -3.f, 1e-4f);
    // The top edge of a 60 degree view at distance d is d * tan(30 degrees) above the axis.
    float d = 10.f, top = d * std::tan(30.f * engine::math::kDeg2Rad);
    // With d = 10 the top edge is about 5.77 above the axis, and the camera itself is at y = 1.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 1 + top, 5}).y, 1.f, 1e-4f);
}

TEST_F(CameraTest, TurnedCameraAndScreenPoints) {
    // Turned 90 degrees about y the camera looks along +x; +z is then on its left.
    Camera* cam = MakeCamera({0, 0, 0}, {0, 90, 0});
    Vec3 v = cam->WorldToViewportPoint({5, 0, 0});
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.z, 5.f, 1e-4f);
    EXPECT_LT(cam->WorldToViewportPoint({5, 0, 1}).x, 0.5f);

    Vec3 s = cam->WorldToScreenPoint({5, 0, 0});
    // The centre at 640, 360 means the full screen here is 1280 x 720.
    EXPECT_NEAR(s.x, 640.f, 1e-2f);
    EXPECT_NEAR(s.y, 360.f, 1e-2f);
    // A camera drawing into the right half of the screen.
    cam->rect = {0.5f, 0, 0.5f, 1};
    s = cam->WorldToScreenPoint({5, 0, 0});
    // The view now starts at pixel 640 and is 640 wide, so its centre is at 640 + 320 = 960.
    // Screen points count from the edge of the screen and not from the edge of the view.
    EXPECT_NEAR(s.x, 960.f, 1e-2f);
    EXPECT_EQ(cam->pixelWidth(), 640);
}

TEST_F(CameraTest, ViewportAndScreenRoundTripsAndRays) {
    // Moved, tilted and turned, so a mistake in any one part of the transform cannot cancel out.
    Camera* cam = MakeCamera({1, 2, 3}, {10, 20, 0});
    const Vec3 points[] = {{1, 2, 10}, {4, 0, 8}, {-3, 5, 20}};
    for (const Vec3& p : points) {
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p, 1e-3f, "viewport round trip");
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-3f, "screen round trip");
        // The ray through a point's screen position passes through the point.
        engine::Ray ray = cam->ScreenPointToRay(cam->WorldToScreenPoint(p));
        Vec3 toP = p - ray.origin;
        // The cross product of two unit vectors has the sine of their angle as its length, so zero
        // means parallel. It is also zero for opposite directions, which the dot product below
        // rules out.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, engine::math::Normalized(toP))), 0.f, 1e-3f);
        EXPECT_GT(glm::dot(ray.direction, toP), 0.f);
    }
    engine::Ray centre = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(centre.direction, cam->transform()->forward(), 1e-4f, "centre ray is the view direction");
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera({0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    // Size 5 puts the top edge 5 above the centre. The next point is 100 farther along z and still
    // lands exactly on the bottom edge, since depth does not shrink an orthographic view.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 0}).y, 1.f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, -5, 100}).y, 0.f, 1e-5f);
    // The half width is the half height times the 16:9 aspect, about 8.89.
    EXPECT_NEAR(cam->WorldToViewportPoint({5 * 16.f / 9.f, 0, 0}).x, 1.f, 1e-4f);
}

TEST_F(CameraTest, RenderTextureSetsTheSizeAndCullingMaskTheLayers) {
    Camera* cam = MakeCamera();
    engine::RenderTexture target(256, 128);
    cam->setTargetTexture(&target);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    // The aspect follows the texture, 256 / 128 = 2, and no longer the screen.
    EXPECT_FLOAT_EQ(cam->aspect(), 2.f);
    // Bits 0 and 9 are set, so layer 9 is drawn and its neighbour 8 is not.
    cam->cullingMask = (1 << 0) | (1 << 9);
    EXPECT_TRUE(cam->SeesLayer(9));
    EXPECT_FALSE(cam->SeesLayer(8));
}

TEST_F(CameraTest, FrustumTestOfBounds) {
    Camera* cam = MakeCamera();
    // Brings the far plane in, so that the box at z = 150 lies beyond it.
    cam->farClipPlane = 100;
    struct Case {
        Vec3 centre;
        bool visible;
    } cases[] = {{{0, 0, 10}, true},   {{0, 0, -10}, false}, {{0, 0, 150}, false},
                 {{30, 0, 10}, false}, {{10, 0, 10}, true},  {{0, 0, 0.1f}, true}};
    // At depth 10 a 60 degree view in 16:9 reaches about 10.26 to each side, so the box at x = 10
    // is seen and the one at x = 30 is not. The box at z = 0.1 surrounds the camera's position and
    // still counts as visible.
    for (const Case& c : cases)
        EXPECT_EQ(cam->IsVisible(engine::Aabb(c.centre, Vec3(1))), c.visible)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Created first and enabled but never given the tag, so being the oldest camera does not make
    // it the main one.
    auto* other = engine::GameObject::Create("Other")->AddComponent<Camera>();
    Camera* main = MakeCamera();
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // Disabling the main camera leaves no main at all: the remaining camera does not take its
    // place, though it is still listed.
    main->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().front(), other);
}

}  // namespace
