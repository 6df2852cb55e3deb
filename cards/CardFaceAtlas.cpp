#include "cards/CardFaceAtlas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/CardFaceViewPictures.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLibrary.h"
#include "shop/GameDataCatalog.h"

namespace card_face_atlas {
namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kMargin = 8;  // edge pixels repeated round each picture

struct Atlas {
    bool built = false;
    std::shared_ptr<engine::Texture2D> texture;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> sprites;
};

Atlas& TheAtlas() {
    static Atlas atlas;
    return atlas;
}

[[maybe_unused]] const bool g_reset = engine::StaticReset::Register([] { TheAtlas() = Atlas{}; });

struct Picture {
    std::string name;
    std::shared_ptr<engine::Texture2D> source;
    bool openWindow = false;
    int x = 0, y = 0;  // where the picture (inside its margin) lands
};

std::vector<Picture> FacePictures() {
    std::vector<Picture> list;
    auto add = [&list](std::string name, bool openWindow) {
        for (const Picture& p : list)
            if (p.name == name) return;
        list.push_back(Picture{std::move(name), nullptr, openWindow});
    };
    for (int b = 0; b < 6; ++b) {
        add(card_pictures::Frame(b), true);
        add(card_pictures::DestinyFrame(b), true);
    }
    add(card_pictures::GhostFrame(0), false);
    add(card_pictures::GhostFrame(1), false);
    for (std::string_view name : {card_pictures::kSpecialFrame, card_pictures::kArtPlaceholder,
                                  card_pictures::kFoilSheen, card_pictures::kFoilSparkle, card_pictures::kEditionStamp})
        add(std::string(name), false);
    if (const GameDataCatalog* catalog = GameDataCatalog::InstanceClone().Get()) {
        for (const std::string& name : catalog->monsterData.elementSprites)
            if (!name.empty()) add(name, false);
        for (const std::string& name : catalog->monsterData.expansionSprites)
            if (!name.empty()) add(name, false);
    }
    return list;
}

// The art window of a frame, transparent.
void OpenWindow(std::vector<engine::Color32>& pixels, int width, int height) {
    const int x0 = int(std::lround(kArtWindow.x * float(width)));
    const int x1 = int(std::lround(kArtWindow.xMax() * float(width)));
    const int y0 = int(std::lround(kArtWindow.y * float(height)));
    const int y1 = int(std::lround(kArtWindow.yMax() * float(height)));
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) pixels[size_t(y) * size_t(width) + size_t(x)].a = 0;
}

// The atlas's pixels: each picture and its margin at its place.
std::vector<engine::Color32> Paint(const std::vector<Picture>& pictures, int height) {
    std::vector<engine::Color32> pixels(size_t(kAtlasWidth) * size_t(height), engine::Color32(0, 0, 0, 0));
    for (const Picture& p : pictures) {
        const int w = p.source->width(), h = p.source->height();
        std::vector<engine::Color32> source = p.source->GetPixels32();
        // The atlas holds the picture now; its file gives it again if it is read or drawn alone.
        p.source->ReleasePixels();
        if (source.size() != size_t(w) * size_t(h)) continue;
        if (p.openWindow) OpenWindow(source, w, h);
        // The picture and its margin: each margin pixel repeats the nearest edge pixel.
        for (int dy = -kMargin; dy < h + kMargin; ++dy) {
            const int sy = std::clamp(dy, 0, h - 1);
            for (int dx = -kMargin; dx < w + kMargin; ++dx) {
                const int sx = std::clamp(dx, 0, w - 1);
                pixels[size_t(p.y + dy) * size_t(kAtlasWidth) + size_t(p.x + dx)] =
                    source[size_t(sy) * size_t(w) + size_t(sx)];
            }
        }
    }
    return pixels;
}

void Build(Atlas& atlas) {
    atlas.built = true;
    std::vector<Picture> pictures = FacePictures();
    for (Picture& p : pictures)
        if (engine::TextureLibrary::Has(p.name)) p.source = engine::TextureLibrary::Get(p.name);
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [](const Picture& p) {
                                      return !p.source || p.source->width() + 2 * kMargin > kAtlasWidth ||
                                             p.source->height() <= 0;
                                  }),
                   pictures.end());
    if (pictures.empty()) return;
    // Rows of pictures, tallest first.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const Picture& a, const Picture& b) { return a.source->height() > b.source->height(); });
    int x = 0, y = 0, rowHeight = 0;
    for (Picture& p : pictures) {
        const int w = p.source->width() + 2 * kMargin, h = p.source->height() + 2 * kMargin;
        if (x + w > kAtlasWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        p.x = x + kMargin;
        p.y = y + kMargin;
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    const int height = y + rowHeight;
    const std::vector<engine::Color32> pixels = Paint(pictures, height);
    atlas.texture = std::make_shared<engine::Texture2D>(kAtlasWidth, height);
    atlas.texture->set_name("CardFaceAtlas");
    atlas.texture->SetPixels32(pixels);
    atlas.texture->Apply();
    // Painted again when read after the GPU took it, so the GPU's copy is the only one.
    atlas.texture->SetPixelMaker([pictures, height] { return Paint(pictures, height); });
    for (const Picture& p : pictures) {
        std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(
            atlas.texture, engine::Rect(float(p.x), float(p.y), float(p.source->width()), float(p.source->height())));
        if (!sprite) continue;
        sprite->set_name(p.name);
        atlas.sprites.emplace(p.name, std::move(sprite));
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> Get(std::string_view name) {
    Atlas& atlas = TheAtlas();
    if (!atlas.built) Build(atlas);
    for (const auto& [key, sprite] : atlas.sprites)
        if (key == name) return sprite;
    return engine::TextureLibrary::GetSprite(name);
}

std::shared_ptr<engine::Texture2D> Texture() {
    Atlas& atlas = TheAtlas();
    if (!atlas.built) Build(atlas);
    return atlas.texture;
}

}  // namespace card_face_atlas
