/*
 * Keeps GPU copies of meshes, pictures and render textures in step with the engine's own objects.
 * Lookups find a cache entry by the object's address, check through a weak pointer that the same
 * object still owns it, and upload when its version (for render textures, its size) differs from
 * the one recorded. DrawScene runs UploadFrameTextures once the UI is built and before anything is
 * drawn, so picture uploads come ahead of the draws. Entries do not keep their assets alive:
 * CollectGarbage, run from BeginFrame every 300 frames, deletes the GL objects of those that are
 * gone. The GL context must be current throughout.
 */
#include "engine/backend/GLBackendImpl.h"

namespace engine {

// --- assets ------------------------------------------------------------------------

GpuMesh* GLRenderBackend::Impl::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    GpuMesh& gpu = meshes[mesh.get()];
    if (!SameOwner(gpu.source, mesh)) {
        // A new mesh (perhaps at the address of one that is gone).
        gpu.source = mesh;
        // 0 stands for "nothing uploaded", so a mesh's own version has to be above 0 to be
        // uploaded. The entry's GL objects stay and are filled again for the new owner.
        gpu.version = 0;
    }
    if (gpu.version != mesh->version()) UploadMesh(gpu, *mesh);
    gpu.lastUsed = frameNumber;
    // The pointer stays good while other meshes are added (unordered_map does not move its
    // elements), until CollectGarbage erases the entry.
    return gpu.subMeshes.empty() ? nullptr : &gpu;
}

void GLRenderBackend::Impl::UploadMesh(GpuMesh& gpu, const Mesh& mesh) {
    // Recorded before the early return below, so an empty mesh is not tried again until its
    // version changes; its empty subMeshes make MeshFor return null.
    gpu.version = mesh.version();
    gpu.upload = ++uploadSerial;
    gpu.subMeshes.clear();
    const auto& pos = mesh.vertices();
    const auto& tris = mesh.triangles();
    if (pos.empty() || tris.empty()) return;
    const size_t n = pos.size();

    std::vector<Vector3> normals = mesh.normals();
    if (normals.size() != n) {
        // No normals given: smooth ones from the faces.
        normals.assign(n, Vector3(0.0f));
        // Leftover indices that make no whole triangle are ignored: with 7 indices, i takes 0 and
        // 3 only.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            const auto a = static_cast<size_t>(tris[i]), b = static_cast<size_t>(tris[i + 1]),
                       c = static_cast<size_t>(tris[i + 2]);
            // Left unnormalised on purpose of the sum: the cross product's length is twice the
            // triangle's area, so larger faces weigh more. Legs of 2 and 3 at a right angle give
            // length 6.
            const Vector3 f = Cross(pos[b] - pos[a], pos[c] - pos[a]);
            normals[a] += f;
            normals[b] += f;
            normals[c] += f;
        }
        // A vertex in no face, or whose faces cancel out, has a zero sum that cannot be
        // normalised; it points up instead.
        for (Vector3& v : normals) v = SqrMagnitude(v) > 0.0f ? glm::normalize(v) : Vector3(0, 1, 0);
    }
    // Outline normals: the normals of all vertices at one position averaged,
    // so a hull around hard edges stays closed.
    struct Key {
        uint32_t x, y, z;
        bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return (k.x * 73856093u) ^ (k.y * 19349663u) ^ (k.z * 83492791u); }
    };
    // Keys are the floats' exact bits, so only identical positions share a sum; points a rounding
    // step apart stay separate, and so do 0.0 and -0.0.
    auto keyOf = [](const Vector3& p) {
        Key k;
        std::memcpy(&k.x, &p.x, 4);
        std::memcpy(&k.y, &p.y, 4);
        std::memcpy(&k.z, &p.z, 4);
        return k;
    };
    std::unordered_map<Key, Vector3, KeyHash> sums;
    sums.reserve(n);
    for (size_t i = 0; i < n; ++i) sums[keyOf(pos[i])] += normals[i];

    const auto& uv = mesh.uv();
    const auto& colors = mesh.colors();
    std::vector<MeshVertex> vertices(n);
    for (size_t i = 0; i < n; ++i) {
        MeshVertex& v = vertices[i];
        v.position[0] = pos[i].x;
        v.position[1] = pos[i].y;
        v.position[2] = pos[i].z;
        v.normal[0] = normals[i].x;
        v.normal[1] = normals[i].y;
        v.normal[2] = normals[i].z;
        // Optional columns count only with exactly one value per vertex; otherwise UVs are 0 and
        // colours white.
        v.uv[0] = uv.size() == n ? uv[i].x : 0.0f;
        v.uv[1] = uv.size() == n ? uv[i].y : 0.0f;
        ColorBytes(colors.size() == n ? colors[i] : Color::white, v.color);
        Vector3 s = sums[keyOf(pos[i])];
        // At a cube's corner (1,0,0), (0,1,0) and (0,0,1) add up to (1,1,1), so all three vertices
        // get about 0.577 on each axis. Opposite normals, as on a two-sided sheet, cancel to
        // nearly nothing, and each vertex then keeps its own.
        s = SqrMagnitude(s) > 1e-12f ? glm::normalize(s) : normals[i];
        v.smoothNormal[0] = s.x;
        v.smoothNormal[1] = s.y;
        v.smoothNormal[2] = s.z;
    }
    std::vector<uint32_t> indices(tris.begin(), tris.end());

    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        // glVertexAttribPointer records the array buffer bound at the time, so the vertex buffer
        // must be bound before this is called. `offset` is a byte offset into that buffer, passed
        // as a pointer.
        auto attr = [](GLuint slot, GLint count, GLenum type, GLboolean norm, size_t offset) {
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, count, type, norm, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
        };
        attr(gl::kAttrPosition, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, position));
        attr(gl::kAttrNormal, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, normal));
        attr(gl::kAttrUV, 2, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, uv));
        attr(gl::kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(MeshVertex, color));
        attr(gl::kAttrSmoothNormal, 3, GL_FLOAT, GL_FALSE, offsetof(MeshVertex, smoothNormal));
        // Instance columns; their buffer offsets are set by BindMesh.
        for (GLuint c = 0; c < 7; ++c) {
            // Seven slots are the four columns of InstanceData's model and the three of its normal
            // matrix. Divisor 1 moves them on once per instance, not per vertex.
            glEnableVertexAttribArray(gl::kAttrInstanceModel + c);
            glVertexAttribDivisor(gl::kAttrInstanceModel + c, 1);
        }
        // An offset no instance can have, marking that the instance columns point nowhere yet.
        gpu.instanceOffset = static_cast<size_t>(-1);
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer is bound again here.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding does not replace the one this vertex array
    // holds.
    glBindVertexArray(0);
    for (int s = 0; s < mesh.subMeshCount(); ++s) gpu.subMeshes.push_back(mesh.GetSubMesh(s));
}

