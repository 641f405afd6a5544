/*
 * Holds the GLSL text for the scene, the sky, the particles and the screen overlay as constant
 * strings, with the macros that select a scene variant left to be defined ahead of the body. A
 * scene vertex goes to world space by bones or model matrix, is raised by the waves if WATER is
 * set, and is then lit, so the lighting sees the displaced surface. Its results travel in varyings
 * whose names and types must match between the stages. Scene, sky and particle colours all have
 * uTint folded in, so those programs need the same value within a frame or their tints disagree.
 */
#include "platform/render/detail/shaders.h"

namespace engine::shaders {

// Lighting that varies smoothly over a surface (sun, hemisphere ambient,
// fog, rim, the water's sky reflection) is worked out per vertex; only the
// shadow lookup and the picture stay per pixel. The software rasteriser
// pays for every instruction on every pixel, and a portrait screen has two
// million of them against a few thousand vertices.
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
uniform mat4 uLightViewProj;  // orthographic: w stays 1
#ifdef SKINNED
uniform mat4 uBones[48];
#endif
uniform float uTime;
uniform vec3 uWave;  // height, length, speed

uniform vec4 uColor;
uniform vec4 uEmission;
uniform float uRim;
uniform vec3 uSunDirection;  // toward the sun
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uShadowStrength;
uniform vec3 uCameraPosition;
uniform float uFog;  // 1 on, 0 off
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;

// A pixel's colour is vShade.rgb + vSun * (how much of the sun reaches it),
// fog included; with a picture, that times the picture plus vAfter. The
// back side of double-sided surfaces gets its own pair.
out vec4 vShade;  // alpha in w
out vec3 vSun;
out vec2 vUv;
out vec3 vShadow;  // position in the shadow map, depth bias applied
#ifdef TEXTURED
out vec3 vAfter;
#endif
#ifdef TWO_SIDED
out vec4 vBackShade;
out vec3 vBackSun;
#ifdef TEXTURED
out vec3 vBackAfter;
#endif
#endif

// Two crossing swells and a ripple: calm, never repeating visibly. The
// height and its slope come from one evaluation (sines and cosines of the
// same phases) rather than three samples of the height.
vec3 Wave(vec2 p) {
    float k = 6.2831853 / uWave.y;
    float t = uTime * uWave.z;
    vec2 d0 = vec2(0.8, 0.6) * k, d1 = vec2(-0.5, 0.87) * (k * 1.7), d2 = vec2(0.2, -0.98) * (k * 3.1);
    vec3 phase = vec3(dot(p, d0) + t, dot(p, d1) + t * 1.3, dot(p, d2) + t * 2.1);
    vec3 amp = uWave.x * vec3(0.6, 0.3, 0.1);
    vec3 s = sin(phase) * amp, c = cos(phase) * amp;
    vec2 slope = d0 * c.x + d1 * c.y + d2 * c.z;
    return vec3(s.x + s.y + s.z, slope);
}

vec3 Sky(vec3 dir) {
    float t = clamp(dir.y, 0.0, 1.0);
    return mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.4, t));
}

// How one side of the surface (normal n) looks: `shade` where the sun is
// shadowed, `sun` what it adds where it is not, `after` what is added on
// top of a picture. The shadow's strength and the fog are folded in, so a
// pixel is left with one multiply-add.
void Light(vec3 n, vec3 toCamera, float fog, vec4 base, out vec4 shade, out vec3 sun, out vec3 after) {
    float ndl = dot(n, uSunDirection);
    vec3 a, b;
#if defined(UNLIT)
    a = base.rgb;
    b = vec3(0.0);
#elif defined(WATER)
    // Turquoise body, sky reflected at grazing angles, a soft sun glint,
    // lighter crests; in shade the body keeps 80 % and the glint goes.
    // Powers by multiplication: pow is a log and an exp.
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float facing = 1.0 - max(dot(n, toCamera), 0.0);
    float fresnel = facing * facing * facing;
    vec3 r = reflect(-toCamera, n);
    vec3 body = (ambient + uSunColor * max(ndl, 0.0) * 0.5) * (1.0 - fresnel * 0.6) * base.rgb;
    vec3 add = Sky(r) * (fresnel * 0.6) + vec3(0.08) * smoothstep(0.6, 1.0, n.y) * (1.0 - fresnel);
    float g = max(dot(r, uSunDirection), 0.0);
    float g4 = g * g;
    g4 *= g4;
    float g8 = g4 * g4, g16 = g8 * g8, g32 = g16 * g16;
    vec3 glint = uSunColor * (g32 * g16 * g8 * g4 * 0.5);  // g^60
    a = body * 0.8 + add;
    b = body * 0.2 + glint;
#else
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    a = base.rgb * ambient;
    b = base.rgb * uSunColor * max(ndl, 0.0);
#endif
#ifdef SHADOWS
    // Sunlit share s = 1 - strength + strength × (shadow map lookup).
    a += b * (1.0 - uShadowStrength);
    b *= uShadowStrength;
#else
    a += b;
    b = vec3(0.0);
#endif
    float edge = 1.0 - max(dot(n, toCamera), 0.0);
    vec3 glow = uEmission.rgb * (1.0 + uRim * edge * edge) + vec3(uRim * 0.15);
    float clear = 1.0 - fog;
#ifdef TEXTURED
    shade = vec4(a * clear, base.a);
    after = glow * clear + uFogColor * fog;
#else
    shade = vec4((a + glow) * clear + uFogColor * fog, base.a);
    after = vec3(0.0);
#endif
    sun = b * clear;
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
        vec3 w = Wave(world.xz);
        world.y += w.x;
        normal = vec3(-w.y, 1.0, -w.z);
    }
