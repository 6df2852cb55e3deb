#include "engine/backend/GLBackendImpl.h"

#include "engine/render/PrimitiveMesh.h"

namespace engine {

namespace {

// A 24-bit depth step in steps of the 16-bit shadow map.
constexpr float kShadowDepthStepsPer24BitStep = 65535.0f / 16777215.0f;

}  // namespace

// --- lights and shadows -------------------------------------------------------------

void GLRenderBackend::Impl::SetupLights(const RenderFrame& frame) {
    const LightItem* main = nullptr;
    float best = -1.0f;
    for (const LightItem& l : frame.lights) {
        if (l.type != LightType::Directional) continue;
        const float strength = l.intensity * l.color.maxColorComponent();
        if (strength > best) {
            best = strength;
            main = &l;
        }
    }
    hasMainLight = main != nullptr;
    if (main) {
        const float len = Magnitude(main->direction);
        lightDir = len > 0.0f ? main->direction / len : Vector3(0, -1, 0);
        lightColor = Vector3(main->color.r, main->color.g, main->color.b) * main->intensity;
    } else {
        lightDir = Vector3(0, -1, 0);
        lightColor = Vector3(0.0f);
    }
    extraLights.clear();
    for (const LightItem& l : frame.lights) {
        if (&l == main) continue;
        const bool directional = l.type == LightType::Directional;
        if (!directional && l.range <= 0.0f) continue;
        ExtraLight e;
        e.position = Vector4(l.position, directional ? 0.0f : l.range);
        e.color = Vector4(l.color.r * l.intensity, l.color.g * l.intensity, l.color.b * l.intensity, 0);
        const float dl = Magnitude(l.direction);
        const Vector3 d = dl > 0.0f ? l.direction / dl : Vector3(0, 0, 1);
        e.direction = Vector4(d, l.type == LightType::Spot ? std::cos(l.spotAngle * 0.5f * Deg2Rad) : -2.0f);
        e.strength = l.intensity * l.color.maxColorComponent();
        if (e.strength > 0.0f) extraLights.push_back(e);
    }
    ambient = Vector3(frame.ambientLight.r, frame.ambientLight.g, frame.ambientLight.b) * frame.ambientIntensity;
    fogMode = 0;
    if (frame.fog.enabled) {
        fogMode = frame.fog.mode == FogMode::Linear ? 1 : frame.fog.mode == FogMode::Exponential ? 2 : 3;
        fogColor = Vector3(frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
        fogParams = Vector3(frame.fog.density, frame.fog.startDistance, frame.fog.endDistance);
    }

    shadowActive = false;
    shadowSoft = false;
    if (main && main->shadows != LightShadows::None && QualitySettings::shadows() != ShadowQuality::Disable &&
        QualitySettings::shadowDistance() > 0.0f && !frame.shadowCasters.empty()) {
        shadowActive = true;
        shadowSoft = main->shadows == LightShadows::Soft && QualitySettings::shadows() == ShadowQuality::All;
        shadowStrength = main->shadowStrength;
    }
}

void GLRenderBackend::Impl::ShadowPass(const RenderFrame& frame) {
    if (!shadowActive) return;
    // The view the shadows are fitted to: the main camera's when it draws
    // to the screen, else the first camera that does.
    const CameraView* ref = nullptr;
    for (const CameraView& v : frame.cameras) {
        if (v.targetTexture) continue;
        if (!ref) ref = &v;
        if (const Camera* c = v.camera.Get(); c && c->gameObject().CompareTag("MainCamera")) {
            ref = &v;
            break;
        }
    }
    if (!ref && !frame.cameras.empty()) ref = &frame.cameras.front();
    if (!ref) {
        shadowActive = false;
        return;
    }
    const float distance = QualitySettings::shadowDistance();
    const Camera* cam = ref->camera.Get();
    float nearPlane = cam ? std::max(cam->nearClipPlane(), 0.01f) : 0.3f;
    float farPlane = std::max(nearPlane + 0.1f, std::min(distance, cam ? cam->farClipPlane() : distance));
    // The slice of the view frustum the shadows cover, as a bounding sphere.
    Matrix4x4 proj;
    if (ref->orthographic && cam) {
        const float s = cam->orthographicSize(), a = cam->aspect();
        proj = glm::orthoLH_NO(-s * a, s * a, -s, s, nearPlane, farPlane);
    } else {
        const float fov = cam ? cam->fieldOfView() : 60.0f;
        const float aspect = cam ? cam->aspect() : 16.0f / 9.0f;
        proj = glm::perspectiveLH_NO(fov * Deg2Rad, aspect, nearPlane, farPlane);
    }
    const Matrix4x4 inv = Inverse(proj * ref->worldToCamera);
    Vector3 corners[8];
    Vector3 center(0.0f);
    for (int i = 0; i < 8; ++i) {
        const Vector4 p = inv * Vector4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        corners[i] = Vector3(p) / p.w;
        center += corners[i];
    }
    center /= 8.0f;
    float radius = 0.0f;
    for (const Vector3& c : corners) radius = std::max(radius, Distance(c, center));
    // When everything that casts or shows shadows fits in a smaller sphere,
    // cover that instead: sharper, and the same map while the camera moves.
    bool any = false;
    Bounds scene;
    auto include = [&](const DrawItem& item) {
        if (!any)
            scene = item.worldBounds;
        else
            scene.Encapsulate(item.worldBounds);
        any = true;
    };
    for (const DrawItem& item : frame.shadowCasters) include(item);
    for (const DrawItem& item : ref->items) include(item);
    if (any && Magnitude(scene.extents) < radius) {
        center = scene.center;
        radius = std::max(Magnitude(scene.extents), 0.5f);
    }
    radius = std::ceil(radius * 16.0f) / 16.0f;  // steady size while the camera turns

    const int size = ShadowMapSize(QualitySettings::shadowResolution());
    const bool sameMap = shadowFbo && size == shadowSize;
    EnsureShadowMap(size);
    const Vector3 up = std::abs(lightDir.y) > 0.99f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Matrix4x4 lightView = glm::lookAtLH(Vector3(0.0f), lightDir, up);
    // Snap the centre to whole shadow texels so edges do not crawl.
    const float texel = 2.0f * radius / static_cast<float>(size);
    Vector3 lc = MultiplyPoint(lightView, center);
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const float margin = 60.0f;  // casters this far towards the light still cast into the slice
    const Matrix4x4 lightProj = glm::orthoLH_NO(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                                                lc.z - radius - margin, lc.z + radius);
    const Matrix4x4 lightViewProj = lightProj * lightView;
    // Depth runs over 2 r + margin metres: 2 cm of constant bias, and the
    // surface looked up one and a half texels along its normal.
    shadowBias = 0.02f / (2.0f * radius + margin);
    shadowNormalOffset = 1.5f * texel;
    const Matrix4x4 bias = glm::translate(Matrix4x4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4x4(1.0f), Vector3(0.5f));
    shadowMatrix = bias * lightViewProj;
    lightViewProjection = lightViewProj;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);  // thin and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The constant part pushes casters back by two 24-bit depth steps; the
    // map stores 16 bits, whose step is 256 times larger.
    glPolygonOffset(1.1f, 2.0f * kShadowDepthStepsPer24BitStep);
    glUseProgram(depthProgram);
    glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
    const ViewFrustum frustum(lightViewProj);
    visible.clear();
    opaqueOrder.clear();
    for (const DrawItem& item : frame.shadowCasters) {
        if (!item.material || !frustum.Visible(item.worldBounds)) continue;
        // See-through things (transparent queues, ghosts) cast no shadow.
        if (item.material->renderQueue() > Material::kLastOpaqueQueue || item.material->color().a < 1.0f) continue;
        Visible v;
        if (!MakeVisible(item, v)) continue;
        opaqueOrder.push_back(visible.size());
        visible.push_back(v);
    }
    // Nothing changed since the last frame (light, fit, casters and their
    // poses and meshes): the map already holds this picture.
    shadowSignature.clear();
    auto add = [&](const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        shadowSignature.insert(shadowSignature.end(), p, p + bytes);
    };
    add(glm::value_ptr(lightViewProj), sizeof(Matrix4x4));
    for (size_t idx : opaqueOrder) {
        const Visible& v = visible[idx];
        add(&v.gpu->upload, sizeof(v.gpu->upload));
        add(&v.indexStart, sizeof(v.indexStart));
        add(glm::value_ptr(v.item->localToWorld), sizeof(Matrix4x4));
    }
    if (sameMap && shadowSignature == lastShadowSignature) {
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        stats.shadowMap = true;
        return;
    }
    // Which cells of the map this drawing changes: those under casters that
    // came, went or moved (all of them for a new light, fit or size).
    const bool sameView = sameMap && lastShadowSignature.size() >= sizeof(Matrix4x4) &&
                          std::memcmp(lastShadowSignature.data(), shadowSignature.data(), sizeof(Matrix4x4)) == 0;
    lastShadowSignature.swap(shadowSignature);
    ++shadowDrawing;
    casterMarks.clear();
    for (size_t idx : opaqueOrder) {
        const Visible& v = visible[idx];
        CasterMark m;
        uint64_t h = 1469598103934665603ull;
        auto mix = [&h](const void* data, size_t bytes) {
            const auto* p = static_cast<const uint8_t*>(data);
            for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
        };
        mix(&v.gpu->upload, sizeof(v.gpu->upload));
        mix(&v.indexStart, sizeof(v.indexStart));
        mix(glm::value_ptr(v.item->localToWorld), sizeof(Matrix4x4));
        m.what = h;
        const ShadowFootprint f = ShadowFootprintOf(v.item->worldBounds, shadowMatrix, 0.0f, 0.0f, size);
        m.u0 = f.u0;
        m.v0 = f.v0;
        m.u1 = f.u1;
        m.v1 = f.v1;
        if (!f.measured) m.u0 = m.v0 = 0.0f, m.u1 = m.v1 = 1.0f;
        casterMarks.push_back(m);
    }
    std::sort(casterMarks.begin(), casterMarks.end());
    const int cells = (size + kCoverTarget - 1) / kCoverTarget;
    if (!sameView || cells != shadowCells) {
        shadowCovers.clear();
        shadowCells = cells;
        shadowCellStamps.assign(static_cast<size_t>(cells) * static_cast<size_t>(cells), shadowDrawing);
    } else {
        auto markCells = [&](const CasterMark& m) {
            const float k = static_cast<float>(size) / static_cast<float>(kCoverTarget);
            // One texel more on each side for the rasteriser's rounding, and
            // the reach a face's query pixel reads around its own texel.
            const float pad = static_cast<float>(1 + kShadowLookupReach) / static_cast<float>(kCoverTarget);
            const int x0 = std::clamp(static_cast<int>(std::floor(m.u0 * k - pad)), 0, cells - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor(m.v0 * k - pad)), 0, cells - 1);
            const int x1 = std::clamp(static_cast<int>(std::floor(m.u1 * k + pad)), 0, cells - 1);
            const int y1 = std::clamp(static_cast<int>(std::floor(m.v1 * k + pad)), 0, cells - 1);
            if (!(m.u1 >= 0.0f && m.v1 >= 0.0f && m.u0 <= 1.0f && m.v0 <= 1.0f)) return;
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) shadowCellStamps[static_cast<size_t>(y * cells + x)] = shadowDrawing;
        };
        // Marks in one list and not the other: casters that came, went or moved.
        size_t i = 0, j = 0;
        while (i < casterMarks.size() || j < lastCasterMarks.size()) {
            if (j == lastCasterMarks.size() ||
                (i < casterMarks.size() && casterMarks[i].what < lastCasterMarks[j].what))
                markCells(casterMarks[i++]);
            else if (i == casterMarks.size() || lastCasterMarks[j].what < casterMarks[i].what)
                markCells(lastCasterMarks[j++]);
            else
                ++i, ++j;
        }
    }
    lastCasterMarks.swap(casterMarks);
    glClear(GL_DEPTH_BUFFER_BIT);
    GroupIntoBatches(opaqueOrder, false);
    UploadInstances();
    for (const Batch& b : batches) {
        DrawDepth(visible[b.first], b.instance, b.count);
        ++stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    stats.shadowMap = true;
}

