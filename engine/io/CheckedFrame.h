#pragma once
// A checked frame around a binary payload:
//   4-byte magic | u32 format version | u64 payload length | u32 CRC-32 of the
//   payload | payload
// (integers little-endian). A file that fails any check does not read: wrong
// magic, truncated header or payload, extra bytes, or a CRC mismatch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FramedPayload {
    uint32_t version = 0;
    std::string payload;
};

constexpr size_t kCheckedFrameHeaderSize = 4 + 4 + 8 + 4;

std::string WrapCheckedFrame(std::string_view magic4, uint32_t version, std::string_view payload);

// On failure returns nullopt and, when given, says why in `error`.
std::optional<FramedPayload> UnwrapCheckedFrame(std::string_view bytes, std::string_view magic4,
                                                std::string* error = nullptr);

}  // namespace engine
