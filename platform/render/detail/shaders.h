// Private: the GLSL bodies. Each compiles as GLSL 3.30 core and GLSL ES
// 3.00; only the #version line put in front differs.
#pragma once

namespace engine::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kOverlayPlainFragment;

}  // namespace engine::shaders