void GLRenderBackend::Impl::FindShadowCovers(GLuint viewFbo, const PixelRect& vp, const Matrix4x4& viewProj,
                                             const Vector3& eye, bool perspective) {
    // Footprints not seen since the map was drawn, each with the items it
    // decides; two queries per footprint, all read after all are drawn.
    struct Pending {
        ShadowFootprint footprint;
        CoverKey key;
        bool lightQuery = false, shadeQuery = false;
        // A cover found before, looked at again only in the cells changed
        // since (empty: a new footprint, every cell).
        ShadowCover before = ShadowCover::Lookup;
        std::vector<int> cells;
        ShadowCover found = ShadowCover::Lookup;
    };
    std::vector<Pending> pending;
    std::unordered_map<CoverKey, size_t, CoverKeyHash> pendingOf;
    // Each item waiting for queries: the covers its footprints already have
    // (combined) and the footprints still to be queried.
    struct Waiting {
        size_t item = 0;
        bool known = false;  // `cover` holds the combined covers found so far
        ShadowCover cover = ShadowCover::Lookup;
        std::vector<size_t> parts;
    };
    std::vector<Waiting> waiting;
    auto combine = [](bool& known, ShadowCover& into, ShadowCover c) {
        if (!known)
            into = c;
        else if (into != c)
            into = ShadowCover::Lookup;
        known = true;
    };
    if (shadowCovers.size() > 8192) shadowCovers.clear();
    const std::shared_ptr<Mesh> cube = PrimitiveMesh::Cube();
    ShadowFootprint footprints[6];
    for (size_t i = 0; i < visible.size(); ++i) {
        Visible& v = visible[i];
        v.cover = ShadowCover::Lookup;
        if (!v.material.lit || !v.item->receiveShadows) continue;
        if (ScreenArea(v.item->worldBounds, viewProj, vp.width, vp.height) < kCoverMinPixels) continue;
        // A box seen from an eye: only the faces turned to it draw pixels,
        // each with lookups in front of its own part of the map; a face
        // turned from the light takes no lookup (the light adds nothing to
        // it under any cover).
        int count = 0;
        bool box = false;
        if (perspective && v.item->mesh == cube && !v.material.translucent) {
            box = true;
            for (int face = 0; face < 6; ++face) {
                const int axis = face / 2, sign = face % 2 ? 1 : -1;
                if (!BoxFaceTurnedTo(v.item->localToWorld, axis, sign, eye)) continue;
                if (Dot(BoxFaceNormal(v.item->localToWorld, axis, sign), lightDir) > 1e-3f) continue;
                footprints[count++] = ShadowFaceFootprintOf(v.item->localToWorld, axis, sign, shadowMatrix,
                                                            shadowNormalOffset, shadowBias, shadowSize);
            }
        } else {
            footprints[count++] =
                ShadowFootprintOf(v.item->worldBounds, shadowMatrix, shadowNormalOffset, shadowBias, shadowSize);
        }
        Waiting w;
        w.item = i;
        bool unmeasured = false;
        for (int n = 0; n < count; ++n) {
            const ShadowFootprint& f = footprints[n];
            if (!f.measured) {
                unmeasured = true;
                break;
            }
            CoverKey key{};
            key.insideMap = f.insideMap;
            if (f.face) {
                for (int c = 0; c < 4; ++c)
                    for (int k = 0; k < 3; ++k) key.values[c * 3 + k] = f.quad[c][k];
                key.values[12] = f.lightShift;
                key.values[13] = 1.0f;
            } else {
                const float values[6] = {f.u0, f.v0, f.u1, f.v1, f.nearDepth, f.farDepth};
                std::memcpy(key.values, values, sizeof(values));
            }
            auto cached = shadowCovers.find(key);
            std::vector<int> changed;
            if (cached != shadowCovers.end()) {
                // Looked up anyway, or no cell under it changed since: holds.
                const CoverEntry& e = cached->second;
                if (e.cover != ShadowCover::Lookup) {
                    const float k = static_cast<float>(shadowSize) / static_cast<float>(kCoverTarget);
                    const int x0 = std::clamp(static_cast<int>(std::floor(f.u0 * k)) - 1, 0, shadowCells - 1);
                    const int y0 = std::clamp(static_cast<int>(std::floor(f.v0 * k)) - 1, 0, shadowCells - 1);
                    const int x1 = std::clamp(static_cast<int>(std::floor(f.u1 * k)) + 1, 0, shadowCells - 1);
                    const int y1 = std::clamp(static_cast<int>(std::floor(f.v1 * k)) + 1, 0, shadowCells - 1);
                    for (int y = y0; y <= y1; ++y)
                        for (int x = x0; x <= x1; ++x)
                            if (shadowCellStamps[static_cast<size_t>(y * shadowCells + x)] > e.checked)
                                changed.push_back(y * shadowCells + x);
                }
                if (changed.empty()) {
                    combine(w.known, w.cover, e.cover);
                    continue;
                }
            }
            auto [it, added] = pendingOf.emplace(key, pending.size());
            if (added) {
                pending.emplace_back();
                pending.back().footprint = f;
                pending.back().key = key;
                if (cached != shadowCovers.end()) {
                    pending.back().before = cached->second.cover;
                    pending.back().cells = std::move(changed);
                }
            }
            w.parts.push_back(it->second);
        }
        // A footprint that proves nothing leaves the item to the lookups; a
        // box whose every face in view is turned from the light is drawn
        // without them.
        if (unmeasured) continue;
        if (count == 0) {
            if (box) v.cover = ShadowCover::Dark;
            continue;
        }
        if (w.parts.empty()) {
            v.cover = w.cover;
            continue;
        }
        waiting.push_back(std::move(w));
    }
    if (pending.empty()) return;
    const size_t needed = pending.size() * 2;
    if (shadowCoverQueries.size() < needed) {
        const size_t had = shadowCoverQueries.size();
        shadowCoverQueries.resize(needed);
        glGenQueries(static_cast<GLsizei>(needed - had), shadowCoverQueries.data() + had);
    }
    if (!shadowCoverFbo) {
        glGenFramebuffers(1, &shadowCoverFbo);
        glGenRenderbuffers(1, &shadowCoverColor);
        glBindRenderbuffer(GL_RENDERBUFFER, shadowCoverColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_R8, kCoverTarget, kCoverTarget);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowCoverFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, shadowCoverColor);
        glGenSamplers(1, &shadowReadSampler);
        glSamplerParameteri(shadowReadSampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(shadowReadSampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(shadowReadSampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowCoverFbo);
    glViewport(0, 0, kCoverTarget, kCoverTarget);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Depth clamped, not clipped: a box part beyond the map's depth range
    // still counts, as the nearest or farthest depth the map can hold.
    glEnable(GL_DEPTH_CLAMP);
    glUseProgram(shadowCoverProgram);
    glUniform1i(shadowCoverMapSize, shadowSize);
    glUniform3fv(shadowCoverLightDir, 1, glm::value_ptr(lightDir));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glBindSampler(2, shadowReadSampler);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao);
    const float size = static_cast<float>(shadowSize);
    auto query = [&](GLuint id, const Pending& q, bool shade) {
        const ShadowFootprint& f = q.footprint;
        glUniform1i(shadowCoverShade, shade ? 1 : 0);
        glUniform1f(shadowCoverShift, (shade ? f.shadeShift : f.lightShift) * 2.0f);  // window to clip depth
        // A box from its cube -1..1, a face's quad from map coordinates.
        const Matrix4x4 boxToMap =
            f.face ? glm::translate(Matrix4x4(1.0f), Vector3(-1.0f)) * glm::scale(Matrix4x4(1.0f), Vector3(2.0f))
                   : lightViewProjection * glm::translate(Matrix4x4(1.0f), f.box.center) *
                         glm::scale(Matrix4x4(1.0f), f.box.extents);
        glUniform1i(shadowCoverQuadMode, f.face ? 1 : 0);
        if (f.face) glUniform3fv(shadowCoverQuad, 4, glm::value_ptr(f.quad[0]));
        // The texels the box covers, a target's width at a time.
        const int x0 = std::max(0, static_cast<int>(std::floor(f.u0 * size)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(f.v0 * size)) - 1);
        const int x1 = std::min(shadowSize, static_cast<int>(std::ceil(f.u1 * size)) + 1);
        const int y1 = std::min(shadowSize, static_cast<int>(std::ceil(f.v1 * size)) + 1);
        glBeginQuery(GL_ANY_SAMPLES_PASSED, id);
        auto part = [&](int tx, int ty) {
            // Map clip space to the target's: texel tx lands on its pixel 0.
            const float k = size / static_cast<float>(kCoverTarget);
            Matrix4x4 toTarget(1.0f);
            toTarget[0][0] = k;
            toTarget[1][1] = k;
            toTarget[3][0] = (size - 2.0f * static_cast<float>(tx)) / static_cast<float>(kCoverTarget) - 1.0f;
            toTarget[3][1] = (size - 2.0f * static_cast<float>(ty)) / static_cast<float>(kCoverTarget) - 1.0f;
            const Matrix4x4 boxToClip = toTarget * boxToMap;
            glUniformMatrix4fv(shadowCoverBox, 1, GL_FALSE, glm::value_ptr(boxToClip));
            glUniform2i(shadowCoverOrigin, tx, ty);
            glDrawArrays(GL_TRIANGLES, 0, f.face ? 6 : 36);
        };
        if (q.cells.empty()) {
            for (int ty = y0 - y0 % kCoverTarget; ty < y1; ty += kCoverTarget)
                for (int tx = x0 - x0 % kCoverTarget; tx < x1; tx += kCoverTarget) part(tx, ty);
        } else {
            for (int c : q.cells) part((c % shadowCells) * kCoverTarget, (c / shadowCells) * kCoverTarget);
        }
        glEndQuery(GL_ANY_SAMPLES_PASSED);
    };
    auto result = [&](GLuint id) {
        GLuint any = 0;
        glGetQueryObjectuiv(id, GL_QUERY_RESULT, &any);
        return any != 0;
    };
    // First whether light may get through (inside the map: outside it every
    // lookup reads as lit; wholly nearer than the map holds, none is
    // shaded). Where it cannot, every texel shades, so the second query
    // (may anything shade) is only made where it can. A cover found before
    // is looked at again in its changed cells only: dark, whether light
    // now gets through there; lit, whether anything now shades.
    std::vector<uint8_t> mayLight(pending.size(), 1);
    for (size_t p = 0; p < pending.size(); ++p) {
        const ShadowFootprint& f = pending[p].footprint;
        const ShadowCover before = pending[p].cells.empty() ? ShadowCover::Lookup : pending[p].before;
        pending[p].lightQuery =
            before != ShadowCover::Lit && f.measured && f.insideMap && f.nearDepth + f.lightShift > 0.0f;
        if (pending[p].lightQuery) query(shadowCoverQueries[2 * p], pending[p], false);
    }
    for (size_t p = 0; p < pending.size(); ++p)
        if (pending[p].lightQuery) mayLight[p] = result(shadowCoverQueries[2 * p]) ? 1 : 0;
    for (size_t p = 0; p < pending.size(); ++p) {
        const ShadowFootprint& f = pending[p].footprint;
        const ShadowCover before = pending[p].cells.empty() ? ShadowCover::Lookup : pending[p].before;
        pending[p].shadeQuery =
            before != ShadowCover::Dark && f.measured && mayLight[p] && f.farDepth + f.shadeShift > 0.0f;
        if (pending[p].shadeQuery) query(shadowCoverQueries[2 * p + 1], pending[p], true);
    }
    for (size_t p = 0; p < pending.size(); ++p) {
        Pending& q = pending[p];
        // Not lit anywhere: shaded everywhere the box covers a texel (the
        // shade query would pass wherever the light query failed).
        bool mayShade = !mayLight[p];
        if (q.shadeQuery) mayShade = result(shadowCoverQueries[2 * p + 1]);
        ShadowCover cover = ShadowCoverOf(q.footprint, mayLight[p] != 0, mayShade);
        if (!q.cells.empty()) {
            // Unchanged cells keep what they showed; the changed ones must
            // show the same.
            if (q.before == ShadowCover::Dark) cover = mayLight[p] ? ShadowCover::Lookup : ShadowCover::Dark;
            if (q.before == ShadowCover::Lit) cover = mayShade ? ShadowCover::Lookup : ShadowCover::Lit;
        }
        shadowCovers[q.key] = CoverEntry{cover, shadowDrawing};
        pending[p].found = cover;
    }
    for (Waiting& w : waiting) {
        for (size_t part : w.parts) combine(w.known, w.cover, pending[part].found);
        visible[w.item].cover = w.cover;
    }
    glDisable(GL_DEPTH_CLAMP);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(2, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, viewFbo);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    glEnable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void GLRenderBackend::Impl::DrawCall(GLsizei indexCount, size_t firstIndex, int instanceCount) {
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)), instanceCount);
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(indexCount / 3) * instanceCount;
}

