/*
 * Start either plays one video or goes straight to the menu scene; after that, Update and
 * OnPointerDown wait for a reason to leave, and each way out ends in open_menu, which acts only
 * once.
 */
#include "shell/SplashVideo.hpp"

#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace rh {

std::string_view SplashVideo::chosen_file() const {
    // Same order as kVideoFiles, because the loop pairs them by index: with orvSplash and
    // moskSplash both on, index 1 wins and ORV.mp4 plays.
    const bool switches[] = {briskSplash, orvSplash, cobaltSplash, lanternSplash, moskSplash};
    for (std::size_t i = 0; i < kVideoFiles.size(); ++i) {
        if (switches[i]) return kVideoFiles[i];
    }
    return {};
}

void SplashVideo::Start() {
    const std::string_view file = chosen_file();
    VideoPlayer* player = videoPlayer.get();
    if (file.empty() || player == nullptr) {
        open_menu();
        return;
    }
    player->url = videoFolder.empty() ? std::string(file) : videoFolder + "/" + std::string(file);
    if (!player->play()) {
        log_line("Splash video " + std::string(file) + " could not be played; opening the menu");
        open_menu();
        return;
    }
    playing_ = true;
}

void SplashVideo::Update() {
    if (!playing_ || leaving_) return;
    VideoPlayer* player = videoPlayer.get();
    if (player == nullptr || !player->is_playing() || Input::any_key_down()) open_menu();
}

bool SplashVideo::OnPointerDown(const PointerEvent&) {
    if (playing_) open_menu();
    return true;
}

void SplashVideo::open_menu() {
    if (leaving_) return;
    // Set before the scene load, so a later touch or Update can't load the menu twice.
    leaving_ = true;
    if (VideoPlayer* player = videoPlayer.get()) player->stop();
    load_scene(kMenuScene);
}

}  // namespace rh
