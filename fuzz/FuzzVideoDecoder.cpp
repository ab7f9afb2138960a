// Any bytes named as a splash video go through the same demuxer and decoder as a file:
// they are refused, or every frame they give is whole at its own size. The frames are
// read end to end, so a buffer smaller than its frame shows under the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/VideoDecoder.hpp"

namespace {

constexpr int kFramesPerInput = 48;  // enough for a size change; keeps each input quick
constexpr double kFrameSeconds = 1.0 / 30.0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto decoder = rh::VideoDecoder::open_bytes(std::span(data, size), error);
    if (!decoder) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    rh::VideoFrame frame;
    unsigned sum = 0;
    for (int i = 0; i < kFramesPerInput && !decoder->finished(); ++i) {
        decoder->advance(i * kFrameSeconds, frame);
        if (frame.rgba == nullptr) continue;
        if (frame.width <= 0 || frame.height <= 0 || frame.width > rh::VideoDecoder::kMaxSide ||
            frame.height > rh::VideoDecoder::kMaxSide) {
            std::abort();
        }
        const std::size_t bytes = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4;
        for (std::size_t at = 0; at < bytes; at += 61) sum += frame.rgba[at];
        sum += frame.rgba[bytes - 1];
    }
    volatile unsigned keep = sum;  // the reads above are the check
    (void)keep;
    return 0;
}
