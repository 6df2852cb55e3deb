#include "engine/backend/GLShaders.h"

#include <algorithm>
#include <string>
#include <vector>

namespace engine::gl {

// --- lit meshes: one directional light with an optional shadow map, up to
// four point / spot lights, ambient, emission and fog -------------------------
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 5) in mat4 iModel;
layout(location = 9) in mat3 iNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec4 uTexST;
uniform int uUVSpace;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;
invariant gl_Position;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vec2 uv = aUV;
    if (uUVSpace != 0) {
        // Box projection in metres: the two axes across the face's main axis.
        vec3 p = uUVSpace == 1 ? world.xyz
                               : aPosition * vec3(length(iModel[0].xyz), length(iModel[1].xyz), length(iModel[2].xyz));
        vec3 n = abs(uUVSpace == 1 ? iNormalMatrix * aNormal : aNormal);
        uv = n.x >= n.y && n.x >= n.z ? vec2(p.z, p.y) : (n.y >= n.z ? vec2(p.x, p.z) : vec2(p.x, p.y));
    }
    vUV = uv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    // Looked up a little off the surface along its normal, so a surface
    // never shadows itself (at grazing light the offset matters most).
    float nl = length(vNormal);
    vec3 offset = nl > 0.0 ? vNormal / nl * uShadowNormalOffset : vec3(0.0);
    vShadowPos = uShadowMatrix * vec4(world.xyz + offset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Compiled once per set of features a draw uses (LitFeatures), each set as a
// macro: a feature left out costs the rasteriser nothing, where a uniform
// switch would still run both sides for every pixel.
//   HAS_TEXTURE  the main texture is sampled (else it reads as white)
//   ALPHA_TEST   texels whose alpha is below uCutoff are discarded
//   LIT          lighting (else the colour is drawn as it is)
//   MAIN_LIGHT   the main light's terms (0: it adds nothing to this draw)
//   SHADOWS      the main light's shadow map is looked up; SOFT_SHADOWS: 4 taps
//   IN_SHADOW    the draw lies wholly in the main light's shadow
//   POINT_COUNT  the number of further lights; the first DIRECTIONAL_COUNT
//                of them are directional
//   FOG_MODE     0 none, 1 linear, 2 exponential, 3 exponential squared
const char* const kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform float uCutoff;
uniform vec3 uEmission;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform float uShadowBias;
// Further lights: xyz position and range (range 0: a directional light),
// colour x intensity, and direction with the spot cone's cosine (-2: no cone).
uniform vec4 uPointPos[8];
uniform vec4 uPointColor[8];
uniform vec4 uSpotDir[8];
uniform vec3 uFogColor;
uniform vec3 uFogParams;
out vec4 oColor;

#if SHADOWS
float ShadowAt(vec3 p) {
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - uShadowBias;
#if !SOFT_SHADOWS
    return texture(uShadowMap, vec3(p.xy, z));
#else
    float o = uShadowTexel;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o, -o), z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, -o), z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-o, o), z));
    s += texture(uShadowMap, vec3(p.xy + vec2(o, o), z));
    return s * 0.25;
#endif
}
#endif

// The highlight's falloff, max(c, 0) to the 32nd power: five products,
// where pow() costs a logarithm and an exponential per pixel.
float Shine(float c) {
    float s = max(c, 0.0);
    s *= s;
    s *= s;
    s *= s;
    s *= s;
    return s * s;
}

