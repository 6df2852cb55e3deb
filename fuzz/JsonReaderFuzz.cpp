// Fuzzes the reader of the JSON copy: JSON text, record read, value checks
// and the apply into the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool initialised = (fuzz::Init(), true);
    (void)initialised;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    GameInfo record;
    if (CSaveLoad::DecodeJson(bytes, "fuzz", record, error)) fuzz::CheckAndApply(record);
    return 0;
}
