/*
 * Draws one camera's view, from culling to reading the pixels back. RenderView sorts the visible
 * items into index lists, uploads their instances and then runs the passes in a fixed order:
 * opaque, outlines, sky, world-space UI, translucent, lines and particles, post passes.
 * SetViewUniforms only stores the view's values and raises viewSerial; UseLit sends them to a
 * program when it is first used in that view, and DrawLit adds the values of the single draw. The
 * passes share the lists of visible items and the GL state, so each depends on the state the one
 * before it leaves.
 */
#include "engine/backend/GLBackendImpl.h"

namespace engine {

// --- cameras --------------------------------------------------------------------------

void GLRenderBackend::Impl::SetViewUniforms(const Matrix4x4& viewProj, const Vector3& cameraPos) {
    // The lights that matter most around the camera: strength, falling off
    // with the distance in units of the light's range.
    std::vector<std::pair<float, size_t>> ranked;
    ranked.reserve(extraLights.size());
    for (size_t i = 0; i < extraLights.size(); ++i) {
        // A light with a positive position.w has that as its range; zero or less marks a
        // directional light, whose strength does not fall off. With strength 2 and range 10, a
        // light 10 units away scores 2 / (1 + 1) = 1.
        const ExtraLight& e = extraLights[i];
        float score = e.strength;
        if (e.position.w > 0.0f) {
            const float d = Distance(Vector3(e.position), cameraPos) / e.position.w;
            score /= 1.0f + d * d;
        }
        // The score is negated so that an ascending sort puts the strongest first; equal scores
        // keep the order of extraLights.
        ranked.emplace_back(-score, i);
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    pointCount = static_cast<int>(std::min<size_t>(ranked.size(), kMaxExtraLights));
    // Of those, the directional ones first: the program lights them without
    // a range or a cone.
    std::stable_partition(ranked.begin(), ranked.begin() + pointCount,
                          [&](const auto& r) { return extraLights[r.second].position.w <= 0.0f; });
    // After the partition the directional lights fill the slots from 0 up to this count. DrawLit
    // tells the two kinds apart by slot number alone.
    directionalCount = 0;
    for (int i = 0; i < pointCount; ++i) {
        const ExtraLight& e = extraLights[ranked[static_cast<size_t>(i)].second];
        if (e.position.w <= 0.0f) ++directionalCount;
        pointPos[i] = e.position;
        pointColor[i] = e.color;
        spotDir[i] = e.direction;
    }
    viewProjection = viewProj;
    viewPosition = cameraPos;
    // Makes the values held by every lit program out of date at once, without touching the
    // programs themselves.
    ++viewSerial;
    // The shadow map stays on unit 1 for the whole view. Unit 0 is made active again because the
    // texture binds of the later passes go to the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowActive ? shadowTexture : 0);
    glActiveTexture(GL_TEXTURE0);
    const int minLod = QualitySettings::textureQuality();
    // The sampler object keeps its parameters, so it is changed only when the setting does. A
    // minimum of 1 keeps level 0, the sharpest, from being read.
    if (minLod != meshSamplerMinLod) {
        glSamplerParameterf(meshSampler, GL_TEXTURE_MIN_LOD, static_cast<float>(minLod));
        meshSamplerMinLod = minLod;
    }
    glBindSampler(0, meshSampler);
}

// Makes the program for these features current and brings its view values up to date, building it
// on first use. Returns null if it could not be built, and the caller then skips the draw.
LitProgram* GLRenderBackend::Impl::UseLit(const LitFeatures& features) {
    const uint32_t key = features.Key();
    // The entry is made before the build, so a failed build stays recorded with no program. Later
    // calls return null without building or logging again.
    auto [it, added] = litPrograms.try_emplace(key);
    LitProgram& p = it->second;
    if (added) {
        std::string error;
        p.program = gl::BuildProgram(gl::kLitVertex, gl::LitFragmentSource(features).c_str(), error);
        if (!p.program) {
            Log::Errorf("GL lit program (features {:#x}): {}", key, error);
            return nullptr;
        }
        auto L = [&](const char* n) { return glGetUniformLocation(p.program, n); };
        // The names are matched to the members of Locations by position, so a new uniform has to
        // take the same place in both.
        p.loc = Locations{L("uViewProj"),       L("uShadowMatrix"), L("uTexST"),      L("uColor"),
                          L("uMainTex"),        L("uCutoff"),       L("uEmission"),   L("uCameraPos"),
                          L("uAmbient"),        L("uLightDir"),     L("uLightColor"), L("uShadowMap"),
                          L("uShadowStrength"), L("uShadowTexel"),  L("uShadowBias"), L("uShadowNormalOffset"),
                          L("uPointPos"),       L("uPointColor"),   L("uSpotDir"),    L("uFogColor"),
                          L("uFogParams"),      L("uUVSpace")};
        glUseProgram(p.program);
        // Sampler uniforms stay with the program, so the texture units are set once here.
        glUniform1i(p.loc.mainTex, 0);
        glUniform1i(p.loc.shadowMap, 1);
    }
    if (!p.program) return nullptr;
    glUseProgram(p.program);
    // The program already holds this view's values. It has been made current above, so the caller
    // can go on setting uniforms of its own.
    if (p.viewSerial == viewSerial) return &p;
    const Locations& lit = p.loc;
    glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(lit.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform3fv(lit.cameraPos, 1, glm::value_ptr(viewPosition));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(ambient));
    glUniform3fv(lit.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(lightColor));
    glUniform1f(lit.shadowStrength, shadowStrength);
    // The sampling step as a fraction of the map's width; without a map it is 0 instead of a
    // division by zero.
    glUniform1f(lit.shadowTexel, shadowSize > 0 ? kSoftShadowTapTexels / static_cast<float>(shadowSize) : 0.0f);
    glUniform1f(lit.shadowBias, shadowBias);
    glUniform1f(lit.shadowNormalOffset, shadowActive ? shadowNormalOffset : 0.0f);
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(fogColor));
    glUniform3fv(lit.fogParams, 1, glm::value_ptr(fogParams));
    p.viewSerial = viewSerial;
    return &p;
}

// Draws count instances, starting at firstInstance, with one material and one set of lights. The
// bounds have to enclose all of those instances, because a light that misses the bounds is left
// out for the whole draw.
void GLRenderBackend::Impl::DrawLit(const Visible& v, size_t firstInstance, int count, const Bounds& bounds) {
    const MaterialDraw& m = v.material;
    MainLightDraw light;
    light.present = hasMainLight;
    light.shadowMap = shadowActive && v.item->receiveShadows;
    light.softShadows = shadowSoft;
    light.shadowStrength = shadowStrength;
    light.cover = v.cover;
    // The view's further lights that can reach the draw, in the view's
    // order (directional ones first, and always). Their count goes up to 0,
    // 1, 2, 4 or 8 further lights of no colour (which add exactly nothing),
    // so the draws share few programs. An unlit draw counts them too: it is
    // drawn by the program of a lit draw in full shadow in its place, with
    // every light of no colour and a white ambient (AsShadedLit).
    uint32_t reaching = 0;
    int reachingCount = 0, directional = 0;
    for (int i = 0; i < pointCount; ++i) {
        // Bit i stands for slot i of the view's lights, so the mask is only meaningful until the
        // next SetViewUniforms.
        if (LightReaches(pointPos[i], bounds)) {
            reaching |= 1u << i;
            ++reachingCount;
            if (i < directionalCount) ++directional;
        }
    }
    int local = reachingCount - directional;
    // Only local lights are rounded up. One directional and three local lights give padded = 4 and
    // shown = 5, unless kMaxExtraLights is lower.
    const int padded = local == 0 ? 0 : local <= 1 ? 1 : local <= 2 ? 2 : local <= 4 ? 4 : 8;
    const int shown = std::min(directional + padded, kMaxExtraLights);
    // The mask takes the low 16 bits and the count the bits above. A lit draw reached by the local
    // lights in slots 0 and 2 has mask 5 and shown 2, which gives 0x20005.
    const uint32_t signature = reaching | static_cast<uint32_t>(shown) << 16 | (m.lit ? 0u : kLightsOfNoColour);
    // Without a texture the white one is bound (TextureFor), so the textured
    // program gives the same pixels.
    const LitFeatures features =
        ProgramFeatures(AsShadedLit(LitFeaturesOf(m, light, shown, fogMode, directional), shown, directional));
    LitProgram* program = UseLit(features);
    if (!program) return;
    const Locations& lit = program->loc;
    if (!m.lit) {
        // The next draw with the program sets the view's ambient light again.
        glUniform3f(lit.ambient, 1.0f, 1.0f, 1.0f);
        program->viewSerial = 0;
    }
    // The arrays are sent again only if the view or the set of lights has changed since this
    // program's last upload. The view has to be compared too, since the same slots hold other
    // lights in another view.
    if (features.pointCount > 0 && (program->lightsSerial != viewSerial || program->lights != signature)) {
        Vector4 pos[kMaxExtraLights], color[kMaxExtraLights], spot[kMaxExtraLights];
        int n = 0;
        // An unlit draw's lights are all of no colour, directional ones
        // with no direction: no term of theirs adds anything.
        for (int i = 0; i < pointCount && m.lit; ++i) {
            if (!(reaching & (1u << i))) continue;
            pos[n] = pointPos[i];
            color[n] = pointColor[i];
            spot[n] = spotDir[i];
            ++n;
        }
        // Fills the slots up to shown with black lights, so that no light of an earlier draw is
        // left in them.
        for (; n < shown; ++n) {
            pos[n] = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
            color[n] = Vector4(0.0f);
            spot[n] = Vector4(0.0f, 0.0f, m.lit ? 1.0f : 0.0f, -2.0f);
        }
        glUniform4fv(lit.pointPos, n, glm::value_ptr(pos[0]));
        glUniform4fv(lit.pointColor, n, glm::value_ptr(color[0]));
        glUniform4fv(lit.spotDir, n, glm::value_ptr(spot[0]));
        program->lights = signature;
        program->lightsSerial = viewSerial;
    }
    glUniform4f(lit.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform4fv(lit.texST, 1, glm::value_ptr(m.texST));
    glUniform1i(lit.uvSpace, m.uvSpace);
    // A negative offset moves the surface toward the camera in depth, so it wins over one in the
    // same plane. It is switched off after the draw, as it would shift later draws too.
    if (m.depthOffset > 0.0f) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-m.depthOffset, -m.depthOffset);
    }
    glUniform3fv(lit.emission, 1, glm::value_ptr(m.emission));
    glUniform1f(lit.cutoff, m.cutoff);
    glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture));
    // The texture's own mip-map bias, on the shared mesh sampler.
    const float bias = m.texture ? m.texture->mipMapBias() : 0.0f;
    // Mesh draws share this sampler, so the bias last set is remembered and changed only for a
    // texture that differs. A draw without a texture goes back to 0.
    if (bias != meshSamplerBias) {
        glSamplerParameterf(meshSampler, GL_TEXTURE_LOD_BIAS, bias);
        meshSamplerBias = bias;
    }
    BindMesh(*v.gpu, firstInstance);
    // Mirroring turns the winding of the triangles round, and culling would then remove the wrong
    // side. Clockwise is the front face for the other draws, so it is set again at once.
    if (v.mirrored) glFrontFace(GL_CCW);
    DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), count);
    if (v.mirrored) glFrontFace(GL_CW);
    if (m.depthOffset > 0.0f) glDisable(GL_POLYGON_OFFSET_FILL);
}

