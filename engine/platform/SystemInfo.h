#pragma once
// Facts about the machine, read once on first use.
//
// deviceModel: "<system> <machine>" from uname ("Linux x86_64").
// systemMemorySize: MB of RAM (MemTotal of /proc/meminfo).
// processorCount: processors online.
// graphicsDeviceName / graphicsDeviceVendor / supportsInstancing: what the
// graphics backend reports once it has a context ("Null Device", "" and true
// headless: the renderer needs OpenGL 3.3, which always has instancing).
// The setters are for that backend and for tests; a static reset (tests)
// forgets what they set.
#include <string>

namespace engine {

class SystemInfo {
public:
    static const std::string& deviceModel();
    static int systemMemorySize();
    static int processorCount();
    static const std::string& graphicsDeviceName();
    static const std::string& graphicsDeviceVendor();
    static bool supportsInstancing();

    static void SetGraphicsDevice(std::string name, std::string vendor, bool supportsInstancing);
    static void set_deviceModel(std::string model);
};

}  // namespace engine
