#pragma once
// CRC-32 (IEEE 802.3, reflected, polynomial 0xEDB88320), as used by zip and PNG.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);
inline uint32_t Crc32(std::string_view bytes, uint32_t crc = 0) { return Crc32(bytes.data(), bytes.size(), crc); }

}  // namespace engine
