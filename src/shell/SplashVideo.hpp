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
    static constexpr std::array<std::string_view, 5> kVideoFiles = {"Brisk.mp4", "ORV.mp4", "Cobalt.mp4",
                                                                    "Lantern.mp4", "Mosk.mp4"};

    bool briskSplash = false;
    bool orvSplash = false;
    bool cobaltSplash = false;
    bool lanternSplash = false;
    bool moskSplash = false;
    // Where the video files are; the files are addressed by their names alone.
    std::string videoFolder;
    Ref<VideoPlayer> videoPlayer;

    // The file of the first switch that is on; empty when all are off.
    std::string_view chosen_file() const;

    void Start() override;
    void Update() override;
    bool OnPointerDown(const PointerEvent&) override;
    void reflect(FieldVisitor& v) override;

private:
    void open_menu();
    bool playing_ = false;
    bool leaving_ = false;
};

}  // namespace rh
