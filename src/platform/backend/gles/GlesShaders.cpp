/*
 * Keeps the GLSL text of the render passes, strips it while the program is compiled and hands it
 * out as plain C strings. A raw string goes into a Glsl object, whose constructor copies the lines
 * worth keeping into its own array; the pointers at the end of the namespace refer to those
 * arrays. Billboards, world quads and trails have a vertex text apiece but feed one fragment text,
 * so their outputs must match its inputs in name and type. The texts hold no version line and no
 * value for MAX_BATCH, so both have to be put in front when a program is built.
 */
#include "platform/backend/gles/GlesShaders.h"

#include <cstddef>

// Written for cheap pixels: a software rasteriser (and a small phone GPU) pays for every instruction of
// every branch, so variants are chosen at compile time (#ifdef) and per-pixel choices are selects
// rather than branches around texture reads.
namespace engine::GlesShaders {
namespace {

// A shader's text as it is compiled: its comments, indentation and empty lines left out when the
// program is built, so that what is written for people here costs the shipped program nothing. Lines
// stay lines (the preprocessor's directives end at them). The rest of the array stays zero.
template <size_t N>
struct Glsl {
    // N is room enough because a kept line costs at most its own length plus one newline. The
    // texts here open with an empty line, and dropping it leaves at least one zero at the end,
    // which terminates the string. The initialiser is also needed for the constructor to be
    // constexpr before C++20.
    char text[N] = {};
    // N is deduced from the literal, its terminating zero included, so a text is declared without
    // a size. Because the objects are constexpr, the compiler runs this loop, and an index out of
    // bounds would stop the build.
    constexpr explicit Glsl(const char (&source)[N]) {
        size_t out = 0;
        // One pass handles one line, and the body itself moves i. The test is i + 1 < N because
        // the last element is the literal's terminator, which is not part of the text.
        for (size_t i = 0; i + 1 < N;) {
            // Ends on the line's newline, or on the terminator when the last line has none.
            size_t end = i;
            while (end + 1 < N && source[end] != '\n') ++end;  // [i, end) is one line
            // [first, last) is the part of the line to keep. The comment is cut off before the
            // blanks are trimmed, so the spaces between code and comment go too: "    x = 1.0;  //
            // one" becomes "x = 1.0;".
            size_t first = i, last = end;
            // GLSL has no string literals, so two slashes can be taken as a comment without
            // looking at what surrounds them. Block comments are not recognised and would be
            // copied as they stand. The bound k + 1 < end keeps both slashes within this line.
            for (size_t k = i; k + 1 < end; ++k)
                if (source[k] == '/' && source[k + 1] == '/') {
                    // The first pair decides; without the break, a second pair inside the comment
                    // would move the cut to the right and let part of the comment through.
                    last = k;
                    break;
                }
            while (first < last && (source[first] == ' ' || source[first] == '\t')) ++first;
            while (last > first && (source[last - 1] == ' ' || source[last - 1] == '\t')) --last;
            // A line of blanks, or with nothing but a comment, has shrunk to first == last by now
            // and leaves no trace. Line numbers in a driver's compile message therefore count the
            // stripped text, not the lines of this file.
            if (last > first) {
                for (size_t k = first; k < last; ++k) text[out++] = source[k];
                text[out++] = '\n';
            }
            // Steps over the newline. After a last line without one, end is N - 1, so i becomes N
            // and the loop stops.
            i = end + 1;
        }
    }
};

}  // namespace


// ---------------------------------------------------------------------------------------------- meshes

constexpr Glsl kMeshVertexText(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// The mesh is stored as copies one after another, each vertex knowing its copy; copy k of a draw is
// instance k of its batch, read from the instance block: model matrix columns, colour, emission, uv
// offset xy and scale zw, seven vectors an instance.
layout(location = 3) in float aCopy;
layout(std140) uniform Instances { vec4 uInstances[7 * MAX_BATCH]; };

uniform mat4 uViewProjection;
uniform vec4 uFogPlane;     // fog amount before clamping = dot(xyz, world) + w (linear in view depth)
uniform vec3 uToLight;      // unit vector towards the light
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uUnlit;       // 1 = colour and emission only

out vec4 vColor;  // lit colour, alpha
#ifdef TEXTURED
out vec2 vUv;
#endif
out float vFog;

void main() {
    int base = int(aCopy) * 7;
    mat4 model = mat4(uInstances[base], uInstances[base + 1], uInstances[base + 2], uInstances[base + 3]);
    vec4 iColor = uInstances[base + 4];
    vec4 iEmission = uInstances[base + 5];
#ifdef TEXTURED
    vec4 iUvTransform = uInstances[base + 6];
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // Fog by view depth: linear over a triangle, so even a huge ground plane fogs right per pixel.
    vFog = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
#ifdef TEXTURED
    vUv = aUv * iUvTransform.zw + iUvTransform.xy;
#endif
    // The cofactor matrix is the inverse transpose up to a factor: normals stay perpendicular to their
    // faces under non-uniform scale, and the sign of the determinant undoes a mirror.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(cofactor * aNormal) * handedness;
    // A face turned fully to the light shows its own colour (times the light's); faces turned away
    // sink to the hemisphere ambient, warm or cool by which way they look. Colours never blow out.
    float diffuse = max(dot(n, uToLight), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 light = mix(mix(ambient, uLightColor, diffuse), vec3(1.0), uUnlit);
    vColor = vec4(iColor.rgb * light + iEmission.rgb, iColor.a);
}
)");

constexpr Glsl kMeshFragmentText(R"(
precision highp float;
in vec4 vColor;
in float vFog;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uSingleChannel;  // 1: a one-channel texture, read as white with that alpha
#endif
uniform vec3 uFogColor;
uniform float uOpaque;         // 1: write alpha 1; 0: premultiplied see-through
out vec4 fragColor;

void main() {
    float fog = clamp(vFog, 0.0, 1.0);
#ifdef TEXTURED
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(t.r), uSingleChannel);
    vec3 rgb = mix(vColor.rgb * t.rgb, uFogColor * t.a, fog);  // the texture is premultiplied
    float a = t.a * vColor.a;
#else
    vec3 rgb = mix(vColor.rgb, uFogColor, fog);
    float a = vColor.a;
#endif
    fragColor = vec4(rgb * mix(vColor.a, 1.0, uOpaque), mix(a, 1.0, uOpaque));
}
)");

// ------------------------------------------------------------------------------------------------- sky

// The sky is a grid over the screen whose vertices work out the colour of their direction; the pixels
// only blend between them. A sky changes slowly enough for that, and a full-screen pass is the dearest
// thing a software rasteriser (or a small phone) does.
constexpr Glsl kSkyVertexText(R"(
layout(location = 0) in vec2 aCorner;   // grid point in normalised device coordinates
uniform mat4 uInverseViewProjection;    // of the camera's rotation alone
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
    vec4 p = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    float e = dir.y;
    // Most of what a player sees of the sky lies within 30 degrees of the horizon, so the gradient
    // reaches its top colour there.
    float up = 1.0 - clamp(e * (1.0 / 0.45), 0.0, 1.0);
    float down = clamp(-e * (1.0 / 0.3), 0.0, 1.0);
    vec3 c = e >= 0.0 ? mix(uHorizon, uTop, 1.0 - up * up) : mix(uHorizon, uBottom, smoothstep(0.0, 1.0, down));
    // A soft glow round the sun.
    float sun = pow(max(dot(dir, uToSun), 0.0), 12.0);
    vColor = c + uSunColor * (sun * 0.15);
    gl_Position = vec4(aCorner, 1.0, 1.0);  // on the far plane: only where nothing else was drawn
}
)");

