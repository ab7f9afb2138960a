/*
 * Opens and closes a settings dialog and keeps its controls in step with the engine. Opening hands
 * this panel's sliders to the live sound manager, then sets sliders and check marks from the
 * current state. Slider events later go to that manager, which reads the sliders it holds, so the
 * dialog has to be opened through settingsDialoug for them to act on this panel's sliders.
 */
#include "shell/SettingsPanel.hpp"

#include "platform/Audio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Quality.hpp"
#include "shell/QualityChoice.hpp"
#include "shell/SoundManager_Script.hpp"

namespace rh {

void SettingsPanel::Update() {
    if (Input::back_key_down() && settings_Dialoug.get() != nullptr && settings_Dialoug->active_self()) {
        settingsDialoug(false);
    }
}

void SettingsPanel::settingsDialoug(bool temp) {
    set_active(settings_Dialoug, temp);
    // Closing only hides the dialog; the manager keeps the slider references it was given.
    if (!temp) return;
    // The sliders show the volumes as they are and move them through the one sound manager.
    if (SoundManager_Script* s = SoundManager_Script::_instance.get()) {
        s->volumeSilder = volumeSilder_ref;
        s->musicSilder = musicSilder_ref;
        // Reads the volume in effect, not the stored one.
        if (Slider* v = volumeSilder_ref.get()) v->set_value_silently(AudioListener::volume());
        if (Slider* m = musicSilder_ref.get(); m != nullptr) {
            // Without a music channel the slider keeps its old position.
            if (const AudioSource* music = s->channel(SoundManager_Script::kMusicChannel))
                m->set_value_silently(music->volume);
        }
    }
    // A level other than 1, 3 or 5 leaves all three marks hidden.
    const int level = QualitySettings::level();
    set_active(lowCheck, level == kLowQualityLevel);
    set_active(mediumCheck, level == kMediumQualityLevel);
    set_active(highCheck, level == kHighQualityLevel);
}

void SettingsPanel::changeVolume() {
    if (SoundManager_Script* s = SoundManager_Script::_instance.get()) s->changeVolume();
}

void SettingsPanel::changeMusic_Vol() {
    if (SoundManager_Script* s = SoundManager_Script::_instance.get()) s->changeMusic_Vol();
}

void SettingsPanel::quality_arg(const std::string& temp) {
    apply_quality_choice(temp, lowCheck, mediumCheck, highCheck);
}

void SettingsPanel::reflect_handlers(FieldVisitor& v) {
    v.handler<&SettingsPanel::settingsDialoug>("settingsDialoug");
    v.handler<&SettingsPanel::quality_arg>("changeQuality_Settings");
    v.handler<&SettingsPanel::changeVolume>("changeVolume");
    v.handler<&SettingsPanel::changeMusic_Vol>("changeMusic_Vol");
}

}  // namespace rh
