#include "platform/Render.hpp"

#include <algorithm>

namespace rh {

void MeshRenderer::reflect(FieldVisitor& v) {
    RH_FIELD(v, mesh);
    RH_FIELD(v, layer);
    RH_FIELD(v, wave_speed);
    RH_FIELD(v, phase);
}

namespace {

struct QualityState {
    int level = 3;  // the game starts at medium
    int vsync = 1;
    int antialiasing = 0;
    unsigned serial = 1;
};

QualityState& quality() {
    static QualityState state;
    return state;
}

}  // namespace

int QualitySettings::level() { return quality().level; }

void QualitySettings::set_level(int level, bool) {
    quality().level = std::clamp(level, 0, kLevelCount - 1);
    ++quality().serial;
}

int QualitySettings::vsync_count() { return quality().vsync; }

void QualitySettings::set_vsync_count(int count) {
    quality().vsync = std::clamp(count, 0, 4);
    ++quality().serial;
}

int QualitySettings::antialiasing() { return quality().antialiasing; }

void QualitySettings::set_antialiasing(int samples) {
    quality().antialiasing = std::clamp(samples, 0, 8);
    ++quality().serial;
}

unsigned QualitySettings::serial() { return quality().serial; }

void QualitySettings::reset() {
    const unsigned next = quality().serial + 1;
    quality() = QualityState{};
    quality().serial = next;
}

}  // namespace rh