constexpr Glsl kSkyFragmentText(R"(
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)");

// --------------------------------------------------------------------------------------------- shadows

constexpr Glsl kShadowVertexText(R"(
layout(location = 0) in vec2 aCorner;     // unit quad, -0.5 .. 0.5
layout(location = 1) in vec4 iShadow;     // ground point xyz, radius
layout(location = 2) in float iOpacity;
uniform mat4 uViewProjection;
uniform vec4 uFogPlane;
out vec2 vCorner;
out float vOpacity;
void main() {
    vCorner = aCorner * 2.0;
    vec3 world = vec3(iShadow.x + vCorner.x * iShadow.w, iShadow.y + 0.015, iShadow.z + vCorner.y * iShadow.w);
    gl_Position = uViewProjection * vec4(world, 1.0);
    // Shadows are small: fading them per vertex by the fog at their centre is enough.
    float fog = clamp(dot(uFogPlane.xyz, iShadow.xyz) + uFogPlane.w, 0.0, 1.0);
    vOpacity = iOpacity * (1.0 - fog);
}
)");

// vCorner has length 1 at the shadow's radius, so the quad's corners, at about 1.41, come out
// fully transparent and the square never shows. Opacity is whole up to a fifth of the radius and
// then falls smoothly: at 0.6 the smoothstep is 0.5, so an opacity of 0.8 gives a = 0.4, and a
// black shadow leaves 0.6 of the ground's colour.
constexpr Glsl kShadowFragmentText(R"(
precision highp float;
in vec2 vCorner;
in float vOpacity;
uniform vec3 uShadowColor;
out vec4 fragColor;
void main() {
    float a = vOpacity * (1.0 - smoothstep(0.2, 1.0, length(vCorner)));
    fragColor = vec4(uShadowColor * a, a);
}
)");

