/*
 * Keeps the driver registry and the shared request block, text buffer, point arrays and device
 * information as function-local statics, so each is built on first use and every caller shares one
 * copy. Screen requests go to the memory-picture driver while a memory picture is the target, else
 * to the registered screen entry, else to YYGAPI. Hardcopy requests go to the driver stored under
 * the selected number. ResetDeviceProtocol returns every one of these to its default.
 */
#include "toolkit/graphics/device_protocol.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "toolkit/graphics/graphics_services.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/screen_driver.h"

namespace tk {

namespace {

// Until a number is selected, hardcopy requests look up entry 0.
struct Registry {
    std::map<int, DriverEntry> hardcopyDrivers;
    int selectedHardcopy = 0;
    DriverEntry screen;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

DeviceParameterBlock& deviceBlock() {
    static DeviceParameterBlock block;
    return block;
}

DeviceText& deviceTextBuffer() {
    static DeviceText buffer;
    return buffer;
}

DevicePointArrays& devicePointArrays() {
    static DevicePointArrays arrays;
    return arrays;
}

DeviceInfo& screenDeviceInfo() {
    static DeviceInfo info;
    return info;
}

DeviceInfo& hardcopyDeviceInfo() {
    static DeviceInfo info;
    return info;
}

void SendScreenRequest(DeviceRequest code) {
    // While a memory picture is the target, the screen entry is skipped even if the memory driver
    // is unset, and in that case the request is dropped.
    if (graphicsState().memoryCgmTarget) {
        if (auto& memory = graphicsServices().memoryCgmDriver) memory(code);
        return;
    }
    if (registry().screen)
        registry().screen(code);
    else
        YYGAPI(code);
}

void SendHardcopyRequest(DeviceRequest code) {
    // The hardcopyDriver word in the graphics state decides whether output goes out at all; the
    // registry's selected number decides which driver receives it.
    if (graphicsState().hardcopyDriver > 0) HardcopyDriverRequest(code);
}

void HardcopyDriverRequest(DeviceRequest code) {
    auto found = registry().hardcopyDrivers.find(registry().selectedHardcopy);
    if (found != registry().hardcopyDrivers.end() && found->second) found->second(code);
}

void RegisterHardcopyDriver(int number, DriverEntry entry) {
    registry().hardcopyDrivers[number] = std::move(entry);
}

std::vector<int> RegisteredHardcopyDrivers() {
    std::vector<int> numbers;
    // Entries registered empty stay in the map but are left out here.
    for (const auto& [number, entry] : registry().hardcopyDrivers)
        if (entry) numbers.push_back(number);
    return numbers;
}

void SelectHardcopyDriverNumber(int number) {
    registry().selectedHardcopy = number;
}

int HardcopyDriverNumber() {
    return registry().selectedHardcopy;
}

void SetScreenDriver(DriverEntry entry) {
    registry().screen = std::move(entry);
}

void ResetDeviceProtocol() {
    // Assigning a fresh Registry drops every driver, the screen entry and the selection, so
    // drivers must register again after a reset.
    registry() = Registry{};
    deviceBlock().reset();
    deviceTextBuffer().assign("");
    devicePointArrays() = DevicePointArrays{};
    screenDeviceInfo() = DeviceInfo{};
    hardcopyDeviceInfo() = DeviceInfo{};
}

}  // namespace tk
