/*
 * Applies one of three quality presets to the engine and moves the check mark to match; the text
 * overload parses its argument and passes it to the integer one.
 */
#include "shell/QualityChoice.hpp"

#include <charconv>

#include "platform/Quality.hpp"

namespace rh {

bool apply_quality_choice(int choice, const Ref<GameObject>& low, const Ref<GameObject>& medium,
                          const Ref<GameObject>& high) {
    struct Choice {
        int level;
        int antialiasing;
        const Ref<GameObject>* check;
    };
    const Choice choices[] = {
        {kLowQualityLevel, 0, &low}, {kMediumQualityLevel, 0, &medium}, {kHighQualityLevel, 1, &high}};
    if (choice < 1 || choice > 3) return false;
    // Choices count from one, the table from zero: choice 3 takes entry 2, which sets level 5 and
    // antialiasing 1.
    const Choice& chosen = choices[choice - 1];
    QualitySettings::set_level(chosen.level, false);
    QualitySettings::set_vsync_count(0);
    QualitySettings::set_antialiasing(chosen.antialiasing);
    // Comparing addresses marks exactly one entry as chosen, so the other two checks are hidden in
    // the same pass.
    for (const Choice& c : choices) set_active(*c.check, &c == &chosen);
    return true;
}

bool apply_quality_choice(std::string_view choice, const Ref<GameObject>& low, const Ref<GameObject>& medium,
                          const Ref<GameObject>& high) {
    int value = 0;
    const auto [end, ec] = std::from_chars(choice.data(), choice.data() + choice.size(), value);
    // The whole text must be a number: "2x" stops early and is refused, and empty text gives an
    // error code.
    return ec == std::errc{} && end == choice.data() + choice.size() && apply_quality_choice(value, low, medium, high);
}

}  // namespace rh
