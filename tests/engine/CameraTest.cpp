#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"

using eng::Camera;
using eng::GameObject;
using eng::Vec3;

namespace {

void ExpectNear(Vec3 got, Vec3 want, float tol) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

class CameraTest : public ::testing::Test {
protected:
    eng::Engine engine;

    void SetUp() override { engine.SetScreenSize(540, 960); }

    // A tilted camera under a moved, scaled parent, as a scene rig would place it.
    Camera* Rig() {
        GameObject* rig = engine.scene().CreateObject("rig");
        rig->transform.localPosition = {10, 0, -5};
        rig->transform.localScale = {3, 3, 3};
        rig->transform.localEulerAngles = {0, 30, 0};
        GameObject* cam = engine.scene().CreateObject("camera", rig);
        cam->transform.localPosition = {0, 20, 10};
        cam->transform.localEulerAngles = {-40, 15, 5};
        auto* c = cam->AddComponent<Camera>();
        c->orthographicSize = 150;
        return c;
    }
};

TEST_F(CameraTest, PointAheadOfTheCameraMapsToTheScreenCentre) {
    Camera* cam = Rig();
    Vec3 ahead = cam->position() + cam->forward() * 42.0f;
    ExpectNear(cam->WorldToScreenPoint(ahead), {270, 480, 42}, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint({270, 480, 42}), ahead, 1e-2f);
}

TEST_F(CameraTest, ScreenEdgesMatchTheOrthographicSizeWithYDown) {
    Camera* cam = Rig();
    const float size = 150, halfWidth = size * 540.0f / 960.0f;
    Vec3 centre = cam->position() + cam->forward() * 10.0f;
    struct Case {
        Vec3 offsetRightUp;  // along the camera's right and up axes
        float sx, sy;
    };
    const Case cases[] = {
        {{0, size, 0}, 270, 0},            // top edge
        {{0, -size, 0}, 270, 960},         // bottom edge
        {{halfWidth, 0, 0}, 540, 480},     // right edge
        {{-halfWidth, size, 0}, 0, 0},     // top-left corner
        {{halfWidth / 2, -size / 2, 0}, 405, 720},
    };
    for (const Case& c : cases) {
        Vec3 world = centre + cam->right() * c.offsetRightUp.x + cam->up() * c.offsetRightUp.y;
        ExpectNear(cam->WorldToScreenPoint(world), {c.sx, c.sy, 10}, 2e-2f);
    }
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    Camera* cam = Rig();
    const Vec3 points[] = {{0, 0, 0}, {12.5f, -3.35f, 40}, {-200, 26.65f, -80}, {1000, 5, 1000}, {10, 20, 5}};
    for (Vec3 p : points) {
        Vec3 screen = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-2f);
    }
    // And the other way round, from pixels and depth.
    const Vec3 screens[] = {{0, 0, 1}, {540, 960, 500}, {13, 707, 0.3f}};
    for (Vec3 s : screens) ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f);
}

// The renderer draws with ProjectionMatrix() * ViewMatrix(); picking uses the conversions.
TEST_F(CameraTest, MatricesAgreeWithTheScreenConversions) {
    Camera* cam = Rig();
    eng::Mat4 clip = cam->ProjectionMatrix() * cam->ViewMatrix();
    const Vec3 points[] = {{3, 4, 5}, {-60, 10, 20}, {25, -8, -30}};
    for (Vec3 p : points) {
        Vec3 ndc = clip.TransformPoint(p);
        Vec3 screen = cam->WorldToScreenPoint(p);
        EXPECT_NEAR((ndc.x + 1) / 2 * 540, screen.x, 2e-2f);
        EXPECT_NEAR((1 - ndc.y) / 2 * 960, screen.y, 2e-2f);
    }
    // The view ignores the rig's scale: the camera sits at its own origin in view space.
    ExpectNear(cam->ViewMatrix().TransformPoint(cam->position()), {0, 0, 0}, 1e-3f);
    ExpectNear(cam->ViewMatrix().TransformPoint(cam->position() + cam->forward() * 7), {0, 0, -7}, 1e-3f);
}

TEST_F(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPicksTheObjectDrawnThere) {
    Camera* cam = Rig();
    GameObject* target = engine.scene().CreateObject("target");
    target->transform.localPosition = cam->position() + cam->forward() * 40.0f + cam->right() * 12.0f;
    target->AddComponent<eng::BoxCollider>();
    Vec3 screen = cam->WorldToScreenPoint(target->WorldPosition());

    eng::Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    ExpectNear(cam->WorldToScreenPoint(ray.origin), {screen.x, screen.y, cam->nearClip}, 2e-2f);
    ExpectNear(ray.direction, cam->forward(), 1e-5f);
    eng::RaycastHit hit;
    ASSERT_TRUE(engine.physics().Raycast(engine.scene(), ray, hit));
    EXPECT_EQ(hit.object, target);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* ui = engine.scene().CreateObject("ui")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), ui);
    GameObject* mainObj = engine.scene().CreateObject("main");
    mainObj->tag = "MainCamera";
    auto* main = mainObj->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    mainObj->SetActive(false);
    EXPECT_EQ(Camera::main(), ui);
    mainObj->SetActive(true);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), ui);
}

}  // namespace

// With no rotation the camera looks along +z, +x is to the right and +z farther away is
// higher up the screen once the camera tilts down: the layout rules of the grid read so.
TEST_F(CameraTest, LooksAlongPlusZWithPlusXToTheRight) {
    GameObject* o = engine.scene().CreateObject("cam");
    o->transform.localPosition = {0, 50, -50};
    o->transform.localEulerAngles = {45, 0, 0};
    auto* cam = o->AddComponent<eng::Camera>();
    cam->orthographicSize = 40;
    ExpectNear(cam->forward(), Vec3{0, -0.70710678f, 0.70710678f}, 1e-5f);
    Vec3 left = cam->WorldToScreenPoint({-10, 0, 0});
    Vec3 right = cam->WorldToScreenPoint({10, 0, 0});
    Vec3 nearer = cam->WorldToScreenPoint({0, 0, -10});
    Vec3 farther = cam->WorldToScreenPoint({0, 0, 10});
    EXPECT_LT(left.x, right.x);
    EXPECT_LT(farther.y, nearer.y);  // y grows downwards on screen
    EXPECT_GT(farther.z, nearer.z);
}