void GLRenderBackend::Impl::DrawPlain(GLsizei indexCount, size_t firstIndex) {
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += indexCount / 3;
}

bool GLRenderBackend::Impl::MakeVisible(const DrawItem& item, Visible& v) {
    GpuMesh* gpu = MeshFor(item.mesh);
    if (!gpu) return false;
    const int s = std::clamp(item.subMesh, 0, static_cast<int>(gpu->subMeshes.size()) - 1);
    const SubMeshDescriptor& sub = gpu->subMeshes[static_cast<size_t>(s)];
    if (sub.indexCount <= 0) return false;
    v.item = &item;
    v.gpu = gpu;
    v.indexStart = sub.indexStart;
    v.indexCount = sub.indexCount;
    v.mirrored = glm::determinant(glm::mat3(item.localToWorld)) < 0.0f;
    return true;
}

void GLRenderBackend::Impl::GroupIntoBatches(const std::vector<size_t>& order, bool byMaterial) {
    // Items that can share a draw (same mesh part; for colour passes also the
    // same material, shadow receiving and winding) form one group, placed
    // where its first member comes in `order`; members keep their order.
    struct Key {
        const void* gpu;
        int indexStart;
        const void* material;
        int flags;
        bool operator==(const Key& o) const {
            return gpu == o.gpu && indexStart == o.indexStart && material == o.material && flags == o.flags;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.gpu) ^ (std::hash<const void*>()(k.material) * 31u) ^
                   (static_cast<size_t>(k.indexStart) * 131u) ^ static_cast<size_t>(k.flags);
        }
    };
    std::unordered_map<Key, size_t, KeyHash> groupOf;
    std::vector<std::vector<size_t>> groups;
    groupOf.reserve(order.size());
    for (size_t idx : order) {
        const Visible& v = visible[idx];
        Key k{v.gpu, v.indexStart, nullptr, 0};
        if (byMaterial) {
            k.material = v.item->material.get();
            k.flags = (v.mirrored ? 1 : 0) | (v.item->receiveShadows ? 2 : 0);
        }
        auto [it, added] = groupOf.emplace(k, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(idx);
    }
    batches.clear();
    instances.clear();
    // A group whose members differ in shadow cover draws in one call per
    // run of members of one cover, one after the other where the group's
    // one call would be: every draw keeps its order.
    for (const auto& members : groups) {
        Batch b;
        for (size_t idx : members) {
            if (b.count > 0 && visible[idx].cover != visible[b.first].cover) {
                batches.push_back(b);
                b = Batch{};
            }
            if (b.count == 0) {
                b.first = idx;
                b.instance = instances.size();
                b.bounds = visible[idx].item->worldBounds;
            } else {
                b.bounds.Encapsulate(visible[idx].item->worldBounds);
            }
            ++b.count;
            instances.push_back(MakeInstance(visible[idx].item->localToWorld));
        }
        if (b.count > 0) batches.push_back(b);
    }
}

