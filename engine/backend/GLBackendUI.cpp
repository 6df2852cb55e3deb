/*
 * Turns the UI system's draw list into one shared set of vertices and indices and draws it on two
 * paths. BuildUI has to run first: it packs glyphs, uploads the atlas and fills the geometry and
 * batch ranges that the other methods look up by command index. World-space batches are chosen and
 * merged for a view by PlanWorldUI and drawn by DrawWorldUI; the other batches go through
 * DrawOverlayUI and DrawUIRange onto the frame. Both paths end in DrawUIPieces, called between
 * BindUIState and UnbindUIState because the GL state they change is shared with the mesh passes.
 */
#include "engine/backend/GLBackendImpl.h"

namespace engine {

// --- UI -----------------------------------------------------------------------------

void GLRenderBackend::Impl::BuildUI() {
    // Cleared before the early return, so without a UI system the draw methods find no batches and
    // repeat nothing from an earlier build.
    uiGeometry.Clear();
    uiBatches.clear();
    UISystem* system = UISystem::Get();
    if (!system) return;
    const UIDrawList& list = system->drawList();
    const FontSet* f = fonts.valid() ? &fonts : nullptr;
    // Packing a glyph may reset the atlas; then everything is built again
    // (a second reset in one frame cannot happen below the largest size).
    for (int attempt = 0; attempt < 3; ++attempt) {
        uiGeometry.Clear();
        uiBatches.clear();
        // If the generation has changed once the batches are appended, glyphs packed earlier in
        // this pass have lost their places and their texture coordinates no longer fit.
        const uint64_t generation = atlas.generation();
        for (const UICanvasBatch& batch : list.batches) {
            UIBatchRange r;
            // Ranges are kept as a first command and a count. If the first batch appends 3
            // commands and the second 2, they become (0, 3) and (3, 2).
            r.firstCommand = uiGeometry.commands.size();
            AppendUIBatch(batch, f, &atlas, uiGeometry);
            r.commandCount = uiGeometry.commands.size() - r.firstCommand;
            r.world = batch.renderMode == RenderMode::WorldSpace;
            r.canvasToWorld = batch.canvasToWorld;
            const Canvas* canvas = batch.canvas.Get();
            r.layer = canvas ? canvas->gameObject().layer() : 0;
            r.screenSize = list.screenSize;
            uiBatches.push_back(r);
        }
        if (atlas.generation() == generation) break;
    }
    if (atlas.dirty()) {
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        // The atlas has one byte per pixel, so a row need not be a multiple of four bytes long;
        // the usual alignment of 4 would then skew the rows.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const int size = atlas.size();
        if (size != atlasTextureSize) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
            atlasTextureSize = size;
        } else {
            // The texture already has the right size, so only the changed rows are sent. With
            // dirtyTop 10 and dirtyBottom 14, that is 4 rows read from byte 10 * size on.
            const int top = atlas.dirtyTop(), rows = atlas.dirtyBottom() - atlas.dirtyTop();
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, size, rows, GL_RED, GL_UNSIGNED_BYTE,
                            atlas.pixels().data() + static_cast<size_t>(top) * static_cast<size_t>(size));
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        atlas.ClearDirty();
    }
    if (uiGeometry.indices.empty()) return;
    // Vertices as drawn (world-space batches taken into the world, so the
    // canvases of a view can share draws), and each command's box.
    uiVertices.resize(uiGeometry.vertices.size());
    CommandBounds(uiGeometry, uiCommandBounds);
    // Marks the vertices already taken into the world. Indices share vertices, so this saves
    // repeated work, and it tells the next loop which positions it must leave alone.
    std::vector<uint8_t> world(uiGeometry.vertices.size(), 0);
    for (const UIBatchRange& r : uiBatches) {
        for (size_t ci = r.firstCommand; ci < r.firstCommand + r.commandCount; ++ci) {
            if (!r.world) break;
            const UIDrawCommand& c = uiGeometry.commands[ci];
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
                const uint32_t vi = uiGeometry.indices[i];
                const UIGpuVertex& v = uiGeometry.vertices[vi];
                if (!world[vi]) {
                    world[vi] = 1;
                    const Vector3 p = MultiplyPoint(r.canvasToWorld, Vector3(v.x, v.y, 0.0f));
                    UIDrawVertex& out = uiVertices[vi];
                    out.position[0] = p.x;
                    out.position[1] = p.y;
                    out.position[2] = p.z;
                }
            }
        }
    }
    for (size_t i = 0; i < uiGeometry.vertices.size(); ++i) {
        const UIGpuVertex& v = uiGeometry.vertices[i];
        UIDrawVertex& out = uiVertices[i];
        if (!world[i]) {
            out.position[0] = v.x;
            out.position[1] = v.y;
            out.position[2] = 0.0f;
        }
        // The position before canvasToWorld is kept as well, so a world-space vertex still carries
        // its place in its own canvas.
        out.batch[0] = v.x;
        out.batch[1] = v.y;
        out.uv[0] = v.u;
        out.uv[1] = v.v;
        out.color[0] = v.r;
        out.color[1] = v.g;
        out.color[2] = v.b;
        out.color[3] = v.a;
    }
    for (const UIDrawCommand& c : uiGeometry.commands) {
        // Glyphs win over a texture, and a command with neither reads white. Having the source in
        // the vertex lets commands of different kinds share a draw.
        const uint8_t source = c.glyphs ? kUIReadsGlyphs : c.texture ? kUIReadsPicture : kUIReadsWhite;
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i)
            uiVertices[uiGeometry.indices[i]].source = source;
    }
    // The element buffer binding belongs to the vertex array, so uiVao must be bound before the
    // indices are uploaded below.
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UIDrawVertex)), uiVertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiGeometry.indices.size() * sizeof(uint32_t)),
                 uiGeometry.indices.data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

