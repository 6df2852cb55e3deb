#pragma once
// Textures. Pixel rows are stored bottom row first: pixel (0, 0) is the
// bottom-left corner, y grows upward (as on screen). PNG files store the top
// row first; LoadImage and EncodeToPNG flip between the two.
//
// - Texture: the common part (name, size, a version that grows on every
//   change the GPU must see).
// - Texture2D: RGBA8 pixels kept in memory. SetPixel / SetPixels32 change the
//   memory copy at once (GetPixel reads them back right away); Apply marks the
//   texture for upload (version grows). GetPixel clamps coordinates to the
//   edges. LoadImage decodes PNG or JPEG, takes the image's size and applies.
//   LoadImageFile does the same from a file and remembers the file: once the
//   GPU holds the pixels the memory copy may go (ReleasePixels), and the next
//   read decodes the file again.
// - RenderTexture: a camera target. The GPU backend renders into it and then
//   writes the result into its read-back buffer (GetPixels32); the null
//   backend leaves the buffer as it is (transparent black when new).
// - Sprite: a rectangle of a Texture2D (in pixels) with a pivot, a border for
//   nine-slicing and pixels per unit.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/math/Geometry.h"

namespace engine {

class Texture {
public:
    virtual ~Texture() = default;
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t version() const { return version_; }
    // Counts every change of an existing texture's size, run wide.
    static uint64_t sizeChangeCount() { return sizeChangeCount_; }
    // Shifts the mip level the renderer samples: negative is sharper,
    // positive blurrier. 0 for a new texture.
    float mipMapBias() const { return mipMapBias_; }
    void set_mipMapBias(float bias) {
        mipMapBias_ = bias;
        Touch();
    }

protected:
    Texture(int width, int height);
    void Touch() { ++version_; }
    // Sizes are clamped to [1, kMaxSize].
    static int ClampSize(int size);
    static constexpr int kMaxSize = 16384;

    std::string name_;
    int width_;
    int height_;
    uint64_t version_ = 1;
    static inline uint64_t sizeChangeCount_ = 0;
    float mipMapBias_ = 0.0f;
};

class Texture2D final : public Texture {
public:
    // A new texture has every pixel (0, 0, 0, 0).
    Texture2D(int width, int height);

    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Outside the texture: ignored.
    void SetPixel(int x, int y, const Color& color);
    // width * height pixels, bottom row first.
    const std::vector<Color32>& GetPixels32() const;
    // Needs exactly width * height pixels; anything else logs an error and
    // changes nothing.
    void SetPixels32(const std::vector<Color32>& pixels);
    // Every pixel set to one colour.
    void Fill(const Color32& color);
    // Changes the size; the pixels become (0, 0, 0, 0).
    void Reinitialize(int width, int height);
    void Apply() { Touch(); }

    // PNG or JPEG bytes. On success the texture takes the image's size and
    // pixels (applied) and true is returned; on failure it is left unchanged
    // and false is returned (with a warning line).
    bool LoadImage(const std::vector<uint8_t>& bytes);
    bool LoadImage(const uint8_t* bytes, size_t size);
    // The pixels as a PNG file (RGBA, 8 bits per channel).
    std::vector<uint8_t> EncodeToPNG(bool fast = false) const;

    // Reads a PNG or JPEG file and loads it as LoadImage does. On success the
    // texture remembers the file, so its pixels can be read again from it:
    // ReleasePixels lets the memory copy go, and the next read (GetPixel,
    // GetPixels32, EncodeToPNG) or change decodes the file again. Every
    // change of the pixels (SetPixel, SetPixels32, Fill, Reinitialize,
    // LoadImage) makes the memory copy the only one: the file is forgotten.
    // On failure the texture is unchanged and false is returned, with a
    // warning line (the file's or the image's).
    bool LoadImageFile(const std::string& path);
    // Same, but the reason of a failure goes to error instead of the log.
    bool LoadImageFile(const std::string& path, std::string& error);
    // Like LoadImageFile, but reads only the image's size now: the pixels
    // are decoded when first read or drawn, so a picture that is never drawn
    // costs no memory. A file that then does not decode leaves the texture
    // transparent at its size, with one error line.
    bool OpenImageFile(const std::string& path);
    // For a picture built from others (an atlas): maker gives the texture's
    // current pixels again (width * height, bottom row first), so, as with a
    // file, ReleasePixels may free the memory copy and the next read calls
    // maker. Any change of the pixels forgets it.
    void SetPixelMaker(std::function<std::vector<Color32>()> maker);
    // Whether the pixels can be read again from the texture's file or maker.
    bool pixelsReloadable() const { return !sourcePath_.empty() || maker_ != nullptr; }
    // Whether the memory copy is held now (false after ReleasePixels and
    // before the first read of an opened file).
    bool pixelsResident() const { return !released_; }
    // Frees the memory copy when the pixels can be read again from the file;
    // otherwise does nothing. Size and version stay. A file that can no
    // longer be read back, or that gives another size, leaves the texture
    // transparent at its size, with one error line.
    void ReleasePixels();

private:
    // Takes decoded pixels (bottom row first) and their size, applied.
    void TakeImage(int width, int height, std::vector<Color32> pixels);
    // Decodes the file again after ReleasePixels.
    void EnsurePixels() const;
    // The memory copy becomes the only one.
    void ForgetFile();

    mutable std::vector<Color32> pixels_;
    mutable std::string sourcePath_;  // empty: the pixels live only in memory
    mutable std::function<std::vector<Color32>()> maker_;
    mutable bool released_ = false;
};

class RenderTexture final : public Texture {
public:
    // depth: bits of the depth buffer (0, 16 or 24; other values round up to
    // one of those, above 24 gives 24).
    RenderTexture(int width, int height, int depth = 24);

    int depth() const { return depth_; }

    // The last rendered image, bottom row first (width * height pixels).
    const std::vector<Color32>& GetPixels32() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    // Written by the backend after rendering; needs width * height pixels.
    void SetPixels32(const std::vector<Color32>& pixels);

private:
    int depth_;
    std::vector<Color32> pixels_;
};

class Sprite {
public:
    // rect: pixels of the texture (inside it); pivot: normalised, (0.5, 0.5) is
    // the centre; border: left, bottom, right, top in pixels. A missing
    // texture or a rect outside it logs an error and gives null.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                                          const Vector4& border = Vector4(0.0f));

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    // Pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return normalizedPivot_ * rect_.size(); }
    const Vector2& normalizedPivot() const { return normalizedPivot_; }
    const Vector4& border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rect in texture coordinates ([0, 1] on both axes).
    Rect uvRect() const;

private:
    Sprite() = default;
    std::string name_;
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 normalizedPivot_{0.5f, 0.5f};
    Vector4 border_{0.0f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
