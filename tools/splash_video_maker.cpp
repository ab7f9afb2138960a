// Makes one brand's splash video: an animated title card (the brand name fading
// in over a deep-water gradient with rising bubbles), H.264 in MP4. Built and
// run at build time; every option that could vary between runs is pinned, so
// the same inputs give the same bytes.
//   splash_video_maker OUT.mp4 TITLE R G B SECONDS
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

namespace {

// Width and height must stay even, because to_yuv stores one colour sample for each block of 2 × 2
// pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kFps = 30;

// 5 × 7 capitals, one byte per row, the low five bits from left to right.
struct Glyph {
    char c;
    std::array<std::uint8_t, 7> rows;
};
// In A the top row 0x0E is 01110, the three middle columns. Only capitals are present.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
};

// Returns null for a character without a glyph, such as a space, a digit or a small letter;
// Canvas::text then leaves a blank of the same width.
const Glyph* glyph(char c) {
    for (const Glyph& g : kFont) {
        if (g.c == c) return &g;
    }
    return nullptr;
}

// Components run from 0 to 1. Drawing does not clamp them; byte() does so on conversion.
struct Rgb {
    float r, g, b;
};

// The picture as rows of floats from the top left. One canvas serves the whole video, which works
// because draw_card overwrites every pixel before it blends anything.
class Canvas {
public:
    std::vector<Rgb> px = std::vector<Rgb>(static_cast<std::size_t>(kWidth) * kHeight);

