// Full-screen video: a VideoDecoder on the player's file, advanced as scaled time runs.
// Headless play decodes too, so the video's own length decides when it ends.
#include "platform/Video.hpp"

#include <string>

#include "engine/VideoDecoder.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"

namespace rh {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour<VideoPlayer>(other), url(other.url), playOnAwake(other.playOnAwake) {}
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::play() {
    std::string error;
    decoder_ = VideoDecoder::open_file(url, error);
    if (!decoder_) {
        log_line("Video " + url + " cannot be played: " + error);
        return false;
    }
    decoder_->advance(0.0, frame_);
    return true;
}

void VideoPlayer::stop() { decoder_.reset(); }

bool VideoPlayer::is_playing() const { return decoder_ != nullptr && !decoder_->finished(); }

double VideoPlayer::length() const { return decoder_ != nullptr ? decoder_->length() : 0.0; }

const VideoFrame& VideoPlayer::frame() const { return frame_; }

void VideoPlayer::Start() {
    if (playOnAwake && decoder_ == nullptr) play();
}

void VideoPlayer::Update() {
    if (!is_playing()) return;
    decoder_->advance(decoder_->time() + Time::delta_time(), frame_);
}

}  // namespace rh
