#include "platform/Device.hpp"

#include "platform/Log.hpp"

namespace rh {

namespace {
int g_vibrations = 0;
}  // namespace

// A desktop has no vibration motor: the request is logged and counted.
void Device::vibrate() {
    ++g_vibrations;
    log_line("Vibrate");
}

int Device::vibration_count() { return g_vibrations; }
void Device::reset_vibration_count() { g_vibrations = 0; }

}  // namespace rh