// Leaves the depth test as the caller set it: world-space UI is tested against the scene, while
// the overlay turns the test off itself. Depth is not written in either case.
void GLRenderBackend::Impl::BindUIState(const Matrix4x4& transform) {
    glUseProgram(uiProgram);
    glUniformMatrix4fv(ui.transform, 1, GL_FALSE, glm::value_ptr(transform));
    glBindSampler(0, uiSampler);
    // Zero matches no real texture name, so the first run binds its picture whatever another pass
    // left on the unit.
    uiBoundPicture = 0;
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5
    // = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

// Puts back what the mesh passes count on: depth writes, culling, no blending and the mesh sampler
// on unit 0.
void GLRenderBackend::Impl::UnbindUIState() {
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindSampler(0, meshSampler);
}

// Joins uiPieces into runs and issues one draw for each. The pieces' index ranges must refer to
// the element buffer of the given vertex array; picture and clip are command indices into
// uiGeometry.
void GLRenderBackend::Impl::DrawUIPieces(GLuint vao) {
    JoinUIDraws(uiGeometry, uiPieces, uiRuns);
    glBindVertexArray(vao);
    for (const UIDrawRun& run : uiRuns) {
        // A run that reads no picture (glyphs and plain white only) keeps
        // whatever is bound (a picture drawn before, or white; never the
        // target being drawn).
        GLuint picture = run.picture != UIDrawRun::kNoPicture ? TextureFor(uiGeometry.commands[run.picture].texture)
                                                              : (uiBoundPicture ? uiBoundPicture : whiteTexture);
        if (picture != uiBoundPicture) {
            glBindTexture(GL_TEXTURE_2D, picture);
            uiBoundPicture = picture;
        }
        const UIDrawCommand& c = uiGeometry.commands[run.clip];
        glUniform1i(ui.clip, c.clipped ? 1 : 0);
        if (c.clipped) glUniform4f(ui.clipRect, c.clip.xMin(), c.clip.yMin(), c.clip.xMax(), c.clip.yMax());
        DrawPlain(static_cast<GLsizei>(run.indexCount), run.firstIndex);
        ++stats.uiDrawCalls;
    }
}

// Draws one batch straight from the index buffer BuildUI uploaded, so each piece keeps its
// command's own index range.
void GLRenderBackend::Impl::DrawUIRange(const UIBatchRange& range, const Matrix4x4& transform) {
    if (range.commandCount == 0) return;
    BindUIState(transform);
    uiPieces.clear();
    for (size_t i = range.firstCommand; i < range.firstCommand + range.commandCount; ++i) {
        const UIDrawCommand& c = uiGeometry.commands[i];
        uiPieces.push_back(UIDrawPiece{i, c.firstIndex, c.indexCount});
    }
    DrawUIPieces(uiVao);
    UnbindUIState();
}

void GLRenderBackend::Impl::PlanWorldUI(const CameraView& view, const Matrix4x4& viewProj,
                                        std::vector<UIWorldDraw>& out) {
    uiWorldCommands.clear();
    for (const UIBatchRange& r : uiBatches) {
        if (!r.world || r.commandCount == 0) continue;
        // The layer picks a bit of the camera's mask: layer 5 with mask 0x20 gives (0x20 >> 5) & 1
        // = 1 and is drawn. The range check comes first because shifting 32 bits by a negative
        // count or by 32 and more is undefined.
        if (r.layer < 0 || r.layer > 31 || ((static_cast<uint32_t>(view.cullingMask) >> r.layer) & 1u) == 0) continue;
        const Matrix4x4 toClip = viewProj * r.canvasToWorld;
        for (size_t ci = r.firstCommand; ci < r.firstCommand + r.commandCount; ++ci)
            uiWorldCommands.push_back(UIWorldCommand{ci, toClip});
    }
    MergeWorldCommands(uiGeometry, uiCommandBounds, uiWorldCommands, out);
}

// Copies the indices of the planned commands one after another, so commands that lie apart in
// uiGeometry can go in one draw. The vertices are not copied; the indices still point at those
// BuildUI uploaded.
void GLRenderBackend::Impl::DrawWorldUI(const std::vector<UIWorldDraw>& draws, const Matrix4x4& viewProj) {
    if (draws.empty()) return;
    uiWorldIndices.clear();
    uiWorldRanges.clear();
    for (const UIWorldDraw& w : draws) {
        // Two draws of 6 and 12 indices get the ranges (0, 6) and (6, 12).
        const auto first = static_cast<uint32_t>(uiWorldIndices.size());
        for (size_t ci : w.commands) {
            const UIDrawCommand& c = uiGeometry.commands[ci];
            uiWorldIndices.insert(uiWorldIndices.end(), uiGeometry.indices.begin() + c.firstIndex,
                                  uiGeometry.indices.begin() + c.firstIndex + c.indexCount);
        }
        uiWorldRanges.emplace_back(first, static_cast<uint32_t>(uiWorldIndices.size()) - first);
    }
    // Bound before the upload so the reordered indices go to this array's element buffer and the
    // one of uiVao stays as built.
    glBindVertexArray(uiWorldVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiWorldIndices.size() * sizeof(uint32_t)),
                 uiWorldIndices.data(), GL_STREAM_DRAW);
    // The view's matrix is enough here, since BuildUI has already applied canvasToWorld to these
    // vertices.
    BindUIState(viewProj);
    uiPieces.clear();
    for (size_t i = 0; i < draws.size(); ++i)
        uiPieces.push_back(UIDrawPiece{draws[i].state, uiWorldRanges[i].first, uiWorldRanges[i].second});
    DrawUIPieces(uiWorldVao);
    UnbindUIState();
}

void GLRenderBackend::Impl::DrawOverlayUI() {
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, frameW, frameH);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    for (const UIBatchRange& r : uiBatches) {
        if (r.world || r.commandCount == 0) continue;
        // Maps the canvas size onto the whole frame, with the origin at the bottom left. On a 960
        // pixel wide frame and a 1920 wide canvas, x = 960 lands on pixel 480. A size of zero
        // falls back to the frame's, which avoids an empty projection.
        const float w = r.screenSize.x > 0.0f ? r.screenSize.x : static_cast<float>(frameW);
        const float h = r.screenSize.y > 0.0f ? r.screenSize.y : static_cast<float>(frameH);
        DrawUIRange(r, glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f));
    }
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine
