/*
 * Logs one line for a sound: the clip's name and, for a spatial source, its distance and direction
 * from the listener. report_sound() looks up the listener in the current world,
 * format_sound_line() fills a stack buffer, and direction_word() turns the offset into a word.
 * With no listener a spatial sound is reported as unheard.
 */
#include "engine/SoundReport.hpp"

#include <cmath>
#include <cstdio>

#include "engine/World.hpp"
#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace rh {

namespace {
constexpr float kHere = 0.3f;  // metres: closer than this a sound has no side
// Each word covers 45° round the listener, ahead first, turning right.
constexpr std::string_view kAround[] = {"ahead",  "ahead right", "right", "behind right",
                                        "behind", "behind left", "left",  "ahead left"};

}  // namespace

// The first enabled listener in the world's object order wins; templates and inactive objects are
// passed over.
const AudioListener* active_listener(const World& world) {
    for (const auto& o : world.objects()) {
        if (o->is_template() || !o->active_in_hierarchy()) continue;
        const AudioListener* listener = o->get_component<AudioListener>();
        if (listener != nullptr && listener->enabled()) return listener;
    }
    return nullptr;
}

std::string_view direction_word(Vec3 offset, Vec3 right, Vec3 forward) {
    if (!is_finite(offset) || length(offset) < kHere) return "here";
    const Vec3 r = normalized(right), f = normalized(forward);
    // With right along x and forward along z this cross product gives +y, so the operand order
    // matters.
    const Vec3 up = normalized(cross(f, r));
    const float x = dot(offset, r), y = dot(offset, up), z = dot(offset, f);
    const float flat = std::sqrt(x * x + z * z);
    // Steeper than about 63°: 3 m up and 1 m along is "above", while 2 m up and 1 m along still
    // gets a word from the circle.
    if (std::fabs(y) > 2.0f * flat) return y > 0.0f ? "above" : "below";
    // Clockwise from ahead, seen from above: right is a quarter turn.
    const float turn = std::atan2(x, z) / (2.0f * kPi);
    // Adding a half centres each sector on its word, and the mask wraps negative turns: due left
    // is -0.25, which gives -2 and then 6, "left".
    const int sector = static_cast<int>(std::floor(turn * 8.0f + 0.5f)) & 7;
    return kAround[static_cast<std::size_t>(sector)];
}

std::size_t format_sound_line(char* out, std::size_t size, const AudioClip& clip, const AudioSource& source,
                              const AudioListener* listener) {
    if (size == 0) return 0;
    const int name_length = static_cast<int>(std::min<std::size_t>(clip.name.size(), 64));
    int n = 0;
    if (!source.spatial) {
        n = std::snprintf(out, size, "sound: %.*s", name_length, clip.name.data());
    } else if (listener == nullptr) {
        n = std::snprintf(out, size, "sound: %.*s unheard", name_length, clip.name.data());
    } else {
        const Transform& ears = listener->transform();
        const Vec3 offset = source.transform().position() - ears.position();
        const std::string_view way = direction_word(offset, ears.right(), ears.forward());
        // An offset that is not finite prints as 0.0 m, matching the "here" that direction_word()
        // returns for it.
        const float distance = is_finite(offset) ? length(offset) : 0.0f;
        n = std::snprintf(out, size, "sound: %.*s at %.1f m %.*s", name_length, clip.name.data(),
                          static_cast<double>(distance), static_cast<int>(way.size()), way.data());
    }
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the length it wanted, so a cut line is reported as the characters actually
    // in the buffer, without the final NUL.
    return std::min(static_cast<std::size_t>(n), size - 1);
}

void report_sound(const AudioClip& clip, const AudioSource& source) {
    char line[128];
    const World* world = World::current_or_null();
    const AudioListener* ears = world != nullptr ? active_listener(*world) : nullptr;
    const std::size_t n = format_sound_line(line, sizeof line, clip, source, ears);
    log_line(std::string_view(line, n));
}

}  // namespace rh