#endif
    vec3 n = normalize(normal);
    vec3 toCamera = normalize(uCameraPosition - world.xyz);
    float fog = uFog * clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vec4 base = aColor * uColor;
    vec3 after;
    Light(n, toCamera, fog, base, vShade, vSun, after);
#ifdef TEXTURED
    vAfter = after;
#endif
#ifdef TWO_SIDED
    Light(-n, toCamera, fog, base, vBackShade, vBackSun, after);
#ifdef TEXTURED
    vBackAfter = after;
#endif
#endif
    vUv = aUv;
    float ndl = dot(n, uSunDirection);
    float bias = 0.0015 + 0.002 * (1.0 - clamp(ndl, 0.0, 1.0));
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, bias);
    gl_Position = uViewProj * world;
}
)";

// Finishes what kSceneVertex prepared and must be built with the same TEXTURED and TWO_SIDED
// defines, because these decide which varyings exist. SHADOWS must agree too: without it the
// vertex stage has already put all the sunlight in vShade. With a shadow strength of 0.6, 40 % of
// the sun sits in vShade and 60 % in vSun; a Shadow() of 0.5 then gives 0.4 + 0.6 × 0.5 = 0.7 of
// the full sun. The glow and fog in vAfter are added after the picture is multiplied in, so a dark
// picture cannot blacken them. The tint changes the colour and leaves alpha alone.
const char* const kSceneFragment = R"(
precision highp float;
precision highp int;
precision highp sampler2DShadow;
in vec4 vShade;
in vec3 vSun;
in vec2 vUv;
in vec3 vShadow;
#ifdef TEXTURED
in vec3 vAfter;
#endif
#ifdef TWO_SIDED
in vec4 vBackShade;
in vec3 vBackSun;
#ifdef TEXTURED
in vec3 vBackAfter;
#endif
#endif
layout(location = 0) out vec4 outColor;

// One of LIT, UNLIT, WATER is defined; SHADOWS when the sun casts them,
// TEXTURED when the material has a picture, TWO_SIDED for double-sided
// materials. Variants, not uniform branches: the software rasteriser would
// pay for every branch on every pixel. Everything else was worked out per
// vertex.
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowSpread;  // tap offset in map units: a fixed width in the world
uniform vec4 uTint;          // the overlays' full-screen tint, folded in: colour × a + rgb

// Two hardware-filtered taps (each already a 2 × 2 blend) on a diagonal:
// soft edges at a cost the software rasteriser can carry over a full
// portrait screen; four taps cost up to a millisecond more at 1080 × 1920
// for an edge hardly told apart. The taps sit a fixed distance apart in
// the world, so the softness does not change with the map's size.
//
// No branches and an explicit level: llvmpipe runs both sides of every
// branch and works out derivatives for an implicit level, and the two
// together cost more than the taps. A point off the map's sides reads its
// cleared border (the renderer keeps a one-texel ring free of casters,
// and the map clamps to its edge); one past its far end compares as lying
// at that end (the clamp below: a float depth map does not clamp it).
float Shadow() {
    vec3 p = vec3(vShadow.xy, min(vShadow.z, 1.0));
#ifdef WATER
    // Shade on water is faint and its edge is broken by the waves: one
    // filtered tap is enough there.
    return textureLod(uShadowMap, p, 0.0);
#else
    vec2 o = uShadowSpread;
    return (textureLod(uShadowMap, vec3(p.xy - o, p.z), 0.0) + textureLod(uShadowMap, vec3(p.xy + o, p.z), 0.0)) * 0.5;
#endif
}

void main() {
    vec4 shade = vShade;
    vec3 sun = vSun;
#ifdef TEXTURED
    vec3 after = vAfter;
#endif
#ifdef TWO_SIDED
    // Back faces (double-sided cloth) are lit as seen from their side.
    if (!gl_FrontFacing) {
        shade = vBackShade;
        sun = vBackSun;
#ifdef TEXTURED
        after = vBackAfter;
#endif
    }
#endif
    vec3 color = shade.rgb;
#if defined(SHADOWS) && !defined(UNLIT)
    color += sun * Shadow();
#endif
#ifdef TEXTURED
    vec4 picture = textureLod(uTexture, vUv, 0.0);
    outColor = vec4((color * picture.rgb + after) * uTint.a + uTint.rgb, shade.a * picture.a);
#else
    outColor = vec4(color * uTint.a + uTint.rgb, shade.a);
#endif
}
)";

