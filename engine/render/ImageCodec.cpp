// The one place that compiles the stb image code. Everything stb defines here
// has internal linkage (STB_*_STATIC), so another module compiling stb too
// cannot clash with it at link time.
#include "engine/render/ImageCodec.h"

#include <climits>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::image {

namespace {

// stb reads at most INT_MAX bytes; both readers refuse what it cannot take.
bool CheckImageBytes(const uint8_t* bytes, size_t size, std::string& error) {
    if (!bytes || size == 0) {
        error = "no data";
        return false;
    }
    if (size > static_cast<size_t>(INT_MAX)) {
        error = "image data too large";
        return false;
    }
    return true;
}

}  // namespace

bool Decode(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error) {
    if (!CheckImageBytes(bytes, size, error)) return false;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown image format";
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

bool ReadSize(const uint8_t* bytes, size_t size, int& width, int& height, std::string& error) {
    if (!CheckImageBytes(bytes, size, error)) return false;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &channels) || w <= 0 || h <= 0) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "unknown image format";
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::vector<uint8_t> EncodePNG(int width, int height, const uint8_t* rgba, bool fast) {
    std::vector<uint8_t> out;
    if (width <= 0 || height <= 0 || !rgba) return out;
    auto write = [](void* context, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(context);
        const auto* p = static_cast<const uint8_t*>(data);
        v->insert(v->end(), p, p + size);
    };
    // stb keeps these two settings in globals; the main thread is the only writer.
    const int level = stbi_write_png_compression_level, filter = stbi_write_force_png_filter;
    if (fast) {
        stbi_write_png_compression_level = 1;
        stbi_write_force_png_filter = 1;  // "sub": cheap, and good on screen pictures
    }
    if (!stbi_write_png_to_func(write, &out, width, height, 4, rgba, width * 4)) out.clear();
    stbi_write_png_compression_level = level;
    stbi_write_force_png_filter = filter;
    return out;
}

}  // namespace engine::image