GLuint GLRenderBackend::Impl::TextureFor(const std::shared_ptr<Texture>& texture) {
    // White is the answer wherever there is no picture to sample, so callers need no null check.
    // An upload or a target resize changes what is bound on the active texture unit, so bind the
    // result after this call.
    if (!texture) return whiteTexture;
    if (auto rt = std::dynamic_pointer_cast<RenderTexture>(texture)) {
        if (rt.get() == currentTarget) return whiteTexture;  // never sample the target being drawn
        GpuTarget* t = TargetFor(rt);
        return t ? t->color : whiteTexture;
    }
    auto tex2d = std::dynamic_pointer_cast<Texture2D>(texture);
    if (!tex2d) return whiteTexture;
    GpuTexture& gpu = textures[texture.get()];
    if (!SameOwner(gpu.source, texture)) {
        gpu.source = texture;
        // Width and height are kept: they describe the storage `id` still has, which a new picture
        // of the same size can reuse.
        gpu.version = 0;
    }
    if (gpu.version != texture->version()) {
        if (!gpu.id) glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        const auto& px = tex2d->GetPixels32();
        const int w = tex2d->width(), h = tex2d->height();
        if (px.size() == static_cast<size_t>(w) * static_cast<size_t>(h)) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            if (copyImage) {
                UploadWithMipLevels(gpu.id, w, h, w == gpu.width && h == gpu.height, px.data());
            } else {
                // A new entry has size 0x0, so its first upload takes the glTexImage2D branch and
                // allocates storage.
                if (w == gpu.width && h == gpu.height)
                    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                else
                    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
                glGenerateMipmap(GL_TEXTURE_2D);
            }
            gpu.width = w;
            gpu.height = h;
            // A picture that its file can give again needs no second copy in memory.
            if (tex2d->pixelsReloadable()) {
                // The flag makes DrawScene call ReturnFreeMemory at the end of the frame.
                tex2d->ReleasePixels();
                pixelsReleased = true;
            }
        }
        // Read after the release above, and recorded even if the pixel count did not match, so
        // that picture waits for its next version.
        gpu.version = texture->version();
    }
    return gpu.id ? gpu.id : whiteTexture;
}

