/*
 * Turns the live scene into a RenderFrame, the description that a backend draws from. Draw items
 * are made once per renderer and then copied into the shadow caster list and into the view of each
 * camera that sees the renderer's layer, where they are sorted for that camera. Lines and particle
 * systems are also picked per camera, while lights and render settings are stored once for the
 * frame. The two lookup methods search a frame that has already been gathered.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

// A null camera finds nothing, even if a view's own reference has become null. The pointer
// returned leads into cameras, so it must not be kept across the next gathering into this frame.
const CameraView* RenderFrame::ViewOf(const Camera* camera) const {
    for (const CameraView& v : cameras)
        if (v.camera.Get() == camera && camera) return &v;
    return nullptr;
}

// A null camera means every view: a renderer with two items that is seen by three cameras gives
// six pointers. They lead into the frame's own item lists and last no longer than those.
std::vector<const DrawItem*> RenderFrame::ItemsOf(const Renderer* renderer, const Camera* camera) const {
    std::vector<const DrawItem*> out;
    for (const CameraView& v : cameras) {
        if (camera && v.camera.Get() != camera) continue;
        for (const DrawItem& item : v.items)
            if (item.renderer.Get() == renderer) out.push_back(&item);
    }
    return out;
}

namespace {

// The drawable renderers of the frame, each with its items (one per material
// slot), built once and shared by every camera.
struct RendererEntry {
    Renderer* renderer;
    int layer;
    // The renderer's items are the range from firstItem to firstItem + itemCount in the common
    // list. Indices are used because that list still grows, and may move, while entries are being
    // made.
    size_t firstItem;
    size_t itemCount;
    bool visibleToCameras;  // not ShadowsOnly
};

// Appends one item for each filled material slot. The mesh is used without a null test, so the
// renderer must have passed IsDrawable.
void MakeItems(Renderer& r, std::vector<DrawItem>& items) {
    auto mesh = r.drawnMesh();
    const auto& materials = r.sharedMaterials();
    const int subMeshes = mesh->subMeshCount();
    const Bounds worldBounds = r.bounds();
    for (size_t i = 0; i < materials.size(); ++i) {
        // An empty slot gives no item, which also lets SortItems read the material of each item
        // without a test.
        if (!materials[i]) continue;
        // Materials beyond the last submesh draw that submesh again: two submeshes with three
        // materials give submeshes 0, 1 and 1. Submeshes beyond the last material get no item.
        const int sub = std::min(static_cast<int>(i), subMeshes - 1);
        if (mesh->GetSubMesh(sub).indexCount == 0) continue;
        DrawItem item;
        item.renderer = Ref<Renderer>(&r);
        item.mesh = mesh;
        item.subMesh = sub;
        item.materialIndex = static_cast<int>(i);
        item.material = materials[i];
        item.localToWorld = r.SubMeshMatrix(sub);
        item.worldBounds = worldBounds;
        item.layer = r.gameObject().layer();
        item.shadowCasting = r.shadowCastingMode();
        item.receiveShadows = r.receiveShadows();
        item.order = r.creationSerial();
        items.push_back(std::move(item));
    }
}

// Orders by render queue first. Queues above kLastOpaqueQueue go from far to near, so that blended
// surfaces are drawn over what lies behind them; the others keep creation order. Items of one
// renderer share the same bounds and therefore tie on distance, which leaves materialIndex to
// decide.
void SortItems(std::vector<DrawItem>& items, const Vector3& cameraPos) {
    auto queue = [](const DrawItem& d) { return d.material->renderQueue(); };
    std::stable_sort(items.begin(), items.end(), [&](const DrawItem& a, const DrawItem& b) {
        const int qa = queue(a), qb = queue(b);
        if (qa != qb) return qa < qb;
        if (qa > Material::kLastOpaqueQueue) {
            // Squared distances give the same order without a root: centres 3 and 5 away compare
            // as 9 and 25, and the one at 5 is drawn first.
            const float da = SqrMagnitude(a.worldBounds.center - cameraPos);
            const float db = SqrMagnitude(b.worldBounds.center - cameraPos);
            if (da != db) return da > db;
        }
        if (a.order != b.order) return a.order < b.order;
        return a.materialIndex < b.materialIndex;
    });
}

}  // namespace

// The frame passed in may hold an earlier one: its lists are cleared or resized here and its other
// values overwritten.
void GatherRenderFrame(RenderFrame& out, int screenWidth, int screenHeight) {
    out.frameIndex = Time::frameCount();
    out.screenWidth = screenWidth;
    out.screenHeight = screenHeight;
    out.ambientLight = RenderSettings::ambientLight();
    out.ambientIntensity = RenderSettings::ambientIntensity();
    out.skybox = RenderSettings::skybox();
    out.fog =
        FogSettings{RenderSettings::fog(),        RenderSettings::fogColor(),         RenderSettings::fogMode(),
                    RenderSettings::fogDensity(), RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance()};

    // Renderers, in creation order.
    std::vector<Renderer*> renderers;
    Renderer::ForEachEnabled([&](Renderer* r) {
        if (r->IsDrawable()) renderers.push_back(r);
    });
    // Sorting makes the order of items independent of the order in which the registry visits
    // renderers.
    std::sort(renderers.begin(), renderers.end(),
              [](Renderer* a, Renderer* b) { return a->creationSerial() < b->creationSerial(); });
    std::vector<DrawItem> all;
    std::vector<RendererEntry> entries;
    entries.reserve(renderers.size());
    for (Renderer* r : renderers) {
        const size_t first = all.size();
        MakeItems(*r, all);
        // A renderer that yielded no items gets no entry, so each entry's range has at least one
        // item.
        if (all.size() == first) continue;
        entries.push_back(RendererEntry{r, r->gameObject().layer(), first, all.size() - first,
                                        r->shadowCastingMode() != ShadowCastingMode::ShadowsOnly});
    }

    // Casters are gathered for the whole frame, without regard to camera layers, since an object
    // outside a camera's mask can still be in this list. ShadowsOnly renderers are included here
    // and left out of the camera views below.
    out.shadowCasters.clear();
    for (const RendererEntry& e : entries)
        if (e.renderer->shadowCastingMode() != ShadowCastingMode::Off)
            out.shadowCasters.insert(out.shadowCasters.end(), all.begin() + static_cast<std::ptrdiff_t>(e.firstItem),
                                     all.begin() + static_cast<std::ptrdiff_t>(e.firstItem + e.itemCount));

    // Lines and particle systems.
    std::vector<LineRenderer*> lines;
    LineRenderer::ForEachEnabled([&](LineRenderer* l) {
        if (!l->IsDestroyRequested() && l->positionCount() >= 2) lines.push_back(l);
    });
    std::sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->creationSerial() < b->creationSerial(); });
    std::vector<ParticleSystem*> systems;
    ParticleSystem::ForEachEnabled([&](ParticleSystem* p) {
        if (!p->IsDestroyRequested() && p->particleCount() > 0) systems.push_back(p);
    });
    std::sort(systems.begin(), systems.end(),
              [](auto* a, auto* b) { return a->creationSerial() < b->creationSerial(); });

    // Cameras by depth, then creation.
    std::vector<Camera*> cameras = Camera::allCameras();
    // The sort has to be stable: cameras of equal depth stay in the order in which allCameras gave
    // them.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Views that already exist keep their old contents through the resize. Each field therefore
    // has to be assigned and each list cleared in the loop, or values of the previous frame would
    // remain.
    out.cameras.resize(cameras.size());
    for (size_t c = 0; c < cameras.size(); ++c) {
        Camera& cam = *cameras[c];
        CameraView& v = out.cameras[c];
        v.camera = Ref<Camera>(&cam);
        v.worldToCamera = cam.worldToCameraMatrix();
        v.projection = cam.projectionMatrix();
        v.position = cam.transform().position();
        v.forward = cam.transform().forward();
        v.pixelRect = cam.pixelRect();
        v.orthographic = cam.orthographic();
        v.depth = cam.depth();
        v.cullingMask = cam.cullingMask();
        v.clearFlags = cam.clearFlags();
        v.backgroundColor = cam.backgroundColor();
        v.targetTexture = cam.targetTexture();
        // Cleared outside the test, so old passes also go when image effects are not supported.
        // Enabled effects then add their passes in the order GetComponents lists them.
        v.postPasses.clear();
        if (ImageEffects::Supported()) {
            std::vector<ImageEffect*> effects;
            cam.gameObject().GetComponents(effects);
            for (ImageEffect* effect : effects) {
                if (!effect->isActiveAndEnabled()) continue;
                ImagePass pass;
                effect->OnRenderImage(pass);
                v.postPasses.insert(v.postPasses.end(), pass.passes().begin(), pass.passes().end());
            }
        }

        v.items.clear();
        for (const RendererEntry& e : entries) {
            // Visibility is decided by layer and shadow mode alone; the view volume is not tested
            // here.
            if (!e.visibleToCameras || !cam.SeesLayer(e.layer)) continue;
            v.items.insert(v.items.end(), all.begin() + static_cast<std::ptrdiff_t>(e.firstItem),
                           all.begin() + static_cast<std::ptrdiff_t>(e.firstItem + e.itemCount));
        }
        // Needs v.position, which is set above, for the distances of transparent items.
        SortItems(v.items, v.position);

        v.lines.clear();
        for (LineRenderer* l : lines) {
            const int layer = l->gameObject().layer();
            if (!cam.SeesLayer(layer)) continue;
            v.lines.push_back(LineItem{Ref<LineRenderer>(l), l->WorldPositions(), l->startWidth(), l->endWidth(),
                                       l->startColor(), l->endColor(), layer});
        }
        v.particles.clear();
        for (ParticleSystem* p : systems) {
            const int layer = p->gameObject().layer();
            if (!cam.SeesLayer(layer)) continue;
            // Carries the particle count and a reference to the system, not the particles
            // themselves. Like the lines, these items stay in creation order and are not sorted by
            // distance.
            v.particles.push_back(ParticleItem{Ref<ParticleSystem>(p), p->particleCount(), layer});
        }
    }

    out.lights.clear();
    for (Light* l : Light::allLights()) {
        LightItem item;
        item.light = Ref<Light>(l);
        item.type = l->type();
        item.color = l->color();
        item.intensity = l->intensity();
        item.range = l->range();
        item.spotAngle = l->spotAngle();
        item.shadows = l->shadows();
        item.shadowStrength = l->shadowStrength();
        item.position = l->transform().position();
        // The transform's forward axis is stored for each type of light, including those that may
        // have no use for a direction.
        item.direction = l->transform().forward();
        out.lights.push_back(item);
    }
}

}  // namespace engine
