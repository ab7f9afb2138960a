/*
 * Pulls bytes from memory or a file descriptor through FFmpeg's demuxer, decoder and scaler, and
 * hands out RGBA pixels as the clock passes each frame's timestamp. State::open() builds that
 * chain once and leaves the first frame decoded but not shown. After that, advance() alternates
 * show(), which converts the waiting frame, with receive(), which decodes the one after it. This
 * lookahead of one frame, flagged by frame_waiting, is how the code knows whether the next picture
 * is due yet. State owns the whole chain, so a failed open() is undone by destroying it.
 */
#include "engine/VideoDecoder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/BoundedFile.hpp"
#include "engine/FileDescriptor.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace rh {

// Where the demuxer's bytes come from.
class VideoSource {
public:
    virtual ~VideoSource() = default;
    // Running out of bytes must be reported as AVERROR_EOF, not as 0.
    virtual int read(std::uint8_t* buf, int size) = 0;               // bytes read, or AVERROR_EOF / an error
    virtual std::int64_t seek(std::int64_t offset, int whence) = 0;  // AVSEEK_SIZE asks for the size
};

namespace {

// FFmpeg's free functions take the address of a pointer and null it; here that is the closer's own
// parameter, which is enough because unique_ptr has already let go of its copy.
struct FormatCloser {
    void operator()(AVFormatContext* f) const noexcept { avformat_close_input(&f); }
};
// FFmpeg may swap the buffer for another while probing, so the one to free is whatever io->buffer
// holds now, not the one open() allocated. avio_context_free() does not free it.
struct IoCloser {
    void operator()(AVIOContext* io) const noexcept {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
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

// av_strerror() writes a generic message even for a code it does not know, so the text is not
// empty; open() relies on that, since an empty string there means success.
std::string av_error(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// Our own videos are small and well formed; FFmpeg's chatter about a broken file
// would only repeat the one line we log.
void quiet_ffmpeg() {
    // The log level is global to the process, and the static initialiser sets it on the first call
    // only.
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    (void)once;
}

// The upper limit also bounds the arithmetic in show(): at 4096 by 4096 a row is 16384 bytes and
// the picture 64 MiB, so stride and size cannot overflow.
bool usable_size(int width, int height) {
    return width > 0 && height > 0 && width <= VideoDecoder::kMaxSide && height <= VideoDecoder::kMaxSide;
}

class MemorySource final : public VideoSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    int read(std::uint8_t* buf, int size) override {
        // Cannot wrap below zero: seek() refuses positions past the end and read() advances by at
        // most what is left, so at_ <= bytes_.size() holds throughout.
        const std::size_t left = bytes_.size() - at_;
        const std::size_t n = std::min(left, static_cast<std::size_t>(size));
        if (n == 0) return AVERROR_EOF;
        std::memcpy(buf, bytes_.data() + at_, n);
        at_ += n;
        return static_cast<int>(n);
    }
    std::int64_t seek(std::int64_t offset, int whence) override {
        const auto size = static_cast<std::int64_t>(bytes_.size());
        std::int64_t to = 0;
        // FFmpeg may add AVSEEK_FORCE to whence as a hint, so it is masked off before comparing.
        // With 100 bytes, SEEK_END and -10 lead to 90.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE: return size;
            case SEEK_SET: to = offset; break;
            case SEEK_CUR: to = static_cast<std::int64_t>(at_) + offset; break;
            case SEEK_END: to = size + offset; break;
            default: return AVERROR(EINVAL);
        }
        // The end itself is a valid position; the next read there reports AVERROR_EOF. A refused
        // seek leaves at_ where it was.
        if (to < 0 || to > size) return AVERROR(EINVAL);
        at_ = static_cast<std::size_t>(to);
        return to;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class FileSource final : public VideoSource {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    int read(std::uint8_t* buf, int size) override {
        while (true) {
            const ssize_t n = ::read(fd_.get(), buf, static_cast<std::size_t>(size));
            if (n > 0) return static_cast<int>(n);
            if (n == 0) return AVERROR_EOF;
            // A read interrupted by a signal is simply tried again; other errors go to FFmpeg as
            // negative codes.
            if (errno != EINTR) return AVERROR(errno);
        }
    }
    std::int64_t seek(std::int64_t offset, int whence) override {
        // AVSEEK_SIZE is FFmpeg's own request, unknown to lseek(), and must not move the file
        // position, so fstat() answers it.
        if ((whence & ~AVSEEK_FORCE) == AVSEEK_SIZE) {
            struct stat st {};
            return ::fstat(fd_.get(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : AVERROR(errno);
        }
        const off_t at = ::lseek(fd_.get(), static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : static_cast<std::int64_t>(at);
    }

private:
    FileDescriptor fd_;
};

// C-style callbacks for avio_alloc_context(); opaque is the VideoSource pointer given there, so
// the source must stay at its address for as long as the io context lives.
int read_packet(void* opaque, std::uint8_t* buf, int size) {
    return static_cast<VideoSource*>(opaque)->read(buf, size);
}
std::int64_t seek_source(void* opaque, std::int64_t offset, int whence) {
    return static_cast<VideoSource*>(opaque)->seek(offset, whence);
}

constexpr int kIoBufferBytes = 32 * 1024;

}  // namespace

struct VideoDecoder::State {
    // Declared in the order they are needed; destroyed the other way round.
    std::unique_ptr<VideoSource> source;
    // Holds a raw pointer to source and is itself used by format, hence its place between them.
    std::unique_ptr<AVIOContext, IoCloser> io;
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
    // True between a successful receive() and the show() that uses the frame up.
    bool frame_waiting = false;  // decoded, not yet due
    bool input_done = false;
    bool finished = false;

    // The empty string when the stream is ready and its first frame decoded, else why not.
    std::string open(std::unique_ptr<VideoSource> from) {
        if (!frame || !packet) return "out of memory";
        source = std::move(from);
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferBytes));
        if (buffer == nullptr) return "out of memory";
        // The 0 makes the context read-only, which is why there is no write callback.
        io.reset(avio_alloc_context(buffer, kIoBufferBytes, 0, source.get(), &read_packet, nullptr, &seek_source));
        if (!io) {
            // Without a context nothing owns the buffer yet, so IoCloser will not free it.
            av_free(buffer);
            return "out of memory";
        }
        AVFormatContext* raw = avformat_alloc_context();
        if (raw == nullptr) return "out of memory";
        raw->pb = io.get();
        // Tells FFmpeg that pb belongs to the caller, so closing the format leaves it for
        // IoCloser.
        raw->flags |= AVFMT_FLAG_CUSTOM_IO;
        if (int rc = avformat_open_input(&raw, nullptr, nullptr, nullptr); rc < 0) return av_error(rc);  // frees raw
        // Ownership passes only now: a failed avformat_open_input() has already freed raw, and
        // holding it earlier would free it twice.
        format.reset(raw);
        if (int rc = avformat_find_stream_info(raw, nullptr); rc < 0) return av_error(rc);
        const AVCodec* decoder = nullptr;
        // The two -1 mean no preferred stream and no related one; the call also picks the decoder.
        stream = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream < 0 || decoder == nullptr) return "no video stream";
        AVStream* s = raw->streams[stream];
        codec.reset(avcodec_alloc_context3(decoder));
        if (!codec || avcodec_parameters_to_context(codec.get(), s->codecpar) < 0) return "cannot set up the decoder";
        codec->thread_count = 1;  // a small video; one thread keeps frames in step with time
        if (int rc = avcodec_open2(codec.get(), decoder, nullptr); rc < 0) return av_error(rc);
        if (!usable_size(codec->width, codec->height)) return "unusable frame size";
        if (sws_isSupportedInput(codec->pix_fmt) == 0) return "unsupported pixel format";
        time_base = av_q2d(s->time_base);
        // The stream's own duration counts in time_base ticks: 180000 ticks of 1/90000 s are 2 s.
        // The container's counts in AV_TIME_BASE units, so 5000000 is 5 s. With neither known,
        // length stays 0 and advance() ends on the last frame instead.
        if (s->duration > 0) {
            length = static_cast<double>(s->duration) * time_base;
        } else if (raw->duration > 0) {
            length = static_cast<double>(raw->duration) / AV_TIME_BASE;
        }
        // The first frame must decode, or the file is broken.
        if (!receive()) return "no decodable frame";
        return {};
    }

    // A frame without a timestamp takes the current time, and since advance() sets time first, it
    // counts as due at once.
    double frame_seconds() const {
        const std::int64_t pts = frame->best_effort_timestamp;
        return pts == AV_NOPTS_VALUE ? time : static_cast<double>(pts) * time_base;
    }

    // Decodes the next frame into `frame`; false at the end of the stream or on an error.
    bool receive() {
        while (true) {
            // This call drops the previous contents of frame, so show() must have converted them
            // before receive() runs again.
            const int rc = avcodec_receive_frame(codec.get(), frame.get());
            if (rc == 0) {
                frame_waiting = true;
                return true;
            }
            // EAGAIN means the decoder needs another packet; any other code is the end of the
            // stream or an error.
            if (rc != AVERROR(EAGAIN)) return false;
            if (input_done) return false;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                // A read error is handled like the end of the file: frames the decoder still holds
                // come out first, then receive() returns false.
                input_done = true;
                avcodec_send_packet(codec.get(), nullptr);  // drain what the decoder holds
                continue;
            }
            if (packet->stream_index == stream) avcodec_send_packet(codec.get(), packet.get());
            // Packets of other streams are dropped here too; without the unref each
            // av_read_frame() would leak its data.
            av_packet_unref(packet.get());
        }
    }

    // The decoded frame in RGBA at its own size (a stream may change size at any frame); a
    // frame of a size or format that cannot be shown leaves the last one on screen.
    void show(VideoFrame& out) {
        // Cleared before the checks, so a frame that cannot be shown still counts as used and
        // playback moves on.
        frame_waiting = false;
        const int w = frame->width;
        const int h = frame->height;
        if (!usable_size(w, h)) return;
        // sws_getCachedContext() returns the old context if the parameters match, or frees it and
        // makes a new one. It therefore takes over the pointer, and release() keeps scaler from
        // freeing it again.
        scaler.reset(sws_getCachedContext(scaler.release(), w, h, static_cast<AVPixelFormat>(frame->format), w, h,
                                          AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) return;
        rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        std::uint8_t* dst[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, h, dst, stride);
        out.width = w;
        out.height = h;
        // out only borrows the buffer, which State owns; the next frame shown overwrites it.
        out.rgba = rgba.data();
        // Rises once for each converted frame, so an unchanged serial means an unchanged picture.
        out.serial += 1;
    }

    // Time is expected to run forward; an earlier t brings no earlier frame back. With frames at
    // 0, 0.04, 0.08 and 0.12 s and the first already shown, advance(0.1) converts the second and
    // third, leaves the third in out and keeps the fourth waiting. The 1e-9 absorbs rounding in
    // the timestamps.
    void advance(double t, VideoFrame& out) {
        time = t;
        while (frame_waiting && frame_seconds() <= t + 1e-9) {
            show(out);
            if (!receive()) {
                frame_waiting = false;
                break;
            }
        }
        // Running out of frames is not the end while a known length remains: the last picture
        // stays up until t reaches it.
        if (!frame_waiting && (length <= 0.0 || t >= length)) finished = true;
    }
};

// error is overwritten either way, so it ends up empty on success. The constructor is private,
// which rules out make_unique for the decoder itself.
std::unique_ptr<VideoDecoder> VideoDecoder::from(std::unique_ptr<VideoSource> source, std::string& error) {
    quiet_ffmpeg();
    auto state = std::make_unique<State>();
    error = state->open(std::move(source));
    return error.empty() ? std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state))) : nullptr;
}

std::unique_ptr<VideoDecoder> VideoDecoder::open_file(const std::string& path, std::string& error) {
    // Only a regular file: a FIFO would block the start-up in open(2) before the first frame.
    const int fd = open_regular_file(path, error);
    if (fd < 0) return nullptr;
    return from(std::make_unique<FileSource>(fd), error);
}

std::unique_ptr<VideoDecoder> VideoDecoder::open_bytes(std::span<const std::uint8_t> bytes, std::string& error) {
    return from(std::make_unique<MemorySource>(bytes), error);
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here because State is complete only in this file, and unique_ptr needs the full type to
// delete it.
VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::advance(double t, VideoFrame& out) { state_->advance(t, out); }
double VideoDecoder::time() const { return state_->time; }
double VideoDecoder::length() const { return state_->length; }
bool VideoDecoder::finished() const { return state_->finished; }

}  // namespace rh