// -------------------------------------------------------------------------- billboards, quads, trails

constexpr Glsl kBillboardVertexText(R"(
layout(location = 0) in vec2 aCorner;        // unit quad, -0.5 .. 0.5
layout(location = 1) in vec4 iPosition;      // xyz, w: 1 = additive
layout(location = 2) in vec4 iSizeRotation;  // width, height, rotation (radians, counter-clockwise)
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec4 iUvRect;        // u0, v0 (top left), u1, v1
uniform mat4 uViewProjection;
uniform vec4 uFogPlane;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec2 vCorner;
out vec4 vColor;
out float vAdditive;
out float vFog;
void main() {
    vec2 c = aCorner * iSizeRotation.xy;
    float s = sin(iSizeRotation.z), k = cos(iSizeRotation.z);
    c = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
    vec3 world = iPosition.xyz + uCameraRight * c.x + uCameraUp * c.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
    vFog = dot(uFogPlane.xyz, world) + uFogPlane.w;
    vCorner = aCorner;
    vColor = iColor;
    vAdditive = iPosition.w;
    vUv = vec2(mix(iUvRect.x, iUvRect.z, aCorner.x + 0.5), mix(iUvRect.w, iUvRect.y, aCorner.y + 0.5));
}
)");

// The quad lies in the z = 0 plane of its model matrix, whose columns arrive as four attributes
// and so take locations 1 to 4. Corners are half a unit from the centre, which makes the lengths
// of the first two columns the quad's width and height. The v coordinate is flipped because v0
// belongs to the top: with a rectangle of (0.5, 0, 1, 0.25), corner (-0.5, 0.5) reads (0.5, 0) and
// corner (0.5, -0.5) reads (1, 0.25).
constexpr Glsl kWorldQuadVertexText(R"(
layout(location = 0) in vec2 aCorner;   // unit quad, -0.5 .. 0.5 in x and y
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iUvRect;
layout(location = 7) in float iAdditive;
uniform mat4 uViewProjection;
uniform vec4 uFogPlane;
out vec2 vUv;
out vec2 vCorner;
out vec4 vColor;
out float vAdditive;
out float vFog;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aCorner, 0.0, 1.0);
    gl_Position = uViewProjection * world;
    vFog = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
    vCorner = aCorner;
    vColor = iColor;
    vAdditive = iAdditive;
    vUv = vec2(mix(iUvRect.x, iUvRect.z, aCorner.x + 0.5), mix(iUvRect.w, iUvRect.y, aCorner.y + 0.5));
}
)");

// Ribbons are built on the CPU; `aAcross` runs from -1 to 1 over the width and gives the soft edges.
constexpr Glsl kTrailVertexText(R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aAcross;
uniform mat4 uViewProjection;
uniform vec4 uFogPlane;
out vec2 vUv;
out vec2 vCorner;
out vec4 vColor;
out float vAdditive;
out float vFog;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vFog = dot(uFogPlane.xyz, aPosition) + uFogPlane.w;
    vCorner = vec2(0.0, aAcross * 0.5);
    vColor = aColor;
    vAdditive = 0.0;
    vUv = vec2(0.5);
}
)");