// Needs a skybox in the frame, which RenderView checks before the call. Colours the material does
// not have get the defaults below.
void GLRenderBackend::Impl::DrawSky(const RenderFrame& frame, const Matrix4x4& viewProj) {
    const Material& m = *frame.skybox;
    auto colorOr = [&](const char* name, const Color& fallback) {
        return m.HasProperty(name) ? m.GetColor(name) : fallback;
    };
    const Color skyC = colorOr("_SkyColor", Color(0.36f, 0.56f, 0.86f));
    const Color horizon = colorOr("_HorizonColor", Color(0.78f, 0.83f, 0.88f));
    const Color ground = colorOr("_GroundColor", Color(0.37f, 0.35f, 0.32f));
    const Color tint = colorOr("_Tint", Color::white);
    const std::shared_ptr<Texture> panorama = m.mainTexture();
    // Entry 0 holds the locations of the plain sky's program and entry 1 those of the panorama's,
    // so this choice must agree with the program picked in the next line.
    const SkyLocations& sky = this->sky[panorama ? 1 : 0];
    if (!UseOccasional(panorama ? Occasional::PanoramaSky : Occasional::Sky)) return;
    // The inverse leads from positions on the screen back into the world, which gives the sky a
    // direction for each pixel.
    const Matrix4x4 inv = Inverse(viewProj);
    glUniformMatrix4fv(sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform3f(sky.skyColor, skyC.r, skyC.g, skyC.b);
    glUniform3f(sky.horizonColor, horizon.r, horizon.g, horizon.b);
    glUniform3f(sky.groundColor, ground.r, ground.g, ground.b);
    glUniform4f(sky.tint, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(sky.rotation, m.GetFloat("_Rotation") * Deg2Rad);
    glBindSampler(0, meshSampler);
    glBindTexture(GL_TEXTURE_2D, TextureFor(panorama));
    // At the far plane, after the opaque items: only the pixels nothing
    // covers run the sky's program (the depth test passes where the cleared
    // depth is left).
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at the cleared depth, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // The three vertices have no attributes to read, but a core profile still needs a vertex array
    // bound to draw.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

void GLRenderBackend::Impl::RenderView(const RenderFrame& frame, size_t index) {
    const CameraView& view = frame.cameras[index];
    int targetW = frameW, targetH = frameH;
    currentTarget = nullptr;
    GpuTarget* target = nullptr;
    if (view.targetTexture) {
        target = TargetFor(view.targetTexture);
        // Without a usable target the view is dropped; going on would draw it over the frame.
        if (!target) return;
        currentTarget = view.targetTexture.get();
        targetW = target->width;
        targetH = target->height;
    }
    const GLuint fbo = target ? target->fbo : frameFbo;
    const PixelRect vp = ToPixelRect(view.pixelRect, targetW, targetH);
    // An empty rectangle has nothing to draw, and leaving here keeps it from the later steps that
    // use its size.
    if (vp.width <= 0 || vp.height <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return;
    }
    const Matrix4x4 viewProj = view.projection * view.worldToCamera;

    const ViewFrustum frustum(viewProj);
    visible.clear();
    opaqueOrder.clear();
    translucent.clear();
    outlined.clear();
    for (const DrawItem& item : view.items) {
        // Culling comes before the material is read, so items outside the view cost only the
        // bounds test.
        if (!item.material || !frustum.Visible(item.worldBounds)) continue;
        Visible v;
        if (!MakeVisible(item, v)) continue;
        v.material = ReadMaterialDraw(*item.material);
        // The lists hold indices, since pointers into visible would break when it grows. Inside
        // this loop the name hides the view's own index, which is used again further down for
        // uiWorldPlans.
        const size_t index = visible.size();
        if (v.material.outline > 0.0f) outlined.push_back(index);
        if (v.material.translucent) {
            // Squared distances sort the same way as real ones and need no root. Translucent items
            // are measured to their centre.
            v.distance = SqrMagnitude(item.worldBounds.center - view.position);
            translucent.push_back(index);
        } else {
            // Opaque items are measured to their nearest point. A floor 1 unit below the camera
            // with its centre 50 units off to the side counts as 1, not 2501, and so is drawn
            // early, where it can hide what lies behind it.
            v.distance = SqrMagnitude(item.worldBounds.ClosestPoint(view.position) - view.position);
            opaqueOrder.push_back(index);
        }
        visible.push_back(std::move(v));
    }
    // Before the view's target is cleared: the queries' results are waited
    // for, and the target's picture starts after them.
    if (shadowActive) FindShadowCovers(fbo, vp, viewProj, view.position, !view.orthographic);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // The viewport does not limit glClear but the scissor does, so this keeps the clear inside the
    // view's rectangle and saves the views beside it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    // Clears obey the write masks, so all of them are opened first; a mask left closed would keep
    // old values in the target.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xff);
    const Color bg = view.backgroundColor;
    // Every mode clears the stencil, because DrawOutlines counts its marks from 1 again in each
    // view. Skybox clears the colour as well, so the background shows if the frame has no sky.
    switch (view.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: glClear(GL_STENCIL_BUFFER_BIT); break;
    }

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Must come before the first DrawLit of the view, which takes the ranked lights and the new
    // viewSerial from here.
    SetViewUniforms(viewProj, view.position);

    // Opaque items nearest first within each queue, so that what is hidden
    // fails the depth test before it is shaded; items sharing a mesh and a
    // material then go in one draw. The picture is the same in any order
    // (but where two surfaces share one depth).
    std::stable_sort(opaqueOrder.begin(), opaqueOrder.end(), [&](size_t a, size_t b) {
        const int qa = visible[a].item->material->renderQueue(), qb = visible[b].item->material->renderQueue();
        if (qa != qb) return qa < qb;
        return visible[a].distance < visible[b].distance;
    });
    GroupIntoBatches(opaqueOrder, true);
    // Outlined and translucent items also get instances of their own.
    for (size_t idx : outlined) {
        // The instance's place in the array is noted before it is appended. DrawOutlines and
        // DrawTranslucent draw single items with it, apart from the batches.
        visible[idx].instance = instances.size();
        instances.push_back(MakeInstance(visible[idx].item->localToWorld));
    }
    for (size_t idx : translucent) {
        if (visible[idx].material.outline > 0.0f) continue;  // has one already
        visible[idx].instance = instances.size();
        instances.push_back(MakeInstance(visible[idx].item->localToWorld));
    }
    // Comes after the last instance is appended, since the passes below draw from the uploaded
    // copy.
    UploadInstances();
    // A software rasteriser starts on a frame's pixels only when its drawing
    // is flushed. Handing the opaque pass over every few batches lets its
    // threads fill the first ones while the main thread still submits the
    // rest (the same pixels; one more batch of the driver's work in flight).
    constexpr int kOpaqueBatchesPerFlush = 20;
    int sinceFlush = 0;
    for (const Batch& b : batches) {
        DrawLit(visible[b.first], b.instance, b.count, b.bounds);
        // With 45 batches the flushes come after the 20th and the 40th.
        if (++sinceFlush == kOpaqueBatchesPerFlush) {
            glFlush();
            sinceFlush = 0;
        }
    }
    DrawOutlines(viewProj, vp);
    if (view.clearFlags == CameraClearFlags::Skybox && frame.skybox) DrawSky(frame, viewProj);

    // Before the translucent items, which then blend over the UI behind them. The UI writes no
    // depth, so it does not hide what is drawn later.
    DrawWorldUI(uiWorldPlans[index], viewProj);

    DrawTranslucent(viewProj);
    DrawLinesAndParticles(view, viewProj);
    if (!view.postPasses.empty()) PostPasses(view, vp);

    glDisable(GL_SCISSOR_TEST);
    if (target) {
        // Pixels back into the texture for code that reads it.
        readBack.resize(static_cast<size_t>(target->width) * static_cast<size_t>(target->height));
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, target->width, target->height, GL_RGBA, GL_UNSIGNED_BYTE, readBack.data());
        view.targetTexture->SetPixels32(readBack);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    }
    currentTarget = nullptr;
}

// Draws each outlined item twice: first its shape as a mark in the stencil, then a widened copy
// wherever that mark is absent, which leaves a rim. Uses the single instances RenderView has
// uploaded.
void GLRenderBackend::Impl::DrawOutlines(const Matrix4x4& viewProj, const PixelRect& viewport) {
    if (outlined.empty() || !UseOccasional(Occasional::Outline)) return;
    glUniformMatrix4fv(outline.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform2f(outline.viewport, static_cast<float>(viewport.width), static_cast<float>(viewport.height));
    glEnable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    int ref = 0;
    for (size_t idx : outlined) {
        const Visible& v = visible[idx];
        // Each item has its own mark, so its rim may still cross another item. Eight bits hold 1
        // to 255 beside the cleared 0: the 256th item clears the stencil and starts at 1 again, or
        // it would share a mark with an earlier one.
        if (++ref > 255) {
            glStencilMask(0xff);
            glClear(GL_STENCIL_BUFFER_BIT);
            ref = 1;
        }
        const Material& mat = *v.item->material;
        // The width depends on the height of the viewport, so it is worked out anew for each view.
        const float width = OutlineWidthPixels(v.material.outline, viewport.height);
        const Color c = mat.HasProperty("_OutlineColor") ? mat.GetColor("_OutlineColor") : kDefaultOutlineColor;
        BindMesh(*v.gpu, v.instance);
        // 1. The object's whole silhouette into the stencil.
        glStencilMask(0xff);
        glStencilFunc(GL_ALWAYS, ref, 0xff);
        glStencilOp(GL_KEEP, GL_REPLACE, GL_REPLACE);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        // Without the depth test, parts hidden behind other things are marked too, so no rim
        // appears along the edge where something covers the item.
        glDisable(GL_DEPTH_TEST);
        glUniform1f(outline.width, 0.0f);
        DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), 1);
        // 2. The widened hull where the object is not, hidden by what is in front.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        glStencilFunc(GL_NOTEQUAL, ref, 0xff);
        // The second draw only reads the stencil; writing here would spoil the mark it is compared
        // with.
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glUniform1f(outline.width, width);
        glUniform4f(outline.color, c.r, c.g, c.b, 1.0f);
        DrawCall(v.indexCount, static_cast<size_t>(v.indexStart), 1);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_CULL_FACE);
}

// Blends the translucent items one by one over what is already drawn. They are not batched,
// because each needs its own depth pass just before its colour.
void GLRenderBackend::Impl::DrawTranslucent(const Matrix4x4& viewProj) {
    if (translucent.empty()) return;
    // Farthest first within each queue (the frame sorts only the
    // transparent queues; ghosts in opaque queues join here).
    std::stable_sort(translucent.begin(), translucent.end(), [&](size_t a, size_t b) {
        // Opaque queues are lifted to the first transparent one. If the last opaque queue is L,
        // items in L - 500 and L + 1 both count as L + 1, and distance alone decides between them.
        const int qa = std::max(visible[a].item->material->renderQueue(), Material::kLastOpaqueQueue + 1);
        const int qb = std::max(visible[b].item->material->renderQueue(), Material::kLastOpaqueQueue + 1);
        if (qa != qb) return qa < qb;
        return visible[a].distance > visible[b].distance;
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t idx : translucent) {
        const Visible& v = visible[idx];
        // Depth first, so only the nearest surface of the item blends in.
        glUseProgram(depthProgram);
        glUniformMatrix4fv(depth.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        DrawDepth(v, v.instance, 1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The colour pass meets the depth just written by the same surface, so it depends on a
        // depth test that lets equal values pass.
        glDepthMask(GL_FALSE);
        DrawLit(v, v.instance, 1, v.item->worldBounds);
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
}

// Builds lines and particles on the CPU into one vertex and one index array, lines first, then
// draws them in at most two calls with the same program.
void GLRenderBackend::Impl::DrawLinesAndParticles(const CameraView& view, const Matrix4x4& viewProj) {
    if (view.lines.empty() && view.particles.empty()) return;
    unlitVertices.clear();
    unlitIndices.clear();
    auto push = [&](const Vector3& p, float u, float v, const Color& c) {
        UnlitVertex vx;
        vx.position[0] = p.x;
        vx.position[1] = p.y;
        vx.position[2] = p.z;
        vx.uv[0] = u;
        vx.uv[1] = v;
        ColorBytes(c, vx.color);
        unlitVertices.push_back(vx);
    };
    auto quad = [&](uint32_t base) {
        // Splits four corners, given in order around the edge, into two triangles. A base of 4
        // gives 4, 5, 6 and 4, 6, 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) unlitIndices.push_back(base + i);
    };
    // Lines: ribbons turned toward the camera.
    for (const LineItem& line : view.lines) {
        const auto& pts = line.worldPositions;
        if (pts.size() < 2) continue;
        float total = 0.0f;
        // Width and colour follow the length along the line, not the number of points, so the
        // total is needed first. Segments of length 1 and 3 run from 0 to 0.25 and from 0.25 to 1.
        for (size_t i = 1; i < pts.size(); ++i) total += Distance(pts[i - 1], pts[i]);
        float along = 0.0f;
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector3 a = pts[i], b = pts[i + 1];
            const float seg = Distance(a, b);
            // Repeated points have no direction, and dividing by their length would give invalid
            // corners.
            if (seg <= 0.0f) continue;
            const float t0 = total > 0.0f ? along / total : 0.0f;
            along += seg;
            const float t1 = total > 0.0f ? along / total : 1.0f;
            const Vector3 dir = (b - a) / seg;
            // At right angles to both the segment and the way to the camera, so the ribbon shows
            // its broad side. Seen end on, the product vanishes and world up is used; if the
            // segment is vertical too, the x axis is.
            Vector3 side = Cross(dir, view.position - (a + b) * 0.5f);
            if (SqrMagnitude(side) < 1e-12f) side = Cross(dir, Vector3(0, 1, 0));
            if (SqrMagnitude(side) < 1e-12f) side = Vector3(1, 0, 0);
            side = glm::normalize(side);
            const float w0 = LerpUnclamped(line.startWidth, line.endWidth, t0) * 0.5f;
            const float w1 = LerpUnclamped(line.startWidth, line.endWidth, t1) * 0.5f;
            const Color c0 = LerpUnclamped(line.startColor, line.endColor, t0);
            const Color c1 = LerpUnclamped(line.startColor, line.endColor, t1);
            const auto base = static_cast<uint32_t>(unlitVertices.size());
            // Each segment has four corners of its own, so the texture runs from 0 to 1 over every
            // segment and not over the whole line.
            push(a - side * w0, 0, 0, c0);
            push(a + side * w0, 0, 1, c0);
            push(b + side * w1, 1, 1, c1);
            push(b - side * w1, 1, 0, c1);
            quad(base);
        }
    }
    // The indices before this count belong to lines and those after it to particles, which lets
    // both share one upload.
    const size_t lineIndexCount = unlitIndices.size();
    // Particles: billboards facing the camera.
    const Matrix4x4 camToWorld = Inverse(view.worldToCamera);
    // The first two columns of the camera's matrix are its right and up directions in the world.
    // Normalising them keeps any scale in that matrix out of the particles' size.
    const Vector3 right = glm::normalize(Vector3(camToWorld[0])), up = glm::normalize(Vector3(camToWorld[1]));
    for (const ParticleItem& p : view.particles) {
        const ParticleSystem* ps = p.system.Get();
        // The system may be gone by the time the view is drawn; its particles are then left out.
        if (!ps) continue;
        for (const Particle& part : ps->particles()) {
            const float h = part.size * 0.5f;
            const Vector3 r = right * h, u = up * h;
            const auto base = static_cast<uint32_t>(unlitVertices.size());
            push(part.position - r - u, 0, 0, part.color);
            push(part.position - r + u, 0, 1, part.color);
            push(part.position + r + u, 1, 1, part.color);
            push(part.position + r - u, 1, 0, part.color);
            quad(base);
        }
    }
    if (unlitIndices.empty()) return;
    // Bound before the uploads, because the index buffer is attached to the vertex array.
    glBindVertexArray(unlitVao);
    glBindBuffer(GL_ARRAY_BUFFER, unlitVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitVertices.size() * sizeof(UnlitVertex)),
                 unlitVertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitIndices.size() * sizeof(uint32_t)),
                 unlitIndices.data(), GL_STREAM_DRAW);
    if (!UseOccasional(Occasional::Unlit)) return;
    glUniformMatrix4fv(unlit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    // Depth is tested but not written: opaque items hide lines and particles, while these do not
    // cut holes into each other where they overlap.
    glDepthMask(GL_FALSE);
    if (lineIndexCount > 0) {
        // The flag is the one difference between the two draws, so it has to be set before each of
        // them; the program keeps the value from the last view.
        glUniform1i(unlit.round, 0);
        DrawPlain(static_cast<GLsizei>(lineIndexCount), 0);
    }
    if (unlitIndices.size() > lineIndexCount) {
        glUniform1i(unlit.round, 1);
        DrawPlain(static_cast<GLsizei>(unlitIndices.size() - lineIndexCount), lineIndexCount);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

}  // namespace engine
