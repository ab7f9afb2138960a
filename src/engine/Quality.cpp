/*
 * Keeps the quality level, vsync and antialiasing in one static object that the set-up functions
 * and the QualitySettings accessors share. Configuring replaces the names, clamps the launch level
 * and then resets, so the current level stays a valid index into the list. The setters here only
 * store values.
 */
#include "engine/Quality.hpp"

#include "platform/Log.hpp"
#include "platform/Quality.hpp"

namespace rh {

namespace {

struct QualityState {
    std::vector<std::string> names{"Default"};
    int launch = 0;
    int level = 0;
    int vsync = 1;
    int antialiasing = 0;
    bool expensive_applied = false;
};

QualityState& state() {
    static QualityState s;
    return s;
}

}  // namespace

void configure_quality(std::vector<std::string> level_names, int launch_level) {
    QualityState& s = state();
    // An empty list leaves the names already held, so there is at least one and last cannot be
    // negative.
    if (!level_names.empty()) s.names = std::move(level_names);
    const int last = static_cast<int>(s.names.size()) - 1;
    // With three names, a launch level of 7 becomes 2 and -1 becomes 0.
    s.launch = launch_level < 0 ? 0 : (launch_level > last ? last : launch_level);
    reset_quality();
}

void reset_quality() {
    QualityState& s = state();
    s.level = s.launch;
    s.vsync = 1;
    s.antialiasing = 0;
}

int QualitySettings::level() { return state().level; }
int QualitySettings::level_count() { return static_cast<int>(state().names.size()); }

std::string QualitySettings::level_name(int level) {
    if (level < 0 || level >= level_count()) return {};
    return state().names[static_cast<std::size_t>(level)];
}

void QualitySettings::set_level(int level, bool apply_expensive_changes) {
    if (level < 0 || level >= level_count()) {
        log_line("Quality level " + std::to_string(level) + " is not in the quality list; unchanged");
        return;
    }
    state().level = level;
    state().expensive_applied = apply_expensive_changes;
}

int QualitySettings::vsync_count() { return state().vsync; }
// Clamped, where set_level() refuses: a count of 9 is stored as 4.
void QualitySettings::set_vsync_count(int count) { state().vsync = count < 0 ? 0 : (count > 4 ? 4 : count); }
int QualitySettings::antialiasing() { return state().antialiasing; }
void QualitySettings::set_antialiasing(int samples) { state().antialiasing = samples < 0 ? 0 : samples; }

}  // namespace rh
