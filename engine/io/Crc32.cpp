/*
 * Computes the checksum eight bytes at a time from lookup tables built on first use, then handles
 * the last zero to seven bytes singly.
 */
#include "engine/io/Crc32.h"

#include <array>

namespace engine {
namespace {

// Slicing-by-8 tables: eight bytes per step.
struct Tables {
    std::array<std::array<uint32_t, 256>, 8> t{};
    Tables() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // t[s][i] is the CRC state of byte i followed by s zero bytes, so t[0] must be complete
        // before the other tables are derived from it.
        for (uint32_t i = 0; i < 256; ++i)
            for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

uint32_t Crc32(const void* data, size_t size, uint32_t crc) {
    const auto& t = GetTables().t;
    const auto* p = static_cast<const unsigned char*>(data);
    // Inverting here and again on return lets an earlier result be passed in as crc to continue
    // over the next chunk.
    crc = ~crc;
    while (size >= 8) {
        uint32_t a = crc ^ (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        crc = t[7][a & 0xFF] ^ t[6][(a >> 8) & 0xFF] ^ t[5][(a >> 16) & 0xFF] ^ t[4][a >> 24] ^ t[3][p[4]] ^
              t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
        p += 8;
        size -= 8;
    }
    while (size--) crc = t[0][(crc ^ *p++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace engine