// ROUND: the soft round spot of untextured particles and the falloff across trails.
constexpr Glsl kSpriteFragmentText(R"(
precision highp float;
in vec2 vUv;
in vec2 vCorner;
in vec4 vColor;
in float vAdditive;
in float vFog;
#ifndef ROUND
uniform sampler2D uTexture;
uniform float uSingleChannel;
#endif
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
#ifdef ROUND
    float f = clamp(1.0 - dot(vCorner, vCorner) * 4.0, 0.0, 1.0);
    vec4 t = vec4(f * f);
#else
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(t.r), uSingleChannel);
#endif
    // Blended sprites take on the fog colour; additive ones (glows) simply fade out in it.
    float fog = clamp(vFog, 0.0, 1.0);
    vec3 rgb = mix(vColor.rgb, uFogColor, fog * (1.0 - vAdditive));
    float a = vColor.a * (1.0 - fog * vAdditive);
    fragColor = vec4(rgb * a, a * (1.0 - vAdditive)) * t;
}
)");

// ------------------------------------------------------------------------------------------------- UI

constexpr Glsl kUiVertexText(R"(
// WebGL2 insists on one attribute that is not instanced: the quad's corner.
layout(location = 0) in vec2 aCorner;       // -1 .. 1
layout(location = 1) in vec4 iCenterSize;   // centre, size (pixels)
layout(location = 2) in vec4 iParams;       // rotation (radians), corner radius, outline width, fill amount
layout(location = 3) in vec4 iUvRect;       // u0, v0 (top left), u1, v1
layout(location = 4) in vec4 iClip;         // x0, y0, x1, y1 in window pixels
layout(location = 5) in vec4 iShadow;       // glyph shadow offset (pixels), distance range, edge value
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iOutline;
layout(location = 8) in vec4 iShadowColor;
layout(location = 9) in uvec4 iMode;        // shape, fill kind, fill from the end, unused
uniform vec2 uViewport;
uniform vec2 uTextureSize;                 // of the batch's texture, in texels
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vParams;
flat out vec4 vUvRect;
flat out vec4 vClip;
flat out vec4 vShadow;                 // glyphs: shadow step in uv, distance scale, edge value
flat out vec4 vColor;
flat out vec4 vOutline;
flat out vec4 vShadowColor;
flat out uvec4 vMode;
void main() {
    vec2 halfSize = iCenterSize.zw * 0.5;
    float c = cos(iParams.x), s = sin(iParams.x);
    // The quad reaches a pixel past the shape (for its anti-aliased edge) and past a glyph's shadow.
    float pad = 1.0 + max(abs(iShadow.x), abs(iShadow.y));
    vec2 local = aCorner * (halfSize + pad);
    vec2 pos = iCenterSize.xy + vec2(local.x * c - local.y * s, local.x * s + local.y * c);
    gl_Position = vec4(pos / uViewport * 2.0 - 1.0, 0.0, 1.0);
    vLocal = local;
    vHalf = max(halfSize, vec2(1e-3));
    vParams = iParams;
    vUvRect = iUvRect;
    vClip = iClip;
    // Glyphs: how many screen pixels one atlas texel spans (quads map pixels to texels linearly), so
    // the atlas's distances turn into screen pixels with one multiplication per pixel; and the shadow
    // offset, given on the screen, as a step in the atlas.
    vec2 uvSize = abs(iUvRect.zw - iUvRect.xy);
    vec2 pixelsPerTexel = iCenterSize.zw / max(uvSize * uTextureSize, vec2(1e-3));
    vec2 offset = vec2(iShadow.x * c + iShadow.y * s, -iShadow.x * s + iShadow.y * c);
    vec2 uvPerPixel = vec2(iUvRect.z - iUvRect.x, iUvRect.y - iUvRect.w) / max(iCenterSize.zw, vec2(1e-3));
    vShadow = vec4(offset * uvPerPixel, iShadow.z * 0.5 * (pixelsPerTexel.x + pixelsPerTexel.y), iShadow.w);
    // Premultiplied once here rather than for every pixel.
    vColor = vec4(iColor.rgb * iColor.a, iColor.a);
    vOutline = vec4(iOutline.rgb * iOutline.a, iOutline.a);
    vShadowColor = vec4(iShadowColor.rgb * iShadowColor.a, iShadowColor.a);
    vMode = iMode;
}
)");

