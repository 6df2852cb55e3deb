/*
 * Holds the memory side of textures: decoding, editing, encoding, and dropping pixels that can be
 * rebuilt later. Image bytes pass through DecodePixels, which flips the rows, into TakeImage,
 * which installs size and pixels and raises the version. Texture2D's readers go through
 * EnsurePixels, which refills a released copy from the maker or the file. Its writers call
 * ForgetFile, so an old source can't later replace edited pixels. RenderTexture keeps its buffer
 * for good, and Sprite only describes a rectangle of a shared Texture2D.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <optional>

#include "engine/io/File.h"
#include "engine/platform/Log.h"
#include "engine/render/ImageCodec.h"

namespace engine {

Texture::Texture(int width, int height) : width_(ClampSize(width)), height_(ClampSize(height)) {}

// A size of 0 becomes 1 and 20000 becomes 16384, so a constructed texture has at least one pixel
// and the coordinate clamps in GetPixel32 have a valid range.
int Texture::ClampSize(int size) { return std::clamp(size, 1, kMaxSize); }

// --- Texture2D ----------------------------------------------------------------

Texture2D::Texture2D(int width, int height)
    : Texture(width, height), pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

// Rows lie one after another, so the index is y * width + x: in a 4x2 texture (9, 1) clamps to (3,
// 1) and reads index 7.
Color32 Texture2D::GetPixel32(int x, int y) const {
    EnsurePixels();
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }

const std::vector<Color32>& Texture2D::GetPixels32() const {
    EnsurePixels();
    return pixels_;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    // Tested first, so a write outside the texture neither decodes a released copy nor forgets its
    // file.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Must come before ForgetFile, which drops the source and marks the copy as held: in the other
    // order a released texture would have an empty pixels_ to index into.
    EnsurePixels();
    ForgetFile();
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Color32(color);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (pixels.size() != count) {
        Log::Errorf("Texture2D '{}': SetPixels32 needs {} pixels ({}x{}), got {}; ignored", name_, count, width_,
                    height_, pixels.size());
        return;
    }
    // The whole copy is replaced, so a released one isn't decoded first. The version stays as it
    // is until Apply.
    ForgetFile();
    pixels_ = pixels;
}

void Texture2D::Fill(const Color32& color) {
    ForgetFile();
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), color);
}

void Texture2D::Reinitialize(int width, int height) {
    // Compared before the members change, and with clamped values, so asking for 0x5 on a 1x5
    // texture doesn't count. A change of both sides counts once.
    if (ClampSize(width) != width_ || ClampSize(height) != height_) ++sizeChangeCount_;
    width_ = ClampSize(width);
    height_ = ClampSize(height);
    ForgetFile();
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
    Touch();
}

namespace {

// PNG or JPEG bytes to pixels bottom row first; false with the reason in error.
bool DecodePixels(const uint8_t* bytes, size_t size, int maxSide, int& width, int& height, std::vector<Color32>& pixels,
                  std::string& error) {
    // Decoding goes into a local image; width, height and pixels are written only after both
    // checks pass, so a failure changes nothing but error.
    image::DecodedImage img;
    if (!image::Decode(bytes, size, img, error)) return false;
    if (img.width > maxSide || img.height > maxSide) {
        error = fmt::format("image {}x{} is larger than {} pixels a side", img.width, img.height, maxSide);
        return false;
    }
    width = img.width;
    height = img.height;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    // Four bytes per pixel. For an image 2 wide and 3 high rowBytes is 8, and our row 0 is read
    // from byte 16, the file's last row.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // File row 0 is the top; ours is the bottom.
        const uint8_t* src = img.rgba.data() + static_cast<size_t>(height - 1 - y) * rowBytes;
        Color32* dst = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x, src += 4) dst[x] = Color32(src[0], src[1], src[2], src[3]);
    }
    return true;
}

}  // namespace

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) { return LoadImage(bytes.data(), bytes.size()); }

bool Texture2D::LoadImage(const uint8_t* bytes, size_t size) {
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    std::string error;
    // Decodes into locals, so a bad image leaves the texture's pixels, size and remembered file
    // alone.
    if (!DecodePixels(bytes, size, kMaxSize, w, h, pixels, error)) {
        Log::Warningf("Texture2D '{}': cannot load image ({} bytes): {}", name_, size, error);
        return false;
    }
    TakeImage(w, h, std::move(pixels));
    return true;
}

void Texture2D::TakeImage(int width, int height, std::vector<Color32> pixels) {
    if (width != width_ || height != height_) ++sizeChangeCount_;
    width_ = width;
    height_ = height;
    // Clears the old source too, so callers that load from a file must set sourcePath_ after this
    // method, not before.
    ForgetFile();
    pixels_ = std::move(pixels);
    Touch();
}

bool Texture2D::LoadImageFile(const std::string& path) {
    const std::optional<std::string> bytes = File::ReadAll(path);
    if (!bytes || !LoadImage(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size())) return false;
    sourcePath_ = path;
    return true;
}

bool Texture2D::LoadImageFile(const std::string& path, std::string& error) {
    const std::optional<std::string> bytes = File::ReadAll(path, error);
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    // Calls DecodePixels directly because LoadImage would log the failure that this overload hands
    // to the caller.
    if (!bytes ||
        !DecodePixels(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), kMaxSize, w, h, pixels, error))
        return false;
    TakeImage(w, h, std::move(pixels));
    sourcePath_ = path;
    return true;
}

bool Texture2D::OpenImageFile(const std::string& path) {
    const std::optional<std::string> bytes = File::ReadAll(path);
    if (!bytes) return false;
    int w = 0, h = 0;
    std::string error;
    if (!image::ReadSize(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), w, h, error)) {
        Log::Warningf("Texture2D '{}': cannot load image ({} bytes): {}", name_, bytes->size(), error);
        return false;
    }
    // ReadSize bypasses DecodePixels, so its size limit is applied here as well; otherwise the
    // later decode would refuse a picture accepted now.
    if (w > kMaxSize || h > kMaxSize) {
        Log::Warningf("Texture2D '{}': cannot load image ({} bytes): image {}x{} is larger than {} pixels a side",
                      name_, bytes->size(), w, h, kMaxSize);
        return false;
    }
    // Installs the size with no pixels. released_ is set afterwards because TakeImage resets it;
    // it is what sends the first read through EnsurePixels before pixels_ is indexed.
    TakeImage(w, h, {});
    sourcePath_ = path;
    released_ = true;
    return true;
}

void Texture2D::SetPixelMaker(std::function<std::vector<Color32>()> maker) {
    // A released copy has to be read back while its old source is still known, since ForgetFile
    // drops that source next. The pixels themselves don't change, so the version stays.
    EnsurePixels();
    ForgetFile();
    maker_ = std::move(maker);
}

void Texture2D::ReleasePixels() {
    if (!pixelsReloadable() || released_) return;
    released_ = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity
    // allocated.
    std::vector<Color32>().swap(pixels_);
}

// Const because reading must be able to refill the copy, hence the mutable members. The version
// doesn't grow, so a refill asks for no new upload.
void Texture2D::EnsurePixels() const {
    if (!released_) return;
    // Cleared before the attempt: whether it succeeds or fails, pixels_ ends up full size and
    // later reads don't try again.
    released_ = false;
    std::string error;
    int w = 0, h = 0;
    std::vector<Color32> pixels;
    // At most one source is set, as ForgetFile clears both before either is stored.
    if (maker_) {
        pixels = maker_();
        // Later indexing relies on width * height entries, so a maker that gives 15 pixels for a
        // 4x4 texture is turned down.
        if (pixels.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
            pixels_ = std::move(pixels);
            return;
        }
        Log::Errorf("Texture2D '{}': its maker gave {} pixels, not {}x{}; it is transparent now", name_, pixels.size(),
                    width_, height_);
        // Without a maker the texture is no longer reloadable, so ReleasePixels keeps the
        // transparent copy and the error isn't repeated.
        maker_ = nullptr;
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
        return;
    }
    const std::optional<std::string> bytes = File::ReadAll(sourcePath_, error);
    if (bytes &&
        DecodePixels(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), kMaxSize, w, h, pixels, error)) {
        // The file may have been replaced since it was opened. Its new size isn't adopted, because
        // sprites had their rects checked against the old one.
        if (w == width_ && h == height_) {
            pixels_ = std::move(pixels);
            return;
        }
        error = fmt::format("the file is {}x{} now", w, h);
    }
    Log::Errorf("Texture2D '{}': its pixels cannot be read again from {} ({}); it is transparent now", name_,
                sourcePath_, error);
    sourcePath_.clear();
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32());
}

// Callers that keep some of the pixels read them first (EnsurePixels).
void Texture2D::ForgetFile() {
    // Marks the copy as held even if pixels_ is empty, so a caller must have filled it before or
    // assign a full one right after.
    released_ = false;
    sourcePath_.clear();
    maker_ = nullptr;
}

std::vector<uint8_t> Texture2D::EncodeToPNG(bool fast) const {
    EnsurePixels();
    std::vector<uint8_t> rgba(pixels_.size() * 4);
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        const Color32* src = pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
        // Undoes the flip of DecodePixels, so a picture encoded and loaded again keeps its rows in
        // place.
        uint8_t* dst = rgba.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes;
        for (int x = 0; x < width_; ++x, dst += 4) {
            dst[0] = src[x].r;
            dst[1] = src[x].g;
            dst[2] = src[x].b;
            dst[3] = src[x].a;
        }
    }
    return image::EncodePNG(width_, height_, rgba.data(), fast);
}

// --- RenderTexture ----------------------------------------------------------------

namespace {
// For example -1 gives 0, 1 gives 16, 17 gives 24 and 32 gives 24.
int NormaliseDepth(int depth) {
    if (depth <= 0) return 0;
    if (depth <= 16) return 16;
    return 24;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth)
    : Texture(width, height),
      depth_(NormaliseDepth(depth)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_)) {}

Color RenderTexture::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return Color(pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)]);
}

void RenderTexture::SetPixels32(const std::vector<Color32>& pixels) {
    if (pixels.size() != pixels_.size()) {
        Log::Errorf("RenderTexture '{}': SetPixels32 needs {} pixels, got {}; ignored", name_, pixels_.size(),
                    pixels.size());
        return;
    }
    // Unlike Texture2D::SetPixels32 this raises the version itself; no Apply follows.
    pixels_ = pixels;
    Touch();
}

// --- Sprite ---------------------------------------------------------------------------

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
    if (!texture) {
        Log::Error("Sprite::Create: no texture");
        return nullptr;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Touching the edge is allowed: in a texture 64 wide, x 32 with width 32 passes (xMax 64),
    // while x 33 fails.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 || rect.xMax() > w || rect.yMax() > h) {
        Log::Errorf("Sprite::Create: rect ({}, {}, {}, {}) is not inside texture '{}' ({}x{})", rect.x, rect.y,
                    rect.width, rect.height, texture->name(), texture->width(), texture->height());
        return nullptr;
    }
    // The constructor is private, so make_shared can't reach it.
    std::shared_ptr<Sprite> s(new Sprite());
    // Read before the next line moves texture away.
    s->name_ = texture->name();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->normalizedPivot_ = pivot;
    // Zero or a negative value falls back to 100, so the stored value is above 0.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    return s;
}

// Divides by the texture's present size: x 16 and width 32 in a texture 64 wide give 0.25 and 0.5.
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return Rect(rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h);
}

}  // namespace engine
