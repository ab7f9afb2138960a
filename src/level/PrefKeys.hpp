#pragma once
// The ten keys the game keeps in the preference store, each with its type and the value a
// read gives while the key is absent. Only PrefKeys can make a key, so GamePrefs can only
// ever touch these.
#include <array>
#include <string_view>

namespace rh {

class PrefKeys;

class IntPref {
public:
    const std::string_view name;
    const int absent;

private:
    friend class PrefKeys;
    constexpr IntPref(std::string_view key, int absent_value) : name(key), absent(absent_value) {}
};

class FloatPref {
public:
    const std::string_view name;
    const float absent;

private:
    friend class PrefKeys;
    constexpr FloatPref(std::string_view key, float absent_value) : name(key), absent(absent_value) {}
};

class StringPref {
public:
    const std::string_view name;
    const std::string_view absent;

private:
    friend class PrefKeys;
    constexpr StringPref(std::string_view key, std::string_view absent_value) : name(key), absent(absent_value) {}
};

class PrefKeys {
public:
    PrefKeys() = delete;

    static constexpr IntPref Selected_level{"Selected_level", 1};
    static constexpr IntPref unlockLevel{"unlockLevel", 1};
    static constexpr IntPref rateDialoug_show{"rateDialoug_show", 0};
    static constexpr IntPref ChartBoastPart{"ChartBoastPart", 0};
    static constexpr IntPref MM_Ad_Call{"MM_Ad_Call", 0};
    static constexpr StringPref Coming_From_GP{"Coming_From_GP", ""};
    static constexpr FloatPref savedVolume{"savedVolume", 1.0f};
    static constexpr FloatPref savedMusicVolume{"savedMusicVolume", 1.0f};
    static constexpr IntPref ConsentValue{"ConsentValue", 0};
    static constexpr IntPref GDRPEnable{"GDRPEnable", 0};

    static constexpr std::array<std::string_view, 10> all_names = {
        Selected_level.name, unlockLevel.name,      rateDialoug_show.name, ChartBoastPart.name,
        MM_Ad_Call.name,     Coming_From_GP.name,   savedVolume.name,      savedMusicVolume.name,
        ConsentValue.name,   GDRPEnable.name,
    };
};

}  // namespace rh
