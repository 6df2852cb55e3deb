/*
 * Probes the host on first access and keeps the answers in one record that the getters read and
 * the setters overwrite. Every accessor goes through State(), so whichever runs first triggers the
 * probe. The graphics fields are not probed: they hold their defaults until SetGraphicsDevice
 * replaces them.
 */
#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

struct Info {
    std::string deviceModel;
    int memoryMB = 0;
    int processors = 1;
    std::string gpuName = "Null Device";
    std::string gpuVendor;
    bool instancing = true;
};

std::string ProbeModel() {
    utsname u{};
    if (uname(&u) != 0) return "Unknown";
    return std::string(u.sysname) + " " + u.machine;
}

int ProbeMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // 9 is the length of "MemTotal:"; the extraction skips the padding after it. A value of
        // 16384000 kB gives 16000 MB.
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        if (fields >> kb && kb > 0) return static_cast<int>(kb / 1024);
    }
    // Reached when the file can't be read or holds no usable total. Widening before the
    // multiplication keeps the byte count from overflowing a 32-bit long; 0 means unknown.
    long pages = sysconf(_SC_PHYS_PAGES);
    long size = sysconf(_SC_PAGESIZE);
    return pages > 0 && size > 0 ? static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024)) : 0;
}

Info Probe() {
    Info info;
    info.deviceModel = ProbeModel();
    info.memoryMB = ProbeMemoryMB();
    long n = sysconf(_SC_NPROCESSORS_ONLN);
    info.processors = n > 0 ? static_cast<int>(n) : 1;
    return info;
}

Info& State() {
    static Info info = Probe();
    // Registered once, on the first call. The reset assigns into the same object, so references
    // handed out by the getters stay valid but see new contents.
    static bool registered = StaticReset::Register([] { State() = Probe(); });
    (void)registered;
    return info;
}

}  // namespace

const std::string& SystemInfo::deviceModel() { return State().deviceModel; }
int SystemInfo::systemMemorySize() { return State().memoryMB; }
int SystemInfo::processorCount() { return State().processors; }
const std::string& SystemInfo::graphicsDeviceName() { return State().gpuName; }
const std::string& SystemInfo::graphicsDeviceVendor() { return State().gpuVendor; }
bool SystemInfo::supportsInstancing() { return State().instancing; }

void SystemInfo::SetGraphicsDevice(std::string name, std::string vendor, bool supportsInstancing) {
    Info& s = State();
    s.gpuName = std::move(name);
    s.gpuVendor = std::move(vendor);
    s.instancing = supportsInstancing;
}

void SystemInfo::set_deviceModel(std::string model) { State().deviceModel = std::move(model); }

}  // namespace engine
