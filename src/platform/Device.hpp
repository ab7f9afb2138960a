#pragma once
// Device features: vibration.

namespace rh {

class Device {
public:
    static void vibrate();         // the platform's default vibration
    static int vibration_count();  // how often it was asked, for tests and scenarios
    static void reset_vibration_count();
};

}  // namespace rh
