#pragma once
// The app's one sound manager: music, click and level-result channels on its
// children (by child index), kept across scene loads; owns the stored volumes.
#include "platform/Audio.hpp"
#include "platform/Ui.hpp"

namespace rh {

class SoundManager_Script : public Behaviour<SoundManager_Script> {
public:
    static constexpr std::string_view kTypeName = "SoundManager_Script";
    static constexpr std::size_t kMusicChannel = 0;
    static constexpr std::size_t kClickChannel = 2;
    static constexpr std::size_t kResultChannel = 3;

    static Ref<SoundManager_Script> _instance;

    // Fields, each declared once: type, name, initial value.
#define SOUNDMANAGER_SCRIPT_FIELDS(X) \
    X(Ref<Slider>, volumeSilder)      \
    X(Ref<Slider>, musicSilder)
    RH_LIVE_FIELDS(SOUNDMANAGER_SCRIPT_FIELDS)
#undef SOUNDMANAGER_SCRIPT_FIELDS
    const AudioClip* mmSound = nullptr;
    const AudioClip* gpSound = nullptr;
    const AudioClip* buttonClick = nullptr;
    const AudioClip* levelFail = nullptr;
    const AudioClip* levelComplete = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void changeVolume();
    void changeMusic_Vol();
    void set_AudioListinerVolume(float temp);
    void set_AudioListinerMusic(float temp);
    void playMusic_Sound(const AudioClip* temp);
    void gp_Sound_Stop();
    void gp_Sound_Resume();
    void buttonClickSound();
    void levelFail_Or_CompleteSound(const AudioClip* temp);
    void Stop_levelFail_Or_CompleteSound();
    // The channel that levelFail_Or_CompleteSound plays on; nullptr when the layout lacks it.
    AudioSource* channel(std::size_t index) const;
    bool result_channel_playing() const;

    void reflect_handlers(FieldVisitor& v);
    static void reset_statics();
};

}  // namespace rh