// Writes the same opaque white for every fragment and reads no varyings, so it links with a vertex
// stage whatever else that stage outputs. The depth comes from the rasterised position, since the
// shader neither sets gl_FragDepth nor discards. The transparent parts of a picture therefore
// cover as much as its solid parts.
const char* const kDepthFragment = R"(
precision highp float;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(1.0); }
)";

// Needs no vertex attributes, but the draw must ask for uGrid.x × uGrid.y × 6 vertices, and both
// grid sizes must be above zero because they divide. In a 4 × 3 grid, vertex 31 is cell 5, corner
// 1: column 1, row 1, right-hand side, so p = (2/4, 1/3) × 2 - 1 = (0, -0.33). The view ray runs
// from the near to the far point, each divided by its own w. The easing matches Sky() in
// kSceneVertex; change both together or water reflects a different sky. Depth is exactly 1, so a
// strict less-than test against depth cleared to 1 would reject it.
const char* const kSkyVertex = R"(
precision highp float;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec4 uTint;
uniform ivec2 uGrid;  // columns, rows
out vec3 vColor;
// A grid of quads over the whole screen, made from the vertex number
// alone. The gradient is worked out at its corners and blended across
// each cell: a sky pixel then costs one interpolation, where normalising
// its view ray and easing the gradient per pixel cost the software
// rasteriser about a millisecond at 1080 × 1920.
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
    int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 p = vec2(float(cell % uGrid.x + cx) / float(uGrid.x), float(cell / uGrid.x + cy) / float(uGrid.y)) * 2.0 - 1.0;
    vec4 a = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float t = clamp(dir.y, 0.0, 1.0);
    vec3 c = mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.4, t));
    // Below the horizon the haze stays peach, a touch deeper.
    c = mix(c, uSkyHorizon * 0.96, clamp(-dir.y * 4.0, 0.0, 1.0));
    vColor = c * uTint.a + uTint.rgb;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The tint is already in vColor, so applying it here would count it twice. Folding it in at the
// grid corners loses nothing: it is a multiply and an add, which give the same result before or
// after a linear blend.
const char* const kSkyFragment = R"(
precision highp float;
in vec3 vColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

// Turns each particle to face the camera: the corner is rotated and scaled in the plane, then laid
// along the camera's right and up axes, which must be perpendicular unit vectors or the quad is
// distorted. Corner (1, 1) with size 0.5 and a quarter turn gives k = (-0.5, 0.5). With corners at
// ±1 the size is thus half the quad's width. vCorner is passed on unrotated, so the shape drawn
// from it turns with the quad. Centre, size, rotation and shape must be equal across one
// particle's corners.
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

// The shape number is rounded because interpolation may deliver 1.9999 for 2. Petals reach 1.0 at
// angle 0 and shrink to 0.55 at 36 degrees; the abs repeats this every 72 degrees and hides the
// seam where atan jumps from π to -π. Blending must be source × 1 + destination × (1 - source
// alpha). With tint scale t and offset T, the destination holds D × t + T, and covering it by a
// gives (C × a + D × (1 - a)) × t + T, so the offset counts once. Additive particles output zero
// alpha and leave T out, as the destination keeps its own.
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
uniform vec4 uTint;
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
    // The folded tint is already in the destination; what lies over it
    // brings its own share.
    float cover = vShape.y > 0.5 ? 0.0 : a;
    outColor = vec4(color * (a * uTint.a) + uTint.rgb * cover, cover);
}
)";

// Maps pixels to clip space without a flip, since both have y pointing up: on a 1080 × 1920
// screen, (540, 480) becomes (0, -0.5). uScreen must be non-zero in both parts. All vertices share
// one depth, so layering has to come from the drawing order. aColor is used as a 0 to 1 factor, so
// the byte colours of Vertex2D need a normalised attribute; 255 must arrive as 1.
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

// uCoverage must follow the image's isCoverage() and be set whenever the kind of image changes,
// because a uniform keeps its value between draws. Without the replacement, a one-channel texel
// reads as (r, 0, 0, 1) and glyphs would show as red on black boxes. A coverage of 0.5 under a
// vertex alpha of 0.8 gives alpha 0.4 with the vertex colour at full strength. That output is not
// premultiplied, so blending has to multiply by source alpha, unlike for kParticleFragment. The
// explicit level 0 means smaller mip levels are never read.
const char* const kOverlayFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
uniform sampler2D uTexture;
// A coverage texture (one channel, the font's pages) is white with its red
// as the alpha. Read in the shader: WebGL 2 has no texture swizzle.
uniform bool uCoverage;
void main() {
    vec4 texel = textureLod(uTexture, vUv, 0.0);
    if (uCoverage) texel = vec4(1.0, 1.0, 1.0, texel.r);
    outColor = texel * vColor;
}
)";

// Plain colour quads (most of a UI) skip the texture fetch.
const char* const kOverlayPlainFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() { outColor = vColor; }
)";

}  // namespace engine::shaders