void main() {
    vec4 base = uColor * vColor;
#if HAS_TEXTURE
    base *= texture(uMainTex, vUV);
#endif
#if ALPHA_TEST
    if (base.a < uCutoff) discard;
#endif
    vec3 rgb = base.rgb;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
#if MAIN_LIGHT
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float shadow = 1.0;
#if SHADOWS
    if (ndl > 0.0) shadow = mix(1.0, ShadowAt(vShadowPos.xyz / vShadowPos.w), uShadowStrength);
#elif IN_SHADOW
    shadow = 1.0 - uShadowStrength;
#endif
    float shine = ndl > 0.0 ? Shine(dot(n, normalize(l + v))) * 0.15 : 0.0;
    vec3 diffuse = uAmbient + uLightColor * ndl * shadow;
    vec3 specular = uLightColor * shine * shadow;
#else
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
#endif
    // Directional further lights come first: no distance, range or cone.
    for (int i = 0; i < DIRECTIONAL_COUNT; ++i) {
        vec3 pl = -uSpotDir[i].xyz;
        float pndl = max(dot(n, pl), 0.0);
        diffuse += uPointColor[i].rgb * pndl;
        if (pndl > 0.0) specular += uPointColor[i].rgb * Shine(dot(n, normalize(pl + v))) * 0.15;
    }
    for (int i = DIRECTIONAL_COUNT; i < POINT_COUNT; ++i) {
        vec3 d = uPointPos[i].xyz - vWorldPos;
        float dist = length(d);
        vec3 pl = d / max(dist, 1e-4);
        float r = clamp(1.0 - (dist * dist) / (uPointPos[i].w * uPointPos[i].w), 0.0, 1.0);
        float att = r * r;
        if (uSpotDir[i].w > -1.5) {
            float c = dot(-pl, uSpotDir[i].xyz);
            att *= smoothstep(uSpotDir[i].w, mix(uSpotDir[i].w, 1.0, 0.2), c);
        }
        float pndl = max(dot(n, pl), 0.0);
        diffuse += uPointColor[i].rgb * pndl * att;
        if (pndl > 0.0) specular += uPointColor[i].rgb * Shine(dot(n, normalize(pl + v))) * 0.15 * att;
    }
    rgb = base.rgb * diffuse + specular;
#endif
    rgb += uEmission;
#if FOG_MODE != 0
    float dist = length(uCameraPos - vWorldPos);
#if FOG_MODE == 1
    float f = (uFogParams.z - dist) / max(uFogParams.z - uFogParams.y, 1e-4);
#elif FOG_MODE == 2
    float f = exp(-uFogParams.x * dist);
#else
    float e = uFogParams.x * dist;
    float f = exp(-e * e);
#endif
    rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
#endif
    oColor = vec4(rgb, base.a);
}
)";

std::string LitFragmentSource(const LitFeatures& f) {
    std::string s = "#version 330 core\n";
    auto define = [&](const char* name, int value) {
        s += "#define ";
        s += name;
        s += ' ';
        s += std::to_string(value);
        s += '\n';
    };
    define("HAS_TEXTURE", f.texture ? 1 : 0);
    define("ALPHA_TEST", f.alphaTest ? 1 : 0);
    define("LIT", f.lit ? 1 : 0);
    const bool sun = f.lit && f.mainLight;
    const bool dark = sun && f.inShadow;
    define("MAIN_LIGHT", sun ? 1 : 0);
    define("IN_SHADOW", dark ? 1 : 0);
    define("SHADOWS", sun && !dark && f.shadows ? 1 : 0);
    define("SOFT_SHADOWS", sun && !dark && f.shadows && f.softShadows ? 1 : 0);
    const int points = f.lit ? std::clamp(f.pointCount, 0, 8) : 0;
    define("POINT_COUNT", points);
    define("DIRECTIONAL_COUNT", std::clamp(f.directionalCount, 0, points));
    define("FOG_MODE", std::clamp(f.fogMode, 0, 3));
    s += kLitFragment;
    return s;
}


// --- depth only (shadow map and the translucent items' depth pre-pass) ---------
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 5) in mat4 iModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

const char* const kShadowCoverVertex = R"(#version 330 core
uniform mat4 uBoxToClip;
uniform float uDepthShift;
uniform vec3 uLightDir;
uniform int uShade;
// uQuadMode 1: instead of the box, the quad uQuad (map coordinates and
// depth, 0..1) as two triangles; uBoxToClip then takes the map to clip.
uniform int uQuadMode;
uniform vec3 uQuad[4];
// Two triangles per face, faces in the order -x +x -y +y -z +z.
const int kCorner[36] = int[36](0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3, 0, 4, 5, 0, 5, 1,
                                2, 3, 7, 2, 7, 6, 0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5);