    // Moves the pixel towards c by the share a: 0.2 blended with 1.0 at 0.35 becomes 0.48. Points
    // off the picture are ignored, so shapes and text may overlap its edges, and this check is
    // what keeps them inside px.
    void blend(int x, int y, Rgb c, float a) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || a <= 0.0f) return;
        Rgb& p = px[static_cast<std::size_t>(y) * kWidth + x];
        p = {p.r + (c.r - p.r) * a, p.g + (c.g - p.g) * a, p.b + (c.b - p.b) * a};
    }

    // Text centred on (cx, y), each font pixel scale × scale.
    void text(const std::string& s, int cx, int y, int scale, Rgb c, float a) {
        // Five columns and one of spacing per letter; the spacing after the last letter is taken
        // off for centring. PRESENTS at scale 3 is 8 × 18 - 3 = 141 wide and starts at 320 - 70 =
        // 250. At the title's scale of 10, ten letters take 590 pixels, and eleven take 650 and
        // are cut at both sides.
        const int advance = 6 * scale;
        int x = cx - (static_cast<int>(s.size()) * advance - scale) / 2;
        for (char ch : s) {
            if (const Glyph* g = glyph(ch)) {
                for (int row = 0; row < 7; ++row) {
                    for (int col = 0; col < 5; ++col) {
                        // Bit 4 is the leftmost column, so column 0 shifts by 4 and column 4 by 0.
                        if (((g->rows[static_cast<std::size_t>(row)] >> (4 - col)) & 1) == 0) continue;
                        for (int dy = 0; dy < scale; ++dy) {
                            for (int dx = 0; dx < scale; ++dx) blend(x + col * scale + dx, y + row * scale + dy, c, a);
                        }
                    }
                }
            }
            x += advance;
        }
    }

    void disc(float cx, float cy, float radius, Rgb c, float a) {
        const int r = static_cast<int>(std::ceil(radius));
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                const float d = std::sqrt(static_cast<float>(x * x + y * y));
                // The outer 1.5 pixels get the full strength and the inside 0.35 of it, which
                // makes a bubble with a bright rim. For a radius of 5 the rim starts beyond 3.5.
                if (d <= radius)
                    blend(static_cast<int>(cx) + x, static_cast<int>(cy) + y, c,
                          a * (d > radius - 1.5f ? 1.0f : 0.35f));
            }
        }
    }
};

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Paints one frame from back to front: water, light, bubbles, then text. It depends only on its
// arguments and keeps nothing between calls, so a given t gives the same picture whatever was
// drawn before.
void draw_card(Canvas& cv, const std::string& title, Rgb brand, float t, float seconds) {
    for (int y = 0; y < kHeight; ++y) {
        const float depth = static_cast<float>(y) / kHeight;
        // Red and green fall from 0.55 of the brand colour at the surface to about 0.15 at the
        // bottom; blue stays a little stronger, so the depths look blue.
        const Rgb c{brand.r * (0.55f - 0.4f * depth), brand.g * (0.55f - 0.4f * depth),
                    brand.b * (0.6f - 0.4f * depth) + 0.05f};
        for (int x = 0; x < kWidth; ++x) cv.px[static_cast<std::size_t>(y) * kWidth + x] = c;
    }
    // Light shafts sway slowly from the surface.
    for (int shaft = 0; shaft < 4; ++shaft) {
        // The four shafts start around x = 90, 240, 390 and 540 and sway by 20 pixels. Further
        // down each one moves right, widens from 18 to about 61 pixels and fades out.
        const float base =
            90.0f + 150.0f * static_cast<float>(shaft) + 20.0f * std::sin(t * 0.8f + static_cast<float>(shaft));
        for (int y = 0; y < kHeight; ++y) {
            const float width = 18.0f + static_cast<float>(y) * 0.12f;
            const float a = 0.07f * (1.0f - static_cast<float>(y) / kHeight);
            for (int x = static_cast<int>(base + static_cast<float>(y) * 0.3f);
                 x < static_cast<int>(base + static_cast<float>(y) * 0.3f + width); ++x) {
                cv.blend(x, y, {0.8f, 0.95f, 1.0f}, a);
            }
        }
    }
    // Bubbles on fixed tracks, so every run draws the same ones.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // The unsigned product wraps at 32 bits by design. Dropping the low 8 bits leaves 24,
        // which a float holds exactly, so the result is at least 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < 28; ++i) {
        // The order of the four draws is part of the picture: a draw added or moved here changes
        // this bubble and those after it.
        const float x0 = next() * kWidth;
        const float speed = 40.0f + next() * 70.0f;
        const float phase = next() * kHeight;
        const float radius = 2.0f + next() * 5.0f;
        // The climb repeats every 380 pixels while the centre goes from 370 to -10. With a radius
        // below 7 the bubble is out of sight at both ends, so its jump back to the bottom does not
        // show.
        const float y = std::fmod(phase + speed * t, static_cast<float>(kHeight + 20));
        cv.disc(x0 + 6.0f * std::sin(t * 2.0f + static_cast<float>(i)), static_cast<float>(kHeight + 10) - y, radius,
                {0.85f, 0.95f, 1.0f}, 0.6f);
    }
    // The title appears between 0.3 and 1.2 s and everything written fades over the last 0.5 s, so
    // a video shorter than 1.7 s does not reach a full-strength title. At half fade-in the title
    // is still 10 pixels below its resting place.
    const float fade_in = clamp01((t - 0.3f) / 0.9f);
    const float fade_out = clamp01((seconds - t) / 0.5f);
    const float a = fade_in * fade_out;
    const int rise = static_cast<int>(20.0f * (1.0f - fade_in));
    // The dark copy, 3 pixels right and down, is a shadow and has to be drawn before the white
    // title.
    cv.text(title, kWidth / 2 + 3, 130 + rise + 3, 10, {0.0f, 0.0f, 0.05f}, a * 0.5f);
    cv.text(title, kWidth / 2, 130 + rise, 10, {1.0f, 1.0f, 1.0f}, a);
    // The underline grows from x = 200 to 440 between 0.8 and 1.6 s. Its length also carries
    // fade_out, so it shortens again while it fades.
    const float line = clamp01((t - 0.8f) / 0.8f) * fade_out;
    for (int x = 0; x < static_cast<int>(240.0f * line); ++x) {
        for (int y = 0; y < 3; ++y) cv.blend(kWidth / 2 - 120 + x, 218 + y, {1.0f, 0.82f, 0.2f}, fade_out);
    }
    cv.text("PRESENTS", kWidth / 2, 236, 3, {0.85f, 0.95f, 1.0f}, clamp01((t - 1.2f) / 0.6f) * fade_out);
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// BT.601 limited range, 4:2:0.
void to_yuv(const Canvas& cv, AVFrame& f) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb& p = cv.px[static_cast<std::size_t>(y) * kWidth + x];
            // Black gives 16 and white 16 + 219 = 235. byte() multiplies by 255, hence the
            // division here. Rows are addressed through linesize because the encoder's buffers may
            // be padded beyond the picture width.
            f.data[0][y * f.linesize[0] + x] = byte((16.0f + 65.481f * p.r + 128.553f * p.g + 24.966f * p.b) / 255.0f);
        }
    }
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth / 2; ++x) {
            Rgb avg{0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const Rgb& p = cv.px[static_cast<std::size_t>(y * 2 + dy) * kWidth + x * 2 + dx];
                    avg = {avg.r + p.r / 4, avg.g + p.g / 4, avg.b + p.b / 4};
                }
            }
            // The three weights add up to zero in both colour planes, so any grey gives the
            // neutral 128.
            f.data[1][y * f.linesize[1] + x] =
                byte((128.0f - 37.797f * avg.r - 74.203f * avg.g + 112.0f * avg.b) / 255.0f);
            f.data[2][y * f.linesize[2] + x] =
                byte((128.0f + 112.0f * avg.r - 93.786f * avg.g - 18.214f * avg.b) / 255.0f);
        }
    }
}

