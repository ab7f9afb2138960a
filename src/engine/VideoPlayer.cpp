// Full-screen video decoded with FFmpeg: one file, its first video stream, each
// frame turned into RGBA as scaled time reaches it. Headless play decodes too,
// so the video's own length decides when it ends.
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/Video.hpp"

namespace rh {

namespace {

struct FormatCloser {
    void operator()(AVFormatContext* f) const noexcept { avformat_close_input(&f); }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const noexcept { avcodec_free_context(&c); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const noexcept { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const noexcept { av_packet_free(&p); }
};
struct ScalerCloser {
    void operator()(SwsContext* s) const noexcept { sws_freeContext(s); }
};

std::string av_error(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Our own videos are small and well formed; FFmpeg's chatter about a broken file
// would only repeat the one line we log.
void quiet_ffmpeg() {
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)once;
}

}  // namespace

struct VideoPlayer::Decoder {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecCloser> codec;
    std::unique_ptr<AVFrame, FrameCloser> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketCloser> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScalerCloser> scaler;
    std::vector<std::uint8_t> rgba;
    int stream = -1;
    double time_base = 0.0;
    double length = 0.0;
    double time = 0.0;
    bool frame_waiting = false;  // decoded, not yet due
    bool input_done = false;
    bool finished = false;

    // Empty with an error text when the file cannot be opened or decoded.
    static std::unique_ptr<Decoder> open(const std::string& path, std::string& error) {
        quiet_ffmpeg();
        auto d = std::make_unique<Decoder>();
        if (!d->frame || !d->packet) {
            error = "out of memory";
            return nullptr;
        }
        AVFormatContext* raw = nullptr;
        if (int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); rc < 0) {
            error = av_error(rc);
            return nullptr;
        }
        d->format.reset(raw);
        if (int rc = avformat_find_stream_info(raw, nullptr); rc < 0) {
            error = av_error(rc);
            return nullptr;
        }
        const AVCodec* codec = nullptr;
        d->stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
        if (d->stream < 0 || codec == nullptr) {
            error = "no video stream";
            return nullptr;
        }
        AVStream* s = raw->streams[d->stream];
        d->codec.reset(avcodec_alloc_context3(codec));
        if (!d->codec || avcodec_parameters_to_context(d->codec.get(), s->codecpar) < 0) {
            error = "cannot set up the decoder";
            return nullptr;
        }
        d->codec->thread_count = 1;  // a small video; one thread keeps frames in step with time
        if (int rc = avcodec_open2(d->codec.get(), codec, nullptr); rc < 0) {
            error = av_error(rc);
            return nullptr;
        }
        const int w = d->codec->width;
        const int h = d->codec->height;
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
            error = "unusable frame size";
            return nullptr;
        }
        d->scaler.reset(sws_getContext(w, h, d->codec->pix_fmt, w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                       nullptr, nullptr));
        if (!d->scaler) {
            error = "unsupported pixel format";
            return nullptr;
        }
        d->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        d->time_base = av_q2d(s->time_base);
        if (s->duration > 0) {
            d->length = static_cast<double>(s->duration) * d->time_base;
        } else if (raw->duration > 0) {
            d->length = static_cast<double>(raw->duration) / AV_TIME_BASE;
        }
        // The first frame must decode, or the file is broken.
        if (!d->receive()) {
            error = "no decodable frame";
            return nullptr;
        }
        return d;
    }

    double frame_seconds() const {
        const std::int64_t pts = frame->best_effort_timestamp;
        return pts == AV_NOPTS_VALUE ? time : static_cast<double>(pts) * time_base;
    }

    // Decodes the next frame into `frame`; false at the end of the stream or on an error.
    bool receive() {
        while (true) {
            const int rc = avcodec_receive_frame(codec.get(), frame.get());
            if (rc == 0) {
                frame_waiting = true;
                return true;
            }
            if (rc != AVERROR(EAGAIN)) return false;
            if (input_done) return false;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                input_done = true;
                avcodec_send_packet(codec.get(), nullptr);  // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec.get(), packet.get());
            av_packet_unref(packet.get());
        }
    }

    void show(VideoFrame& out) {
        std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {codec->width * 4, 0, 0, 0};
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, codec->height, dst, stride);
        out.width = codec->width;
        out.height = codec->height;
        out.rgba = rgba.data();
        out.serial += 1;
        frame_waiting = false;
    }

    // Shows the latest frame that is due at time t.
    void advance(double t, VideoFrame& out) {
        time = t;
        while (frame_waiting && frame_seconds() <= t + 1e-9) {
            show(out);
            if (!receive()) {
                frame_waiting = false;
                break;
            }
        }
        if (!frame_waiting && (length <= 0.0 || t >= length)) finished = true;
    }
};

VideoPlayer::VideoPlayer() = default;
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Behaviour<VideoPlayer>(other), url(other.url), playOnAwake(other.playOnAwake) {}
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::play() {
    std::string error;
    decoder_ = Decoder::open(url, error);
    if (!decoder_) {
        log_line("Video " + url + " cannot be played: " + error);
        return false;
    }
    decoder_->advance(0.0, frame_);
    return true;
}

void VideoPlayer::stop() { decoder_.reset(); }

bool VideoPlayer::is_playing() const { return decoder_ != nullptr && !decoder_->finished; }

double VideoPlayer::length() const { return decoder_ != nullptr ? decoder_->length : 0.0; }

const VideoFrame& VideoPlayer::frame() const { return frame_; }

void VideoPlayer::reflect(FieldVisitor& v) {
    RH_FIELD(v, url);
    RH_FIELD(v, playOnAwake);
}

void VideoPlayer::Start() {
    if (playOnAwake && decoder_ == nullptr) play();
}

void VideoPlayer::Update() {
    if (!is_playing()) return;
    decoder_->advance(decoder_->time + Time::delta_time(), frame_);
}

}  // namespace rh
