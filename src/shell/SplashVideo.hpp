#pragma once
// Scene 0: plays the brand video of the first switch that is on, full screen,
// then opens the menu scene; a touch or a key skips the video, and with every
// switch off the menu opens at once.
#include <array>
#include <string>
#include <string_view>

#include "platform/Component.hpp"
#include "platform/Video.hpp"

namespace rh {

class SplashVideo : public Behaviour<SplashVideo> {
public:
    static constexpr std::string_view kTypeName = "SplashVideo";
    static constexpr int kMenuScene = 1;
    static constexpr std::array<std::string_view, 5> kVideoFiles = {"Brisk.mp4", "ORV.mp4", "Cobalt.mp4", "Lantern.mp4",
                                                                    "Mosk.mp4"};

    // Fields, each declared once: type, name, initial value.
#define SPLASHVIDEO_FIELDS(X)                                                      \
    X(bool, briskSplash, false)                                                    \
    X(bool, orvSplash, false)                                                      \
    X(bool, cobaltSplash, false)                                                   \
    X(bool, lanternSplash, false)                                                  \
    X(bool, moskSplash, false)                                                     \
    /* Where the video files are; the files are addressed by their names alone. */ \
    X(std::string, videoFolder)                                                    \
    X(Ref<VideoPlayer>, videoPlayer)
    RH_LIVE_FIELDS(SPLASHVIDEO_FIELDS)
#undef SPLASHVIDEO_FIELDS

    // The file of the first switch that is on; empty when all are off.
    std::string_view chosen_file() const;

    void Start() override;
    void Update() override;
    bool OnPointerDown(const PointerEvent&) override;

private:
    void open_menu();
    bool playing_ = false;
    bool leaving_ = false;
};

}  // namespace rh
