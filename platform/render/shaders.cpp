/*
 * Holds the GLSL sources for the scene, depth, sky, particle and overlay drawing as plain strings.
 * They carry no #version line, so whoever compiles them must put one in front, followed by the
 * defines that pick a variant. Each vertex stage hands its results to a fragment stage through
 * outputs whose names and types must match on both sides. Attribute locations are fixed here, and
 * vertex buffers have to be laid out to suit.
 */
#include "platform/render/shaders.h"

namespace engine::shaders {

// Brings a vertex to world space first, then projects that one point for both the camera and the
// sun, so waves move the shadow lookup too. SKINNED blends four bone matrices that already lead to
// world space and ignores the per-instance model columns; the 48 must agree with
// SkinnedMeshRenderer::kMaxBones, and weights should sum to 1 or the vertex is scaled. WATER
// samples the height at world x and z, so adjoining pieces meet, and rebuilds the normal from two
// more samples 0.15 away: level water gives (0, 0.15, 0), straight up. The wave length divides, so
// it must not be zero.
const char* const kSceneVertex = R"(
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in uvec4 aBones;
layout(location = 5) in vec4 aWeights;
layout(location = 6) in vec4 aModel0;
layout(location = 7) in vec4 aModel1;
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec4 aModel3;

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
#ifdef SKINNED
uniform mat4 uBones[48];
#endif
uniform float uTime;
uniform vec3 uWave;  // height, length, speed

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vShadow;

// Two crossing swells and a ripple: calm, never repeating visibly.
float WaveHeight(vec2 p) {
    float k = 6.2831853 / uWave.y;
    float t = uTime * uWave.z;
    return uWave.x * (sin(dot(p, vec2(0.8, 0.6)) * k + t) * 0.6 +
                      sin(dot(p, vec2(-0.5, 0.87)) * k * 1.7 + t * 1.3) * 0.3 +
                      sin(dot(p, vec2(0.2, -0.98)) * k * 3.1 + t * 2.1) * 0.1);
}

void main() {
    vec4 world;
    vec3 normal;
#ifdef SKINNED
    {
        mat4 skin = uBones[aBones.x] * aWeights.x + uBones[aBones.y] * aWeights.y +
                    uBones[aBones.z] * aWeights.z + uBones[aBones.w] * aWeights.w;
        world = skin * vec4(aPosition, 1.0);
        normal = mat3(skin) * aNormal;
    }
#else
    {
        mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
        world = model * vec4(aPosition, 1.0);
        // Rotation × scale: dividing by the squared axis scales gives the
        // inverse transpose without inverting per vertex.
        vec3 s2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz), dot(aModel2.xyz, aModel2.xyz));
        normal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    }
#endif
#ifdef WATER
    {
        float e = 0.15;
        float h = WaveHeight(world.xz);
        float hx = WaveHeight(world.xz + vec2(e, 0.0));
        float hz = WaveHeight(world.xz + vec2(0.0, e));
        world.y += h;
        normal = normalize(vec3(h - hx, e, h - hz));
    }
#endif
    vWorld = world.xyz;
    vNormal = normal;
    vColor = aColor;
    vUv = aUv;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Builds the colour in order: base, light, emission, rim, then fog, so that distance fades glow as
// well. Normals flip on back faces to light open meshes from both sides. The shadow bias grows
// from 0.0015 facing the sun to 0.0035 edge-on, where a surface would most easily shadow itself.
// Shadow removes only sunlight from LIT surfaces, while on water it dims the body to 0.8 at most
// and can remove the whole glint. Fog needs two different range ends: with 20 and 60, a point 30
// away is a quarter fogged. Alpha goes out unmultiplied, unlike the particles'.
const char* const kSceneFragment = R"(
precision highp float;
precision highp int;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vShadow;
layout(location = 0) out vec4 outColor;

// One of LIT, UNLIT, WATER is defined; SHADOWS when the sun casts them.
// Variants, not uniform branches: the software rasteriser would pay for
// every branch on every pixel.
uniform vec4 uColor;
uniform vec4 uEmission;
uniform int uHasTexture;
uniform sampler2D uTexture;
uniform float uRim;
uniform int uReceiveShadows;

uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;

uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;

// Four hardware-filtered taps (each already a 2 × 2 blend): soft edges at
// a cost the software rasteriser can carry over a full portrait screen.
float Shadow(vec3 n) {
#ifndef SHADOWS
    return 1.0;
#else
    if (uReceiveShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = 0.0015 + 0.002 * (1.0 - clamp(dot(n, uSunDirection), 0.0, 1.0));
    vec2 o = uShadowTexel * 0.9;
    float sum = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z - bias)) +
                texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z - bias)) +
                texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z - bias)) +
                texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z - bias));
    return sum * 0.25;
#endif
}

vec3 Sky(vec3 dir) {
    float t = clamp(dir.y, 0.0, 1.0);
    return mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.4, t));
}