// Prints the message, with FFmpeg's own text when a code is given, and returns the exit status so
// that main can return its result directly.
int fail(const char* what, int code = 0) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    if (code != 0) av_strerror(code, buf, sizeof buf);
    std::fprintf(stderr, "splash_video_maker: %s %s\n", what, buf);
    return 1;
}

// Owns the FFmpeg objects, so each early return in main releases whatever exists by then; the free
// calls accept null pointers. The file is closed before its context is freed, because
// avformat_free_context does not close it.
struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    ~Output() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            if (format->pb != nullptr) avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }
};

// Hands one frame to the encoder and writes each packet that is ready; a null frame flushes it.
// One frame may yield no packet, so EAGAIN, which asks for more input, and EOF, the end of a
// flush, both count as success.
int drain(Output& o, AVStream* stream, AVFrame* frame) {
    int rc = avcodec_send_frame(o.codec, frame);
    if (rc < 0) return rc;
    while ((rc = avcodec_receive_packet(o.codec, o.packet)) == 0) {
        // The encoder counts in frames of 1/30 s, but the muxer may choose a finer unit. With
        // 1/15360, for example, timestamp 1 becomes 512; unscaled, the video would play at the
        // wrong speed.
        av_packet_rescale_ts(o.packet, o.codec->time_base, stream->time_base);
        o.packet->stream_index = stream->index;
        // The call takes over the packet's data and leaves it blank, so the same packet can be
        // used for the next receive.
        if (int w = av_interleaved_write_frame(o.format, o.packet); w < 0) return w;
    }
    return rc == AVERROR(EAGAIN) || rc == AVERROR_EOF ? 0 : rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: splash_video_maker OUT.mp4 TITLE R G B SECONDS\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string title = argv[2];
    const Rgb brand{std::strtof(argv[3], nullptr), std::strtof(argv[4], nullptr), std::strtof(argv[5], nullptr)};
    const float seconds = std::strtof(argv[6], nullptr);
    // Written as a negation so that NaN is refused too. Text that is not a number reads as 0 and
    // fails here as well.
    if (!(seconds > 0.0f && seconds <= 10.0f)) return fail("SECONDS must be in (0, 10]");
    av_log_set_level(AV_LOG_ERROR);

    Output o;
    if (int rc = avformat_alloc_output_context2(&o.format, nullptr, "mp4", out.c_str()); rc < 0) {
        return fail("cannot set up the MP4 output", rc);
    }
    // Keeps details that vary by library build out of the file; the codec needs its own flag for
    // the same reason.
    o.format->flags |= AVFMT_FLAG_BITEXACT;
    const AVCodec* h264 = avcodec_find_encoder_by_name("libx264");
    if (h264 == nullptr) return fail("libavcodec was built without libx264");
    o.codec = avcodec_alloc_context3(h264);
    o.codec->width = kWidth;
    o.codec->height = kHeight;
    o.codec->time_base = {1, kFps};
    o.codec->framerate = {kFps, 1};
    o.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    o.codec->gop_size = kFps * 2;
    // Without B-frames the packets leave the encoder in display order.
    o.codec->max_b_frames = 0;
    o.codec->thread_count = 1;  // threaded encoding may order decisions differently run to run
    o.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 keeps the decoder's parameters in its header instead of in the stream, and the encoder
    // must know this before it is opened.
    if (o.format->oformat->flags & AVFMT_GLOBALHEADER) o.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* opts = nullptr;
    av_dict_set(&opts, "preset", "medium", 0);
    av_dict_set(&opts, "crf", "30", 0);
    av_dict_set(&opts, "x264-params", "threads=1:lookahead-threads=1:sliced-threads=0", 0);
    const int opened = avcodec_open2(o.codec, h264, &opts);
    // Opening leaves unrecognised options in the dictionary, so it is freed before the result is
    // checked, on success and failure alike.
    av_dict_free(&opts);
    if (opened < 0) return fail("cannot open the H.264 encoder", opened);

    AVStream* stream = avformat_new_stream(o.format, nullptr);
    if (stream == nullptr) return fail("cannot add the video stream");
    stream->time_base = o.codec->time_base;
    // Must follow avcodec_open2, which fills in the parameters that the header needs.
    avcodec_parameters_from_context(stream->codecpar, o.codec);
    if (int rc = avio_open(&o.format->pb, out.c_str(), AVIO_FLAG_WRITE); rc < 0) return fail("cannot write", rc);
    if (int rc = avformat_write_header(o.format, nullptr); rc < 0) return fail("cannot write the header", rc);

    o.frame = av_frame_alloc();
    o.packet = av_packet_alloc();
    // Format and size must be set before av_frame_get_buffer, which works out the planes from
    // them.
    o.frame->format = AV_PIX_FMT_YUV420P;
    o.frame->width = kWidth;
    o.frame->height = kHeight;
    if (av_frame_get_buffer(o.frame, 0) < 0) return fail("out of memory");

    Canvas cv;
    // 2.5 s gives 75 frames. The last is drawn at t = 74/30, where the fade-out is at about 0.07,
    // so the text is almost gone when the video ends.
    const int frames = static_cast<int>(std::lround(seconds * kFps));
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the previous picture's buffer; this call makes a private copy
        // in that case, so drawing cannot change a frame waiting to be encoded.
        if (av_frame_make_writable(o.frame) < 0) return fail("out of memory");
        draw_card(cv, title, brand, static_cast<float>(i) / kFps, seconds);
        to_yuv(cv, *o.frame);
        o.frame->pts = i;
        if (int rc = drain(o, stream, o.frame); rc < 0) return fail("encoding failed", rc);
    }
    // The encoder holds frames back for its lookahead. They have to be flushed before the trailer,
    // which writes the index that players need, or the end of the video would be missing.
    if (int rc = drain(o, stream, nullptr); rc < 0) return fail("encoding failed", rc);
    if (int rc = av_write_trailer(o.format); rc < 0) return fail("cannot finish the file", rc);
    return 0;
}