const int kQuadCorner[6] = int[6](0, 1, 2, 0, 2, 3);
void main() {
    if (uQuadMode != 0) {
        if (gl_VertexID >= 6) {
            gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
            return;
        }
        gl_Position = uBoxToClip * vec4(uQuad[kQuadCorner[gl_VertexID]], 1.0);
        gl_Position.z += uDepthShift * gl_Position.w;
        return;
    }
    int c = kCorner[gl_VertexID];
    int face = gl_VertexID / 6;
    vec3 n = vec3(0.0);
    n[face / 2] = (face & 1) != 0 ? 1.0 : -1.0;
    // The faces turned to the light hold the box's nearest depth at each
    // texel, those turned away its farthest: only the ones the query needs
    // are drawn (a face along the light covers no texel either way).
    float toward = -dot(n, uLightDir);
    if (uShade == 0 ? toward < 0.0 : toward > 0.0) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    vec3 p = vec3((c & 1) != 0 ? 1.0 : -1.0, (c & 2) != 0 ? 1.0 : -1.0, (c & 4) != 0 ? 1.0 : -1.0);
    gl_Position = uBoxToClip * vec4(p, 1.0);
    gl_Position.z += uDepthShift * gl_Position.w;
}
)";

// Passes (is counted) where the map's texel under the fragment is at least
// as deep as the fragment (uShade 0: light may get through) or less deep
// (uShade 1: it may shade); texels outside the map pass neither. For a
// face's quad (uQuadMode 1) the fragment stands for the lookups whose
// points fall in its texel, which read the texels up to REACH away: the
// deepest of them (light) or the least deep (shade) is compared.
const char* const kShadowCoverFragment = R"(
uniform sampler2D uShadowDepth;
uniform ivec2 uTexelOrigin;
uniform int uMapSize;
uniform int uShade;
uniform int uQuadMode;
void main() {
    ivec2 t = ivec2(gl_FragCoord.xy) + uTexelOrigin;
    if (t.x < 0 || t.y < 0 || t.x >= uMapSize || t.y >= uMapSize) discard;
    float z = clamp(gl_FragCoord.z, 0.0, 1.0);
    if (uQuadMode == 0) {
        float stored = texelFetch(uShadowDepth, t, 0).r;
        if ((uShade == 0) != (z <= stored)) discard;
        return;
    }
    float least = 1.0, greatest = 0.0;
    for (int y = -REACH; y <= REACH; ++y)
        for (int x = -REACH; x <= REACH; ++x) {
            // Lookups read the map's edge for texels beyond it.
            float d = texelFetch(uShadowDepth, clamp(t + ivec2(x, y), ivec2(0), ivec2(uMapSize - 1)), 0).r;
            least = min(least, d);
            greatest = max(greatest, d);
        }
    if (uShade == 0 ? !(z <= greatest) : !(z > least)) discard;
}
)";

std::string ShadowCoverFragmentSource() {
    return "#version 330 core\n#define REACH " + std::to_string(kShadowLookupReach) + "\n" + kShadowCoverFragment;
}

// --- outline hull: the mesh pushed out along its smoothed normals by a fixed
// number of pixels, drawn where the object itself is not ----------------------
const char* const kOutlineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec3 aSmoothNormal;
layout(location = 5) in mat4 iModel;
layout(location = 9) in mat3 iNormalMatrix;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
invariant gl_Position;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec4 clip = uViewProj * world;
    if (uWidth > 0.0 && clip.w > 1e-5) {
        vec4 clipN = uViewProj * vec4(normalize(iNormalMatrix * aSmoothNormal), 0.0);
        vec2 dir = (clipN.xy - clip.xy / clip.w * clipN.w) * uViewport;
        float len = length(dir);
        if (len > 1e-6) clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
    }
    gl_Position = clip;
}
)";

const char* const kOutlineFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 oColor;
void main() { oColor = uColor; }
)";

