/*
 * Builds and checks framed byte strings. Both directions go through helpers that shift single
 * bytes in and out, so the format does not depend on the host's byte order or alignment.
 * Unwrapping tests size, magic, length and checksum in that order, and copies the payload only
 * after the last test passes.
 */
#include "engine/io/CheckedFrame.h"

#include "engine/io/Crc32.h"

namespace engine {
namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
// The caller must make sure that at + bytes stays within b. The cast to unsigned char keeps bytes
// from 0x80 up from sign-extending into the higher bits.
uint64_t GetLE(std::string_view b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

std::string WrapCheckedFrame(std::string_view magic4, uint32_t version, std::string_view payload) {
    std::string out;
    out.reserve(kCheckedFrameHeaderSize + payload.size());
    // A short magic is padded with zero bytes and a long one is cut to four. Unwrapping applies
    // the same rule, so "AB" matches 'A', 'B', 0, 0.
    for (size_t i = 0; i < 4; ++i) out.push_back(i < magic4.size() ? magic4[i] : '\0');
    PutU32(out, version);
    PutU64(out, payload.size());
    PutU32(out, Crc32(payload));
    out.append(payload);
    return out;
}

std::optional<FramedPayload> UnwrapCheckedFrame(std::string_view bytes, std::string_view magic4, std::string* error) {
    if (bytes.size() < kCheckedFrameHeaderSize) {
        Fail(error, "file shorter than its header");
        return std::nullopt;
    }
    for (size_t i = 0; i < 4; ++i) {
        char expected = i < magic4.size() ? magic4[i] : '\0';
        if (bytes[i] != expected) {
            Fail(error, "wrong magic");
            return std::nullopt;
        }
    }
    uint32_t version = static_cast<uint32_t>(GetLE(bytes, 4, 4));
    uint64_t length = GetLE(bytes, 8, 8);
    uint32_t crc = static_cast<uint32_t>(GetLE(bytes, 16, 4));
    // The size check above keeps this subtraction from wrapping. With the 20-byte header, a
    // 25-byte input must state a length of 5.
    if (length != bytes.size() - kCheckedFrameHeaderSize) {
        Fail(error, length > bytes.size() - kCheckedFrameHeaderSize ? "payload truncated" : "bytes after the payload");
        return std::nullopt;
    }
    std::string_view payload = bytes.substr(kCheckedFrameHeaderSize);
    if (Crc32(payload) != crc) {
        Fail(error, "checksum mismatch");
        return std::nullopt;
    }
    return FramedPayload{version, std::string(payload)};
}

}  // namespace engine