// Variants: GLYPH for signed-distance text (GLYPH_SHADOW adds its drop shadow), else every other
// shape: rectangle, rounded rectangle, ellipse, ring, and icons, which are textured rectangles over a
// coverage atlas. TEXTURED samples the texture; RADIAL adds the radial fill, the one fill that needs
// an angle per pixel.
constexpr Glsl kUiFragmentText(R"(
precision highp float;
precision highp int;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vParams;
flat in vec4 vUvRect;
flat in vec4 vClip;
flat in vec4 vShadow;
flat in vec4 vColor;
flat in vec4 vOutline;
flat in vec4 vShadowColor;
flat in uvec4 vMode;
uniform sampler2D uTexture;
uniform float uSingleChannel;  // 1: a one-channel atlas, read as white with that alpha
out vec4 fragColor;

vec4 Texel(vec2 uv) {
    vec4 t = texture(uTexture, uv);
    return mix(t, vec4(t.r), uSingleChannel);
}

#ifndef GLYPH
float RoundBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

// Close to the true distance near the outline, which is where anti-aliasing and rings need it.
float EllipseDistance(vec2 p, vec2 halfSize) {
    float k0 = length(p / halfSize);
    float k1 = length(p / (halfSize * halfSize));
    return k1 < 1e-5 ? -min(halfSize.x, halfSize.y) : k0 * (k0 - 1.0) / k1;
}
#endif

#ifdef RADIAL
// The angle from twelve o'clock, clockwise, in radians [0, 2 pi): a polynomial arctangent, good to
// a thousandth of a degree and much cheaper than the built-in one.
float ClockAngle(vec2 p) {
    vec2 a = abs(p);
    float r = min(a.x, a.y) / max(max(a.x, a.y), 1e-6);
    float s = r * r;
    float t = ((-0.0464964749 * s + 0.15931422) * s - 0.327622764) * s * r + r;
    t = a.x > a.y ? 1.57079637 - t : t;   // angle from +y towards +x in the first quadrant
    t = p.y < 0.0 ? 3.14159274 - t : t;
    return p.x < 0.0 ? 6.28318548 - t : t;
}
#endif

float FillMask(vec2 p, vec2 h) {
    float amount = vParams.w;
    bool fromEnd = vMode.z != 0u;
#ifdef RADIAL
    // Clockwise from twelve o'clock (counter-clockwise from the end).
    float angle = ClockAngle(vec2(fromEnd ? -p.x : p.x, p.y));
    float r = length(p);
    return clamp((amount * 6.28318548 - angle) * r + 0.5, 0.0, 1.0) * clamp(angle * r + 0.5, 0.0, 1.0);
#else
    float x = fromEnd ? h.x - p.x : p.x + h.x;
    float y = fromEnd ? h.y - p.y : p.y + h.y;
    float horizontal = clamp(amount * 2.0 * h.x - x + 0.5, 0.0, 1.0);
    float vertical = clamp(amount * 2.0 * h.y - y + 0.5, 0.0, 1.0);
    uint kind = vMode.y;
    return kind == 1u ? horizontal : kind == 2u ? vertical : 1.0;
#endif
}

void main() {
    vec2 p = vLocal;
    vec2 h = vHalf;
    vec2 t01 = p / h * 0.5 + 0.5;
    vec2 uvRaw = vec2(mix(vUvRect.x, vUvRect.z, t01.x), mix(vUvRect.w, vUvRect.y, t01.y));
    vec2 uvMin = min(vUvRect.xy, vUvRect.zw), uvMax = max(vUvRect.xy, vUvRect.zw);
    vec2 uv = clamp(uvRaw, uvMin, uvMax);
    float outlineWidth = vParams.z;
    vec4 color;
#ifdef GLYPH
    // Atlas distance -> screen pixels, then a one-pixel edge.
    float dist = (Texel(uv).a - vShadow.w) * vShadow.z;
    float body = clamp(dist + 0.5, 0.0, 1.0);
    // Text outlines grow outward, like a stroke, so thin letters keep their body.
    color = outlineWidth > 0.0 ? mix(vOutline, vColor, body) * clamp(dist + outlineWidth + 0.5, 0.0, 1.0)
                               : vColor * body;
#ifdef GLYPH_SHADOW
    vec2 shadowUv = clamp(uvRaw - vShadow.xy, uvMin, uvMax);
    float shadow = smoothstep(-1.0, 1.0, (Texel(shadowUv).a - vShadow.w) * vShadow.z + outlineWidth);
    color += vShadowColor * (shadow * (1.0 - color.a));
#endif
#else
    uint shape = vMode.x;
    float ellipse = EllipseDistance(p, h);
    float radius = shape == 1u ? clamp(vParams.y, 0.0, min(h.x, h.y)) : 0.0;
    float d = shape == 2u ? ellipse
            : shape == 3u ? abs(ellipse + outlineWidth * 0.5) - outlineWidth * 0.5
            : RoundBoxDistance(p, h, radius);
#ifdef TEXTURED
    vec4 fill = vColor * Texel(uv);
#else
    vec4 fill = vColor;
#endif
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    // Shape outlines lie inside the edge, so a shape keeps its size with or without one. Rings are all
    // outline already, and an icon's outline is part of its picture.
    float inner = shape < 3u && outlineWidth > 0.0 ? clamp(0.5 - (d + outlineWidth), 0.0, 1.0) : 1.0;
    color = mix(vOutline, fill, inner) * coverage;
#endif
    vec2 f = gl_FragCoord.xy;
    float clip = clamp(f.x - vClip.x + 0.5, 0.0, 1.0) * clamp(vClip.z - f.x + 0.5, 0.0, 1.0) *
                 clamp(f.y - vClip.y + 0.5, 0.0, 1.0) * clamp(vClip.w - f.y + 0.5, 0.0, 1.0);
    fragColor = color * (FillMask(p, h) * clip);
}
)");

