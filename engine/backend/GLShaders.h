#pragma once
// GLSL 3.30 programs of the GL backend and a small compile / link helper.
// Internal to engine/backend (includes GL).
#include <string>

#include "engine/backend/GL.h"
#include "engine/backend/RenderRules.h"

namespace engine::gl {

// Vertex attribute slots shared by every mesh program.
enum Attribute : GLuint {
    kAttrPosition = 0,
    kAttrNormal = 1,
    kAttrUV = 2,
    kAttrColor = 3,
    kAttrSmoothNormal = 4,  // normals averaged over vertices sharing a position (outlines)
    // Per instance: the model matrix (four columns) and the normal matrix
    // (three columns).
    kAttrInstanceModel = 5,
    kAttrInstanceNormal = 9,
};

extern const char* const kLitVertex;
// The lit fragment program's body; LitFragmentSource puts the version and
// the feature macros before it.
extern const char* const kLitFragment;

// The lit fragment program with the features as macros.
std::string LitFragmentSource(const LitFeatures& features);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
// A box drawn over part of the shadow map (uBoxToClip: the cube -1..1 to the
// clip space of the small target the part is drawn into; uDepthShift: clip
// depth added), and a fragment stage comparing each fragment with the map's
// texel under it: the occlusion queries that tell a draw wholly lit or
// wholly in shadow.
extern const char* const kShadowCoverVertex;
// The fragment stage's body; ShadowCoverFragmentSource puts the version and
// the lookups' reach before it.
extern const char* const kShadowCoverFragment;
std::string ShadowCoverFragmentSource();
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kSkyVertex;
// The sky's fragment program body; the version and PANORAMA (0 or 1) go
// before it.
extern const char* const kSkyFragment;
extern const char* const kUIVertex;
extern const char* const kUIFragment;
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// Post passes: a full-screen triangle over the viewport, and the vintage tint.
extern const char* const kPostVertex;
extern const char* const kVintageFragment;

// Compiles and links; 0 with the compiler's log in error on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
// Lets the driver free what compiling needs and keeps between compiles (Mesa
// keeps its GLSL built-in function library, ~7 MiB, until told), if a
// program was built since the last call; true then. A later build makes it
// again (a few milliseconds). For after a batch of builds: the end of set-up,
// the end of a frame that built programs.
bool ReleaseCompilerIfUsed();

}  // namespace engine::gl
