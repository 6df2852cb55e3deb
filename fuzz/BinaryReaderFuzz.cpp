// Fuzzes the reader of the binary save files. Each input is read twice: as a
// whole file (the checked frame must refuse anything damaged), and as the
// payload of an intact frame, so that mutations reach the CBOR parser, the
// record read and the apply instead of stopping at the checksum.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/CheckedFrame.h"
#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialised = (fuzz::Init(), true);
    (void)initialised;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    {
        GameInfo record;
        if (CSaveLoad::DecodeBinary(bytes, "fuzz", record, error)) fuzz::CheckAndApply(record);
    }
    {
        const std::string framed = engine::WrapCheckedFrame(CSaveLoad::kFrameMagic, CSaveLoad::kFormatVersion, bytes);
        GameInfo record;
        if (CSaveLoad::DecodeBinary(framed, "fuzz", record, error)) fuzz::CheckAndApply(record);
    }
    return 0;
}