void GLRenderBackend::Impl::UploadInstances() {
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)), instances.data(),
                 GL_STREAM_DRAW);
}

void GLRenderBackend::Impl::BindMesh(GpuMesh& gpu, size_t firstInstance) {
    glBindVertexArray(gpu.vao);
    const size_t offset = firstInstance * sizeof(InstanceData);
    // The attribute pointers name the buffer object, so they stay right
    // across uploads into it; only a new offset needs new pointers.
    if (gpu.instanceOffset == offset) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(gl::kAttrInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(gl::kAttrInstanceNormal + c, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, normal) + c * 3 * sizeof(float)));
    gpu.instanceOffset = offset;
}

void GLRenderBackend::Impl::DrawDepth(const Visible& v, size_t firstInstance, int count) {
    BindMesh(*v.gpu, firstInstance);
    DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), count);
}

void GLRenderBackend::Impl::EnsureShadowMap(int size) {
    if (shadowFbo && size == shadowSize) return;
    if (!shadowFbo) glGenFramebuffers(1, &shadowFbo);
    if (!shadowTexture) glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    // 16 bits of depth: half the memory of a 24-bit map (which is kept in
    // 32 bits). The lookups give the same verdicts: the 2 cm the lookups
    // subtract spans several of its steps over the map's depth range, and
    // the casters are pushed back by as much as before (see the offset).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("GL: the shadow map target is incomplete");
    shadowSize = size;
}

}  // namespace engine
