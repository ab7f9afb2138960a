#pragma once
// One video stream decoded with FFmpeg: its first video stream, each frame turned into RGBA
// as time reaches it. The frame buffer follows every decoded frame's size, so a stream whose
// size changes midway is shown whole at each size. VideoPlayer plays files through it; the
// fuzzer feeds it bytes through the same demuxer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/Video.hpp"

namespace rh {

class VideoSource;

class VideoDecoder {
public:
    // Larger frames than this are refused (whole file) or skipped (a frame midway).
    static constexpr int kMaxSide = 4096;

    // Empty, with why in error, when the input cannot be opened or its first frame decoded;
    // a path that names anything but a regular file is refused without waiting on it.
    static std::unique_ptr<VideoDecoder> open_file(const std::string& path, std::string& error);
    // bytes must outlive the decoder.
    static std::unique_ptr<VideoDecoder> open_bytes(std::span<const std::uint8_t> bytes, std::string& error);

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Shows in out the latest frame due at t seconds from the start.
    void advance(double t, VideoFrame& out);
    double time() const;
    double length() const;  // seconds; 0 when unknown
    bool finished() const;

private:
    struct State;
    static std::unique_ptr<VideoDecoder> from(std::unique_ptr<VideoSource> source, std::string& error);
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace rh
