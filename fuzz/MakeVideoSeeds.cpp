// Writes the video fuzzer's own seeds beside the shipped splash videos: a stream whose
// frame size changes midway.
#include <cstdio>
#include <string>

#include "support/TestVideos.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_video_seeds DIR\n");
        return 2;
    }
    const std::string error =
        rh::test::write_two_size_stream(std::string(argv[1]) + "/two_sizes.ts", {200, 30, 30}, {30, 200, 30}, 4);
    if (!error.empty()) std::fprintf(stderr, "make_video_seeds: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
