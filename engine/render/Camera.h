#pragma once
// A camera: looks along its transform's +z with +y up. Perspective (vertical field of view in
// degrees) or orthographic (half the view's height in world units).
//
// Viewport points run 0..1 from the bottom-left of the camera's rect; their z is the distance
// in front of the camera (negative behind). Screen points are pixels from the bottom-left of
// the screen (or of the target texture).
#include "engine/base/Math.h"
#include "engine/render/Aabb.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
  public:
    float fieldOfView = 60.f;
    bool orthographic = false;
    float orthographicSize = 5.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    int cullingMask = -1;  // a bit per layer; -1 sees every layer
    float depth = 0.f;     // lower depth draws first
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};
    Vec4 rect{0, 0, 1, 1};  // normalized viewport: x, y, width, height
    // Draw only what the level's rooms let it see (RoomGraph); the main camera asks for it.
    bool roomCulling = false;

    RenderTexture* targetTexture() const { return target_.get(); }
    void setTargetTexture(RenderTexture* t) { target_ = t; }

    // Width over height of the pixel rect, unless set.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void ResetAspect() { aspect_ = -1; }
    // The rect in pixels: x, y, width, height.
    Vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // Eye space with the camera looking down -z (the GPU's convention).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    bool SeesLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1; }
    // Inside or touching the view volume.
    bool IsVisible(const Aabb& worldBounds) const;
    // The view volume's six planes (normals inward), for testing many boxes against one camera.
    struct Frustum {
        Vec4 planes[6];
        bool Intersects(const Aabb& b) const;
    };
    Frustum frustum() const;

    Vec3 WorldToViewportPoint(const Vec3& p) const;
    Vec3 WorldToScreenPoint(const Vec3& p) const;
    Vec3 ViewportToWorldPoint(const Vec3& v) const;
    Vec3 ScreenToWorldPoint(const Vec3& s) const;
    Vec3 ScreenToViewportPoint(const Vec3& s) const;
    Vec3 ViewportToScreenPoint(const Vec3& v) const;
    Ray ViewportPointToRay(const Vec3& v) const;
    Ray ScreenPointToRay(const Vec3& s) const;

    // The enabled camera tagged "MainCamera", else null.
    static Camera* main();
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(Reflector& r) override;

  private:
    Ref<RenderTexture> target_;
    float aspect_ = -1;
};

}  // namespace engine
