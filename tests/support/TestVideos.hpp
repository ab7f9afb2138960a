#pragma once
// Video files made for a test with FFmpeg's own encoder, for what the shipped splash
// videos never do.
#include <string>

namespace rh::test {

struct Colour {
    unsigned char r, g, b;
};

// H.264 in MPEG-TS at 30 frames a second: frames of `first` colour at 64 × 64, then, in the
// same stream, frames of `second` colour at 1280 × 720, as a splash whose frame size changes
// mid-stream. Empty when written, else why not.
std::string write_two_size_stream(const std::string& path, Colour first, Colour second, int frames_per_size = 30);

}  // namespace rh::test
