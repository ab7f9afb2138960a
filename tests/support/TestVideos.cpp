/*
 * Writes an MPEG-TS file with one H.264 stream whose picture size changes midway, each part in a
 * solid colour. The public function opens the output and calls encode once per size: the first
 * call creates the stream and writes the header, the second reuses both and carries the timestamps
 * on. Errors travel as strings, empty meaning success, and the muxer's destructor releases the
 * output on every return.
 */
#include "support/TestVideos.hpp"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace rh::test {
namespace {

constexpr int kFps = 30;

struct Size {
    int width, height;
};

// Clamped before the cast, which would otherwise wrap: 300 would become 44.
unsigned char byte(double v) { return static_cast<unsigned char>(std::lround(v < 0 ? 0 : (v > 255 ? 255 : v))); }

// One solid frame, BT.601 limited range.
void fill(AVFrame& f, Colour c) {
    // White (255, 255, 255) gives y 235 with u and v at 128; black gives 16, 128, 128.
    const double r = c.r, g = c.g, b = c.b;
    const unsigned char y = byte(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
    const unsigned char u = byte(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
    const unsigned char v = byte(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
    // Rows are linesize bytes apart, which can be more than the width because of padding.
    for (int row = 0; row < f.height; ++row) {
        for (int col = 0; col < f.width; ++col) f.data[0][row * f.linesize[0] + col] = y;
    }
    // In 4:2:0 each chroma sample covers two by two pixels, so both planes have half the width and
    // height.
    for (int row = 0; row < f.height / 2; ++row) {
        for (int col = 0; col < f.width / 2; ++col) {
            f.data[1][row * f.linesize[1] + col] = u;
            f.data[2][row * f.linesize[2] + col] = v;
        }
    }
}

// The file must be closed before the context is freed, since the context holds the pointer to it.
// Returning early on null covers a failed allocation.
struct Muxer {
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    ~Muxer() {
        if (format == nullptr) return;
        if (format->pb != nullptr) avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

// Encodes frames [first_pts, first_pts + count) of one size with an encoder of
// its own, so the stream carries a new sequence header at the change.
std::string encode(Muxer& mux, Size size, Colour colour, int first_pts, int count) {
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (h264 == nullptr) return "no libx264";
    AVCodecContext* codec = avcodec_alloc_context3(h264);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    std::string error;
    codec->width = size.width;
    codec->height = size.height;
    codec->time_base = {1, kFps};
    codec->framerate = {kFps, 1};
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // Without B-frames, packets leave the encoder in display order.
    codec->max_b_frames = 0;
    codec->thread_count = 1;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "preset", "ultrafast", 0);
    const int opened = avcodec_open2(codec, h264, &opts);
    av_dict_free(&opts);
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width;
    frame->height = size.height;
    // Noted rather than returned, so that the frees at the end still run; the later steps are
    // skipped while error is set.
    if (opened < 0 || av_frame_get_buffer(frame, 0) < 0) error = "cannot set up the encoder";
    // Only the first call gets here, so the stream's parameters describe the first size and the
    // change shows only in the encoded data.
    if (mux.stream == nullptr && error.empty()) {
        mux.stream = avformat_new_stream(mux.format, nullptr);
        mux.stream->time_base = codec->time_base;
        avcodec_parameters_from_context(mux.stream->codecpar, codec);
        if (avformat_write_header(mux.format, nullptr) < 0) error = "cannot write the header";
    }
    // One frame in may give no packet or several, so everything ready is taken out each time. A
    // null frame tells the encoder to flush.
    const auto drain = [&](AVFrame* f) {
        if (avcodec_send_frame(codec, f) < 0) return false;
        while (avcodec_receive_packet(codec, packet) == 0) {
            // Writing the header may change the stream's time base. MPEG-TS uses 1/90000, so frame
            // 1 at 1/30 s becomes 3000.
            av_packet_rescale_ts(packet, codec->time_base, mux.stream->time_base);
            packet->stream_index = mux.stream->index;
            if (av_interleaved_write_frame(mux.format, packet) < 0) return false;
        }
        return true;
    };
    for (int i = 0; i < count && error.empty(); ++i) {
        // The encoder may still hold the last frame's buffer; this gives the frame a fresh copy in
        // that case, so filling it cannot alter a picture not yet encoded.
        if (av_frame_make_writable(frame) < 0) error = "out of memory";
        fill(*frame, colour);
        frame->pts = first_pts + i;
        if (error.empty() && !drain(frame)) error = "encoding failed";
    }
    // Flushes the frames the encoder still holds, which would otherwise be missing from the end of
    // this part.
    if (error.empty() && !drain(nullptr)) error = "encoding failed";
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    return error;
}

}  // namespace

std::string write_two_size_stream(const std::string& path, Colour first, Colour second, int frames_per_size) {
    av_log_set_level(AV_LOG_QUIET);  // the encoder's statistics are not the test's output
    Muxer mux;
    if (avformat_alloc_output_context2(&mux.format, nullptr, "mpegts", path.c_str()) < 0) return "no MPEG-TS muxer";
    if (avio_open(&mux.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return "cannot write " + path;
    // With 30 frames per size this part has timestamps 0 to 29 and the next 30 to 59, so playback
    // has no gap or overlap.
    if (std::string e = encode(mux, {64, 64}, first, 0, frames_per_size); !e.empty()) return e;
    if (std::string e = encode(mux, {1280, 720}, second, frames_per_size, frames_per_size); !e.empty()) return e;
    if (av_write_trailer(mux.format) < 0) return "cannot finish " + path;
    return {};
}

}  // namespace rh::test
