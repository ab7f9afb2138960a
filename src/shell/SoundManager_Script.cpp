/*
 * Keeps one live sound manager in _instance and plays music, clicks and results through audio
 * sources on its children. Playback looks its source up through channel and does nothing when that
 * gives null. Volumes travel two ways: the change methods take a slider's value, apply it and save
 * it, while the set methods take a value, apply it and move the slider without saving. A screen
 * with sliders has to assign volumeSilder and musicSilder before either way can reach them.
 */
#include "shell/SoundManager_Script.hpp"

#include <cmath>

#include "state/GamePrefs.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace rh {

Ref<SoundManager_Script> SoundManager_Script::_instance;

void SoundManager_Script::Awake() {
    if (SoundManager_Script* live = _instance.get(); live != nullptr && live != this) {
        // The first manager wins, with its clips and channels.
        destroy(game_object());
        return;
    }
    _instance = this;
    // Only an object without a parent is marked for keeping; a manager placed under another object
    // gets no such mark here.
    if (game_object().parent() == nullptr) keep_across_scenes(game_object());
}

void SoundManager_Script::OnDestroy() {
    // The test matters for a duplicate removed in Awake: its destruction must not clear the
    // reference to the manager that stays.
    if (_instance.get() == this) _instance.reset();
}

// Children are found by position, so reordering them in the scene changes which source plays what.
// A missing child and a child without an AudioSource both give null.
AudioSource* SoundManager_Script::channel(std::size_t index) const {
    GameObject* child = game_object().child(index);
    return child != nullptr ? child->get_component<AudioSource>() : nullptr;
}

void SoundManager_Script::changeVolume() {
    if (Slider* s = volumeSilder.get()) {
        AudioListener::set_volume(s->value);
        game_prefs().set(PrefKeys::savedVolume, s->value);
    }
}

void SoundManager_Script::changeMusic_Vol() {
    Slider* s = musicSilder.get();
    AudioSource* music = channel(kMusicChannel);
    // Both are needed before anything is saved, so a music volume that could not be applied does
    // not reach the store.
    if (s == nullptr || music == nullptr) return;
    music->volume = s->value;
    game_prefs().set(PrefKeys::savedMusicVolume, s->value);
}

namespace {
// A volume the listener and the sliders can take: NaN means full, the rest is clamped.
float usable_volume(float v) { return std::isnan(v) ? 1.0f : clamp01(v); }
}  // namespace

void SoundManager_Script::set_AudioListinerVolume(float temp) {
    temp = usable_volume(temp);
    AudioListener::set_volume(temp);
    // Silently: putting the slider where the store says is no change of the player's to save.
    if (Slider* s = volumeSilder.get()) s->set_value_silently(temp);
}

void SoundManager_Script::set_AudioListinerMusic(float temp) {
    temp = usable_volume(temp);
    if (AudioSource* music = channel(kMusicChannel)) music->volume = temp;
    if (Slider* s = musicSilder.get()) s->set_value_silently(temp);
}

void SoundManager_Script::playMusic_Sound(const AudioClip* temp) {
    if (AudioSource* music = channel(kMusicChannel)) {
        // The clip stays on the source, which lets gp_Sound_Resume play again without being given
        // one.
        music->clip = temp;
        music->play();
    }
}

void SoundManager_Script::gp_Sound_Stop() {
    if (AudioSource* music = channel(kMusicChannel)) music->stop();
}

void SoundManager_Script::gp_Sound_Resume() {
    if (AudioSource* music = channel(kMusicChannel)) music->play();
}

void SoundManager_Script::buttonClickSound() {
    if (AudioSource* click = channel(kClickChannel)) {
        click->clip = buttonClick;
        click->play();
    }
}

void SoundManager_Script::levelFail_Or_CompleteSound(const AudioClip* temp) {
    // Results have a channel of their own, so a button click does not replace their clip.
    if (AudioSource* result = channel(kResultChannel)) {
        result->clip = temp;
        result->play();
    }
}

void SoundManager_Script::Stop_levelFail_Or_CompleteSound() {
    if (AudioSource* result = channel(kResultChannel)) result->stop();
}

bool SoundManager_Script::result_channel_playing() const {
    const AudioSource* result = channel(kResultChannel);
    // A missing channel counts as not playing.
    return result != nullptr && result->is_playing();
}

void SoundManager_Script::reflect_handlers(FieldVisitor& v) {
    v.handler<&SoundManager_Script::changeVolume>("changeVolume");
    v.handler<&SoundManager_Script::changeMusic_Vol>("changeMusic_Vol");
    v.handler<&SoundManager_Script::gp_Sound_Stop>("gp_Sound_Stop");
    v.handler<&SoundManager_Script::gp_Sound_Resume>("gp_Sound_Resume");
    v.handler<&SoundManager_Script::buttonClickSound>("buttonClickSound");
    v.handler<&SoundManager_Script::Stop_levelFail_Or_CompleteSound>("Stop_levelFail_Or_CompleteSound");
}

// Clears only the reference and destroys nothing; the next manager to run Awake then becomes the
// live one.
void SoundManager_Script::reset_statics() { _instance.reset(); }

}  // namespace rh