void main() {
    vec4 base = vColor * uColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toCamera = normalize(uCameraPosition - vWorld);
    vec3 color;
#ifdef UNLIT
    color = base.rgb;
#else
    float shadow = mix(1.0, Shadow(n), uShadowStrength);
    float ndl = max(dot(n, uSunDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#ifdef WATER
    // Water: turquoise body, sky reflected at grazing angles, a soft sun
    // glint, lighter crests.
    float fresnel = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0);
    vec3 r = reflect(-toCamera, n);
    vec3 body = base.rgb * (ambient + uSunColor * ndl * 0.5) * mix(0.8, 1.0, shadow);
    color = mix(body, Sky(r), fresnel * 0.6);
    float glint = pow(max(dot(r, uSunDirection), 0.0), 60.0);
    color += uSunColor * glint * 0.5 * shadow;
    color += vec3(0.08) * smoothstep(0.6, 1.0, n.y) * (1.0 - fresnel);
#else
    color = base.rgb * (ambient + uSunColor * ndl * shadow);
#endif
#endif
    color += uEmission.rgb;
    if (uRim > 0.0) color += uEmission.rgb * uRim * pow(1.0 - max(dot(n, toCamera), 0.0), 2.0) + vec3(uRim * 0.15);
    if (uFog == 1) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    outColor = vec4(color, base.a);
}
)";

// Depth comes from rasterisation, so the white matters only if a colour buffer is attached;
// EnsureShadowMap sets the draw buffers to none. With no discard here, see-through materials write
// depth like solid ones.
const char* const kDepthFragment = R"(
precision highp float;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// Needs a draw of three vertices and no attributes: ids 0, 1 and 2 give (-1, -1), (3, -1) and (-1,
// 3), which covers the screen without a diagonal seam. Depth lands exactly on the far plane, so a
// sky drawn against a depth buffer cleared to 1 passes with GL_LEQUAL but not with GL_LESS.
const char* const kSkyVertex = R"(
precision highp float;
out vec2 vNdc;
void main() {
    // One triangle over the whole screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes and takes the direction between them. The top
// colour is reached at dir.y = 0.4, about 24 degrees up, and the deeper haze at -0.25. The upward
// gradient repeats Sky() in the scene fragment shader; change both together, or water will reflect
// a different sky.
const char* const kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
layout(location = 0) out vec4 outColor;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
void main() {
    vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.4, t));
    // Below the horizon the haze stays peach, a touch deeper.
    c = mix(c, uSkyHorizon * 0.96, clamp(-dir.y * 4.0, 0.0, 1.0));
    outColor = vec4(c, 1.0);
}
)";

// Turns the corner, scales it by size and lays it along the camera's right and up axes, so the
// quad faces the view. Corner (1, 0) at size 0.5 and a quarter turn lands 0.5 along up. The
// unturned corner is passed on, which makes the drawn shape rotate with its quad.
const char* const kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec4 aCorner;  // corner x, y, size, rotation (radians)
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShape;   // shape, additive
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec2 vShape;
out vec3 vWorld;
void main() {
    float c = cos(aCorner.w), s = sin(aCorner.w);
    vec2 k = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c) * aCorner.z;
    vec3 world = aCenter + uCameraRight * k.x + uCameraUp * k.y;
    vCorner = aCorner.xy;
    vColor = aColor;
    vShape = aShape;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Shapes are cut out by distance from the centre, with corners expected to run from -1 to 1; a
// shape number without a branch of its own becomes the soft dot. The output suits blending with
// GL_ONE and GL_ONE_MINUS_SRC_ALPHA: white at a = 0.5 writes 0.5 in all four channels and halves
// what is behind, while an additive one writes alpha 0 and just adds.
const char* const kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in vec2 vShape;
in vec3 vWorld;
layout(location = 0) out vec4 outColor;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
void main() {
    float r = length(vCorner);
    float a;
    int shape = int(vShape.x + 0.5);
    if (shape == 1) {
        a = 1.0;  // confetti: a square
    } else if (shape == 2) {
        // Five petals and a bright heart.
        float ang = atan(vCorner.y, vCorner.x);
        float petal = 0.55 + 0.45 * abs(cos(ang * 2.5));
        a = 1.0 - smoothstep(petal - 0.12, petal, r);
    } else if (shape == 3) {
        // A four-pointed twinkle over a soft dot.
        float cross = max(1.0 - abs(vCorner.x) * 6.0, 0.0) + max(1.0 - abs(vCorner.y) * 6.0, 0.0);
        a = clamp(cross * (1.0 - r) + (1.0 - smoothstep(0.0, 0.5, r)), 0.0, 1.0);
    } else {
        a = 1.0 - smoothstep(0.3, 1.0, r);
    }
    a *= vColor.a;
    if (a <= 0.003) discard;
    vec3 color = vColor.rgb;
    if (uFog == 1) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        color = mix(color, uFogColor, f);
        a *= 1.0 - f * 0.5;
    }
    // Premultiplied: additive particles leave the destination as it is.
    outColor = vec4(color * a, vShape.y > 0.5 ? 0.0 : a);
}
)";

// Positions share uScreen's units, with the origin at the bottom left: on an 800 by 600 screen,
// (400, 300) lands at the centre. There is no y flip, so callers that measure from the top must
// convert first.
const char* const kOverlayVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is always sampled, so a plain coloured shape needs a white texel bound. Alpha is not
// multiplied into the colour here; the blend mode has to suit the texture and tint as supplied.
const char* const kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
uniform sampler2D uTexture;
void main() { outColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace engine::shaders
