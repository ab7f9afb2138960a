#pragma once
// The ten keys the game keeps in the preference store, each with its type, the value a
// read gives while the key is absent and the range a stored number must lie in. Only PrefKeys
// can make a key, so GamePrefs can only ever touch these.
#include <array>
#include <climits>
#include <string_view>

namespace rh {

class PrefKeys;
class ControlPrefKeys;

// What a read makes of a stored number outside its key's range (see GamePrefs).
enum class OutOfRange {
    Clamp,   // the nearest end of the range
    Absent,  // the absent value: for choices the player must make again, never guessed
};

class IntPref {
public:
    const std::string_view name;
    const int absent;
    const int min;
    const int max;
    const OutOfRange out_of_range;

private:
    friend class PrefKeys;
    friend class ControlPrefKeys;
    constexpr IntPref(std::string_view key, int absent_value, int lowest, int highest,
                      OutOfRange policy = OutOfRange::Clamp)
        : name(key), absent(absent_value), min(lowest), max(highest), out_of_range(policy) {
        if (absent < min || absent > max) throw "a key's absent value must lie in its range";  // fails the build
    }
};

class FloatPref {
public:
    const std::string_view name;
    const float absent;
    const float min;
    const float max;

private:
    friend class PrefKeys;
    friend class ControlPrefKeys;
    constexpr FloatPref(std::string_view key, float absent_value, float lowest, float highest)
        : name(key), absent(absent_value), min(lowest), max(highest) {
        if (!(absent >= min && absent <= max)) throw "a key's absent value must lie in its range";  // fails the build
    }
};

class StringPref {
public:
    const std::string_view name;
    const std::string_view absent;

private:
    friend class PrefKeys;
    friend class ControlPrefKeys;
    constexpr StringPref(std::string_view key, std::string_view absent_value) : name(key), absent(absent_value) {}
};

class PrefKeys {
public:
    PrefKeys() = delete;

    // Any number: the level scene checks it against the levels there are, says so and repairs it.
    static constexpr IntPref Selected_level{"Selected_level", 1, INT_MIN, INT_MAX};
    // Level numbers count from 1; the next level after INT_MAX stays INT_MAX.
    static constexpr IntPref unlockLevel{"unlockLevel", 1, 1, INT_MAX};
    static constexpr IntPref rateDialoug_show{"rateDialoug_show", 0, 0, 1};
    static constexpr IntPref ChartBoastPart{"ChartBoastPart", 0, 0, 1};
    static constexpr IntPref MM_Ad_Call{"MM_Ad_Call", 0, 0, 1};
    static constexpr StringPref Coming_From_GP{"Coming_From_GP", ""};
    static constexpr FloatPref savedVolume{"savedVolume", 1.0f, 0.0f, 1.0f};
    static constexpr FloatPref savedMusicVolume{"savedMusicVolume", 1.0f, 0.0f, 1.0f};
    // Consent is asked again rather than read into a garbled value.
    static constexpr IntPref ConsentValue{"ConsentValue", 0, 0, 2, OutOfRange::Absent};
    static constexpr IntPref GDRPEnable{"GDRPEnable", 0, 0, 1, OutOfRange::Absent};

    static constexpr std::array<std::string_view, 10> all_names = {
        Selected_level.name, unlockLevel.name, rateDialoug_show.name, ChartBoastPart.name, MM_Ad_Call.name,
        Coming_From_GP.name, savedVolume.name, savedMusicVolume.name, ConsentValue.name,   GDRPEnable.name,
    };
};

}  // namespace rh