void GLRenderBackend::Impl::UploadFrameTextures(const RenderFrame& frame) {
    // Mip levels are made on the GPU; made in the middle of a frame, their
    // copy waits for all the drawing queued before it (10-20 ms a picture
    // under llvmpipe), made here it waits for nothing.
    auto upload = [&](const std::shared_ptr<Texture>& texture) {
        // Render textures are left out: their pixels come from drawing, not from memory.
        if (texture && std::dynamic_pointer_cast<Texture2D>(texture)) TextureFor(texture);
    };
    // Plans are stored by camera index. PlanWorldUI and the loops below read the UI geometry, so
    // BuildUI must have run first.
    uiWorldPlans.resize(frame.cameras.size());
    for (size_t vi = 0; vi < frame.cameras.size(); ++vi) {
        const CameraView& view = frame.cameras[vi];
        const Matrix4x4 viewProj = view.projection * view.worldToCamera;
        const ViewFrustum frustum(viewProj);
        const Material* last = nullptr;
        for (const DrawItem& item : view.items) {
            // `last` skips runs of one material and is set only for a visible item, so an item out
            // of view does not hide a later visible one that shares its material.
            if (!item.material || item.material.get() == last || !frustum.Visible(item.worldBounds)) continue;
            last = item.material.get();
            upload(last->mainTexture());
        }
        // The world-space canvases this view will draw (those out of view
        // stay unloaded, as when they are drawn).
        PlanWorldUI(view, viewProj, uiWorldPlans[vi]);
        for (const UIWorldDraw& w : uiWorldPlans[vi])
            for (size_t ci : w.commands)
                if (!uiGeometry.commands[ci].glyphs) upload(uiGeometry.commands[ci].texture);
        if (view.clearFlags == CameraClearFlags::Skybox && frame.skybox) upload(frame.skybox->mainTexture());
    }
    for (const UIBatchRange& r : uiBatches)
        if (!r.world)
            for (size_t ci = r.firstCommand; ci < r.firstCommand + r.commandCount; ++ci)
                if (!uiGeometry.commands[ci].glyphs && uiGeometry.commands[ci].indexCount > 0)
                    upload(uiGeometry.commands[ci].texture);
}

void GLRenderBackend::Impl::UploadWithMipLevels(GLuint id, int w, int h, bool sameSize, const Color32* pixels) {
    // The levels are made by the driver in a scratch texture and copied into
    // the one draws sample, which the driver's mip-map pass never draws into:
    // under llvmpipe a texture that pass drew into stays marked as being
    // written, and every later frame that samples it waits for all drawing
    // queued before it (the newest picture of the shop cost ~8 ms a frame).
    // The copies hold the same texels the driver made.
    GLuint scratch = 0;
    glGenTextures(1, &scratch);
    glBindTexture(GL_TEXTURE_2D, scratch);
    // Needs only the scratch texture bound; `id` gets its storage and texels further down.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    // The glTexImage2D calls below act on the bound texture; this also leaves `id` bound on
    // return.
    glBindTexture(GL_TEXTURE_2D, id);
    // Every level first: a copy needs both textures complete.
    auto eachLevel = [&](auto&& f) {
        // Halves each side, never below 1, down to 1x1: 8x2 gives 8x2, 4x1, 2x1 and 1x1, the same
        // chain glGenerateMipmap fills.
        for (int level = 0, lw = w, lh = h;; ++level) {
            f(level, lw, lh);
            if (lw == 1 && lh == 1) break;
            lw = std::max(1, lw / 2);
            lh = std::max(1, lh / 2);
        }
    };
    // At the same size the levels from the previous upload already fit and are only overwritten.
    if (!sameSize)
        eachLevel([](int level, int lw, int lh) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, lw, lh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        });
    eachLevel([&](int level, int lw, int lh) {
        glCopyImageSubData(scratch, GL_TEXTURE_2D, level, 0, 0, 0, id, GL_TEXTURE_2D, level, 0, 0, 0, lw, lh, 1);
    });
    glDeleteTextures(1, &scratch);
}

GpuTarget* GLRenderBackend::Impl::TargetFor(const std::shared_ptr<RenderTexture>& rt) {
    GpuTarget& t = targets[rt.get()];
    if (!SameOwner(t.source, rt)) {
        t.source = rt;
        // Size 0x0 makes the check below fail, so the storage is defined anew for the new owner.
        t.width = t.height = 0;
    }
    const int w = rt->width(), h = rt->height();
    if (t.fbo && w == t.width && h == t.height) return &t;
    if (!t.fbo) {
        glGenFramebuffers(1, &t.fbo);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists; without this limit the texture would be incomplete under a sampler that
    // uses mip levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    // TextureFor can lead here while a view is being drawn, so the framebuffer bound by the caller
    // is put back afterwards.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::Errorf("GL: render texture target {}x{} is incomplete", w, h);
        return nullptr;
    }
    // The size is recorded only for a complete target.
    t.width = w;
    t.height = h;
    return &t;
}

void GLRenderBackend::Impl::CollectGarbage() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        // The map's key may be a dangling address by now and is never dereferenced; the weak
        // pointer alone tells. Names still 0, as for a mesh that was always empty, are ignored by
        // the glDelete calls.
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            // erase returns the next entry, so the iterator advances by hand only where nothing
            // was erased.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = targets.begin(); it != targets.end();) {
        if (it->second.source.expired()) {
            // The framebuffer goes together with the colour texture and depth buffer attached to
            // it, all owned by this entry alone.
            glDeleteFramebuffers(1, &it->second.fbo);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