// --- post passes: the viewport's picture through a fragment program ----------
const char* const kPostVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// "Custom/Vintage": the picture blended toward yellow, cyan and magenta by
// their levels, for a faded print look.
const char* const kVintageFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uSource;
uniform vec4 uYellow;
uniform vec4 uCyan;
uniform vec4 uMagenta;
uniform float uYellowLevel;
uniform float uCyanLevel;
uniform float uMagentaLevel;
out vec4 oColor;
void main() {
    vec3 c = texture(uSource, vUV).rgb;
    c = mix(c, c * uYellow.rgb + uYellow.rgb * 0.1, uYellowLevel);
    c = mix(c, c * uCyan.rgb + uCyan.rgb * 0.1, uCyanLevel);
    c = mix(c, c * uMagenta.rgb + uMagenta.rgb * 0.1, uMagentaLevel);
    oColor = vec4(c, 1.0);
}
)";

// --- sky: a full-screen triangle at the far plane ---------------------------------
const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Built twice: PANORAMA 1 reads the sky from a panorama texture, 0 draws the
// three-colour gradient.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform vec4 uTint;
uniform sampler2D uPanorama;
uniform float uRotation;
out vec4 oColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 rgb;
#if PANORAMA
    float lon = atan(dir.x, dir.z) + uRotation;
    float lat = asin(clamp(dir.y, -1.0, 1.0));
    vec2 uv = vec2(fract(lon / 6.28318531 + 0.5), lat / 3.14159265 + 0.5);
    rgb = texture(uPanorama, uv).rgb * uTint.rgb;
#else
    float y = dir.y;
    rgb = y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(y, 0.6)) : mix(uHorizonColor, uGroundColor, pow(-y, 0.4));
    rgb *= uTint.rgb;
#endif
    oColor = vec4(rgb, 1.0);
}
)";

// --- UI: batch-space triangles with a clip rectangle -------------------------------
// aPosition: screen pixels for the overlay, the world for world-space
// canvases; aBatch: the point in its batch's space, where clip rects are.
const char* const kUIVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aBatch;
layout(location = 4) in float aSource;
uniform mat4 uTransform;
out vec2 vPos;
out vec2 vUV;
out vec4 vColor;
flat out float vSource;
void main() {
    vPos = aBatch;
    vUV = aUV;
    vColor = aColor;
    vSource = aSource;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

const char* const kUIFragment = R"(#version 330 core
in vec2 vPos;
in vec2 vUV;
in vec4 vColor;
// What the colour is multiplied by: 0 the picture, 1 the glyph atlas, 2
// nothing (white, exactly what a white texel gives).
flat in float vSource;
uniform sampler2D uTexture;
uniform sampler2D uGlyphs;
uniform bool uClip;
uniform vec4 uClipRect;
out vec4 oColor;
void main() {
    if (uClip && (vPos.x < uClipRect.x || vPos.y < uClipRect.y || vPos.x >= uClipRect.z || vPos.y >= uClipRect.w))
        discard;
    // Both textures are read, so the choice needs no branch and one draw
    // can hold every kind.
    vec4 picture = texture(uTexture, vUV);
    vec4 glyph = texture(uGlyphs, vUV);
    vec4 c = vColor * (vSource > 1.5 ? vec4(1.0) : vSource > 0.5 ? glyph : picture);
    if (c.a <= 0.0) discard;
    oColor = c;
}
)";

// --- unlit coloured geometry: lines and particles -----------------------------------
const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kUnlitFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform bool uRound;
out vec4 oColor;
void main() {
    vec4 c = vColor;
    if (uRound) {
        float r = length(vUV * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.6, 1.0, r);
    }
    if (c.a <= 0.0) discard;
    oColor = c;
}
)";

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

// A program was built since the compiler was last released.
bool compilerUsed = false;

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
    compilerUsed = true;
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program);
    return 0;
}

bool ReleaseCompilerIfUsed() {
    if (!compilerUsed) return false;
    compilerUsed = false;
    glReleaseShaderCompiler();
    return true;
}

}  // namespace engine::gl
