// A camera: what part of the world is drawn, from where. Cameras draw in
// ascending `depth`; one that clears only depth draws over the cameras
// before it (a close-up over the main view). Disabled cameras draw nothing.
#pragma once

#include "platform/core/color.h"
#include "platform/core/vector.h"
#include "platform/render/matrix4.h"
#include "platform/scene/component.h"

namespace engine {

enum class CameraClearFlags {
    Skybox,      // the sky gradient (and depth)
    SolidColor,  // `backgroundColor` (and depth)
    DepthOnly,   // keep what earlier cameras drew
    Nothing,
};

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color::Bytes(190, 225, 245);

    // The first enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* main();

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix(float aspect) const;
    // Screen pixels (origin bottom left) and distance along the view axis.
    Vector3 WorldToScreenPoint(Vector3 world) const;

    ~Camera() override;  // a world torn down whole sends no OnDisable
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool listed_ = false;
};

}  // namespace engine