// What the renderer compiles: the texts above without their comments and indentation.
const char* const kMeshVertex = kMeshVertexText.text;
// Namespace-scope constants are private to their source file by default; the extern declarations
// in the included header are what make these pointers visible to the passes. They point into
// objects with static storage, so they are set before any code runs and stay valid until the
// program ends.
const char* const kMeshFragment = kMeshFragmentText.text;
// GlesSkyPass::Init looks up this text's uniforms by name and feeds the grid to location 0, so a
// rename or a moved attribute has to be made in both places.
const char* const kSkyVertex = kSkyVertexText.text;
const char* const kSkyFragment = kSkyFragmentText.text;
// The unit quad is doubled before the radius is applied, so a radius of 2 gives a square 4 units
// wide. It is always level, and raised by 0.015 so that it does not share its depth with flat
// ground.
const char* const kShadowVertex = kShadowVertexText.text;
const char* const kShadowFragment = kShadowFragmentText.text;
// Size is applied before rotation, since the other way round would skew the sprite. For a size of
// 2 by 1 turned by 90 degrees, corner (0.5, 0.5) becomes (1, 0.5) and then (-0.5, 1), measured
// along the camera's right and up vectors.
const char* const kBillboardVertex = kBillboardVertexText.text;
const char* const kWorldQuadVertex = kWorldQuadVertexText.text;
// Positions are already in world space. Setting vCorner.x to 0 turns the round spot of the shared
// fragment text into a falloff across the width alone: halfway to the edge f is 0.75 and the
// strength 0.5625, at the edge 0.
const char* const kTrailVertex = kTrailVertexText.text;
// An additive sprite has its alpha written as 0, so the blend keeps the whole background and adds
// the colour. A fog of 0.25 scales such a glow by 0.75 and mixes in no fog colour. The texel is
// premultiplied, so multiplying all four channels by it keeps the result premultiplied.
const char* const kSpriteFragment = kSpriteFragmentText.text;
// Pixels map straight to device coordinates with y upwards: x = 200 in a viewport 800 wide gives
// -0.5. For glyphs, 16 texels shown over 32 pixels are 2 pixels a texel, so a distance range of 8
// becomes a scale of 16, and an atlas value 0.0625 above the edge value lies one pixel inside. The
// shadow offset is turned back by the quad's rotation, so the shadow falls the same way on the
// screen however the glyph is turned.
const char* const kUiVertex = kUiVertexText.text;
// Distances are in pixels and negative inside, so clamp(0.5 - d) gives half coverage on the
// outline itself. A ring of width 4 covers ellipse distances from -4 to 0: at -2 d is -2, fully
// covered, and at -6 d is 2, empty. A horizontal fill of 0.25 on a shape 100 wide reaches half
// strength 25 pixels from its start. The uv clamp keeps the padding around a quad from reading
// neighbouring pictures in the atlas. Fill and clip scale all four channels together, which keeps
// the colour premultiplied.
const char* const kUiFragment = kUiFragmentText.text;

}  // namespace engine::GlesShaders
