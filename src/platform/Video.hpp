#pragma once
// Full-screen video. A VideoPlayer decodes its file as scaled time runs (so
// headless play takes the video's real length too); the windowed backend draws
// the current frame over everything, aspect kept, on black.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.hpp"

namespace rh {

class VideoDecoder;

struct VideoFrame {
    int width = 0;
    int height = 0;
    const std::uint8_t* rgba = nullptr;  // width × height × 4 bytes, valid until the next frame
    std::uint64_t serial = 0;            // changes whenever the pixels change
};

class VideoPlayer : public Behaviour<VideoPlayer> {
public:
    static constexpr std::string_view kTypeName = "VideoPlayer";
    // Fields, each declared once: type, name, initial value.
#define VIDEOPLAYER_FIELDS(X)             \
    X(std::string, url) /* a file path */ \
    X(bool, playOnAwake, true)
    RH_LIVE_FIELDS(VIDEOPLAYER_FIELDS)
#undef VIDEOPLAYER_FIELDS

    VideoPlayer();
    // A copy (from a template) takes the settings; it decodes nothing until played.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    // False (with a log line) when the file is missing or cannot be decoded.
    bool play();
    void stop();
    bool is_playing() const;
    double length() const;  // seconds; 0 when unknown
    const VideoFrame& frame() const;

    void Start() override;
    void Update() override;

private:
    std::unique_ptr<VideoDecoder> decoder_;
    VideoFrame frame_;
};

}  // namespace rh
