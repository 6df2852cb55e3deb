#pragma once
// PNG / JPEG decoding and PNG encoding for the render module (internal).
// Images here are top row first, RGBA8.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::image {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
};

// False (with the reason in error) when the bytes are no image it can read.
bool Decode(const uint8_t* bytes, size_t size, DecodedImage& out, std::string& error);
// The image's size from its header only (nothing decoded); false with the
// reason in error when the bytes start no image it can read.
bool ReadSize(const uint8_t* bytes, size_t size, int& width, int& height, std::string& error);
// Empty when the size is not positive or rgba is too short. `fast` trades
// size for speed (light deflate, one row filter): for screenshots.
std::vector<uint8_t> EncodePNG(int width, int height, const uint8_t* rgba, bool fast = false);

}  // namespace engine::image
