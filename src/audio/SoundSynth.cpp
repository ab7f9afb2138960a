#include "audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace rh {

namespace {

constexpr double kTau = 6.283185307179586;
constexpr double kPiD = kTau / 2.0;
// The music's highest note with its overtone is near 4.2 kHz; above this nothing of it is kept.
constexpr double kMusicBand = 6000.0;

// A fixed-seed noise source, so every start makes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::size_t frames(float seconds) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(kSynthRate));
}

double midi_hz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A sine by rotation: one multiply-add per sample instead of a call to sin.
class Sine {
public:
    explicit Sine(double hz) : step_c_(std::cos(kTau * hz / kSynthRate)), step_s_(std::sin(kTau * hz / kSynthRate)) {}
    double next() {
        const double out = s_;
        const double s = s_ * step_c_ + c_ * step_s_;
        c_ = c_ * step_c_ - s_ * step_s_;
        s_ = s;
        return out;
    }

private:
    double step_c_, step_s_;
    double s_ = 0.0, c_ = 1.0;
};

// A raised-cosine ramp over n samples (0 at i = 0, 1 at i = n): a step in loudness
// is heard as a click and spreads energy to the top of the band, a smooth rise is not.
double smooth_ramp(std::size_t i, std::size_t n) {
    if (i >= n) return 1.0;
    return 0.5 - 0.5 * std::cos(kPiD * static_cast<double>(i) / static_cast<double>(n));
}

// A struck tone: sine with one overtone and an exponential decay, added at `start`.
// It eases in, and eases out once it has decayed to a thousandth, rather than
// stopping there with a step. In a loop (wrap) a tone ringing past the end goes on
// at the start, where the loop takes it up again.
void add_tone(std::vector<float>& out, double start, double hz, double length, float gain, double decay,
              bool wrap = false) {
    if (out.empty()) return;
    const auto first = static_cast<std::size_t>(start * kSynthRate);
    const double audible = decay > 0.0 ? std::min(length, std::log(1000.0) / decay) : length;
    const std::size_t count = frames(static_cast<float>(audible));
    const double fall = std::exp(-decay / kSynthRate);
    const std::size_t attack = kSynthRate / 100;
    const std::size_t release = std::min<std::size_t>(kSynthRate / 40, count / 2);
    Sine fundamental(hz);
    Sine overtone(2.0 * hz);
    double env = 1.0;
    for (std::size_t i = 0; i < count && (wrap || first + i < out.size()); ++i) {
        const double shape = smooth_ramp(i, attack) * smooth_ramp(count - i, release);
        const double s = fundamental.next() + 0.3 * overtone.next();
        out[(first + i) % out.size()] += static_cast<float>(s * env * shape * gain);
        env *= fall;
    }
}

// A low-pass of the given cutoff as a windowed sinc (Kaiser window, beta 9: about
// 90 dB down in its stop band), odd in length so it delays by a whole number of samples.
std::vector<double> low_pass_taps(double cutoff_hz, int taps) {
    const auto bessel_i0 = [](double x) {
        double sum = 1.0, term = 1.0;
        for (int k = 1; k < 40; ++k) {
            term *= (x / (2.0 * k)) * (x / (2.0 * k));
            sum += term;
        }
        return sum;
    };
    constexpr double kBeta = 9.0;
    const double fc = cutoff_hz / kSynthRate;  // cycles per sample
    const int half = taps / 2;
    std::vector<double> h(static_cast<std::size_t>(2 * half + 1));
    double sum = 0.0;
    for (int n = -half; n <= half; ++n) {
        const double sinc = n == 0 ? 2.0 * fc : std::sin(kTau * fc * n) / (kPiD * n);
        const double r = static_cast<double>(n) / half;
        const double window = bessel_i0(kBeta * std::sqrt(std::max(0.0, 1.0 - r * r))) / bessel_i0(kBeta);
        h[static_cast<std::size_t>(n + half)] = sinc * window;
        sum += sinc * window;
    }
    for (double& c : h) c /= sum;  // unity gain at 0 Hz
    return h;
}

// The music band-limited: nothing of it above the cutoff reaches the mix. The loop is
// filtered as a loop (its end runs into its start), so the seam stays seamless.
void band_limit_loop(std::vector<float>& x, double cutoff_hz) {
    if (x.empty()) return;
    const std::vector<double> h = low_pass_taps(cutoff_hz, 127);
    const std::size_t n = x.size(), half = h.size() / 2;
    const std::size_t back = n - half % n;  // i + k + back is i + k - half, modulo n
    std::vector<float> y(n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        double acc = 0.0;
        for (std::size_t k = 0; k < h.size(); ++k) acc += h[k] * x[(i + k + back) % n];
        y[i] = static_cast<float>(acc);
    }
    x.swap(y);
}

// One bubble: a short blip whose pitch rises as it goes, added at `at` seconds.
void add_bubble(std::vector<float>& out, double at, double base_hz, float length, double gain, double decay) {
    const auto first = static_cast<std::size_t>(at * kSynthRate);
    for (std::size_t k = 0; k < frames(length) && first + k < out.size(); ++k) {
        const double u = static_cast<double>(k) / kSynthRate;
        out[first + k] += static_cast<float>(gain * std::exp(-u * decay) * std::sin(kTau * (base_hz + 5000.0 * u) * u));
    }
}

// Slow chords with a plucked arpeggio over them; the length is whole bars so the loop is seamless.
std::vector<float> calm_music(float seconds, const int (&chords)[4][3], double bar_seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    const double total = static_cast<double>(out.size()) / kSynthRate;
    int bar = 0;
    for (double start = 0.0; start + 1e-6 < total; start += bar_seconds, ++bar) {
        const int(&chord)[3] = chords[bar % 4];
        for (int note : chord) {
            Sine tone(midi_hz(note));
            Sine swell(0.5 / bar_seconds);  // swells in and out within the bar
            const auto first = static_cast<std::size_t>(start * kSynthRate);
            const std::size_t count = frames(static_cast<float>(bar_seconds));
            for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
                out[first + i] += static_cast<float>(0.08 * swell.next() * tone.next());
            }
        }
        for (int step = 0; step < 8; ++step) {
            const int note = chord[step % 3] + (step >= 3 && step < 6 ? 12 : 0);
            add_tone(out, start + step * bar_seconds / 8.0, midi_hz(note + 12), bar_seconds / 2.0, 0.09f, 3.0, true);
        }
    }
    band_limit_loop(out, kMusicBand);
    return out;
}

std::vector<float> ambience(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(7);
    float low = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        low += 0.02f * (noise.next() - low);  // a deep rumble: heavily smoothed noise
        const double swell = 0.6 + 0.4 * std::sin(kTau * t / 7.5);
        out[i] = static_cast<float>(low * 2.5 * swell);
    }
    // A few bubbles rise now and then.
    for (double t = 1.3; t < seconds - 0.5; t += 2.7) {
        for (int b = 0; b < 3; ++b) add_bubble(out, t + b * 0.09, 500.0 + b * 150.0, 0.06f, 0.12, 60.0);
    }
    return out;
}

std::vector<float> click(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        const double env = std::exp(-t * 60.0);
        out[i] = static_cast<float>(env * (0.5 * std::sin(kTau * 1400.0 * t) + 0.15 * noise.next()));
    }
    return out;
}

std::vector<float> sting(float seconds, std::initializer_list<int> notes, double spacing, double decay) {
    std::vector<float> out(frames(seconds), 0.0f);
    double at = 0.0;
    for (int note : notes) {
        add_tone(out, at, midi_hz(note), seconds - at, 0.3f, decay);
        at += spacing;
    }
    return out;
}

std::vector<float> spear(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(11);
    float band = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        band += 0.25f * (noise.next() - band);
        const double whoosh = std::exp(-t * 9.0) * std::min(1.0, t / 0.015);
        const double thump = std::exp(-t * 30.0) * std::sin(kTau * (90.0 - 40.0 * t) * t);
        out[i] = static_cast<float>(0.6 * band * whoosh + 0.5 * thump);
    }
    return out;
}

std::vector<float> bubbles(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(5);
    for (double at = 0.0; at < seconds - 0.08; at += 0.07 + 0.06 * (noise.next() + 1.0)) {
        const double base = 350.0 + 250.0 * (noise.next() + 1.0);
        add_bubble(out, at, base, 0.08f, 0.25, 45.0);
    }
    return out;
}

// A spear striking flesh underwater: a dull low thud with a short crack on top.
void add_thud(std::vector<float>& out, Noise& noise, float gain) {
    float band = 0.0f;
    for (std::size_t i = 0; i < out.size() && i < frames(0.3f); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        band += 0.3f * (noise.next() - band);
        const double body = std::exp(-t * 22.0) * std::sin(kTau * (150.0 - 120.0 * t) * t);
        const double crack = std::exp(-t * 90.0) * band;
        out[i] += gain * static_cast<float>(0.7 * body + 0.5 * crack);
    }
}

std::vector<float> spear_hit(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(13);
    add_thud(out, noise, 1.0f);
    return out;
}

// A tail thrashing: filtered noise in beats (beat_hz) that weaken (fade per second),
// after a short attack. pull is how bright the noise is (0…1).
struct Thrash {
    float pull;
    double beat_hz, gain, fade, attack;
};
void add_thrash(std::vector<float>& out, Noise& noise, const Thrash& th) {
    float band = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        band += th.pull * (noise.next() - band);
        const double beat = 0.5 + 0.5 * std::sin(kTau * th.beat_hz * t);
        out[i] +=
            static_cast<float>(th.gain * band * beat * beat * std::exp(-t * th.fade) * std::min(1.0, t / th.attack));
    }
}

// Bubbles from `from` to near the end, gap + up to 2 × jitter apart, each base_hz plus up to
// 2 × spread_hz.
struct BubbleCloud {
    double from, gap, jitter, base_hz, spread_hz;
    float length;
    double gain, decay;
};
void add_bubble_cloud(std::vector<float>& out, Noise& noise, float seconds, const BubbleCloud& c) {
    for (double at = c.from; at < seconds - 0.1; at += c.gap + c.jitter * (noise.next() + 1.0)) {
        add_bubble(out, at, c.base_hz + c.spread_hz * (noise.next() + 1.0), c.length, c.gain, c.decay);
    }
}

// The killing hit, then the tail thrashing in beats that weaken, and a cloud of bubbles.
std::vector<float> fish_death(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(17);
    add_thud(out, noise, 0.9f);
    add_thrash(out, noise, {0.08f, 7.0, 1.6, 2.5, 0.05});
    add_bubble_cloud(out, noise, seconds, {0.08, 0.05, 0.04, 400.0, 300.0, 0.07f, 0.12, 50.0});
    return out;
}

// A big body pushing water as it charges: a deep whoosh that swells and dies away.
std::vector<float> shark_rush(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(19);
    float low = 0.0f, lower = 0.0f;
    Sine rumble(48.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        low += 0.06f * (noise.next() - low);
        lower += 0.2f * (low - lower);
        const double swell = std::pow(std::sin(kPiD * std::pow(u, 0.7)), 2.0);
        out[i] = static_cast<float>(swell * (1.5 * lower + 0.15 * rumble.next()));
    }
    return out;
}

// The cage going down on its chain: iron links knocking, each a little apart.
std::vector<float> cage_chain(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(23);
    for (double at = 0.0; at < seconds - 0.2; at += 0.22 + 0.1 * (noise.next() + 1.0)) {
        const float gain = 0.3f + 0.08f * noise.next();
        add_tone(out, at, 620.0 + 40.0 * noise.next(), 0.4, gain, 14.0);
        add_tone(out, at + 0.004, 1710.0, 0.25, gain * 0.5f, 24.0);
    }
    return out;
}

// A net thrown: the bundle swishing through the water as it opens, rising in pitch.
std::vector<float> net_throw(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(29);
    float band = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        const float pull = static_cast<float>(0.05 + 0.3 * u);  // the band opens as the net does
        band += pull * (noise.next() - band);
        out[i] = static_cast<float>(0.7 * band * std::sin(kPiD * std::pow(u, 0.6)));
    }
    return out;
}

// A net falling over a fish: the mesh snapping taut, then the fish thrashing in it.
std::vector<float> net_catch(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(31);
    add_tone(out, 0.0, 240.0, 0.2, 0.25f, 30.0);
    add_thrash(out, noise, {0.12f, 9.0, 1.2, 2.0, 0.04});
    add_bubble_cloud(out, noise, seconds, {0.05, 0.06, 0.05, 450.0, 250.0, 0.06f, 0.1, 55.0});
    return out;
}

// A shark turning to charge: a low throb that quickens and swells, the warning before the rush.
std::vector<float> shark_charge(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(37);
    float low = 0.0f;
    double phase = 0.0, throb = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(out.size());
        phase += kTau * (55.0 + 35.0 * u) / kSynthRate;  // the growl rises
        throb += kTau * (5.0 + 9.0 * u) / kSynthRate;    // and quickens
        low += 0.04f * (noise.next() - low);
        const double pulse = std::pow(0.5 + 0.5 * std::sin(throb), 3.0);
        const double swell = smooth_ramp(i, out.size() / 5) * std::min(1.0, 4.0 * (1.0 - u)) * (0.4 + 0.6 * u);
        out[i] =
            static_cast<float>(swell * pulse * (0.55 * std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 1.4 * low));
    }
    return out;
}

// Teeth closing on the diver: a bright crunch over a heavy thump, and a gush of bubbles.
std::vector<float> bite(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(41);
    float band = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSynthRate;
        const float n = noise.next();
        band += 0.5f * (n - band);
        const float bright = band - prev;  // the noise's top half: grit
        prev = band;
        // Two snaps a few hundredths apart, as the jaws shut and grip.
        const double snap = std::exp(-t * 45.0) + 0.7 * (t > 0.05 ? std::exp(-(t - 0.05) * 60.0) : 0.0);
        const double thump = std::exp(-t * 14.0) * std::sin(kTau * (80.0 - 40.0 * t) * t);
        out[i] = static_cast<float>(0.9 * snap * bright + 0.8 * thump);
    }
    add_bubble_cloud(out, noise, seconds, {0.06, 0.03, 0.03, 380.0, 260.0, 0.06f, 0.16, 45.0});
    return out;
}

// The speargun loaded again: the bands stretched back with a creak, then the latch clacks.
std::vector<float> reload(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(43);
    const std::size_t stretch = std::min(out.size(), frames(0.22f));
    double phase = 0.0;
    for (std::size_t i = 0; i < stretch; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(stretch);
        phase += kTau * (260.0 + 320.0 * u) / kSynthRate;
        out[i] += static_cast<float>(0.12 * smooth_ramp(i, stretch / 4) * (1.0 - u) * std::sin(phase) *
                                     (0.7 + 0.3 * noise.next()));
    }
    for (double at : {0.22, 0.27}) add_tone(out, at, at < 0.25 ? 2300.0 : 1700.0, 0.08, 0.35f, 70.0);
    return out;
}

// A fish darting off: two quick swishes of its tail.
std::vector<float> fish_flee(float seconds) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(47);
    add_thrash(out, noise, {0.18f, 9.0, 1.1, 5.0, 0.02});
    return out;
}

// The diver's breath through the regulator: the hiss of the inhale, then the exhale's
// bubbles. The heavy one is shorter, harder and faster, a diver short of breath.
std::vector<float> breath(float seconds, bool heavy) {
    std::vector<float> out(frames(seconds), 0.0f);
    Noise noise(heavy ? 59 : 53);
    const double inhale = heavy ? 0.55 : 1.1;
    const std::size_t in_frames = std::min(out.size(), frames(static_cast<float>(inhale)));
    float band = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < in_frames; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(in_frames);
        band += 0.35f * (noise.next() - band);
        const float hiss = band - prev * 0.6f;
        prev = band;
        const double shape = std::sin(kPiD * u) * std::sin(kPiD * u);
        out[i] += static_cast<float>((heavy ? 0.32 : 0.2) * shape * hiss);
    }
    const double from = inhale + (heavy ? 0.08 : 0.25);
    add_bubble_cloud(
        out, noise, seconds,
        {from, heavy ? 0.025 : 0.045, heavy ? 0.02 : 0.035, 300.0, 220.0, 0.07f, heavy ? 0.2 : 0.13, 40.0});
    return out;
}

std::vector<float> soft_tone(float seconds, double hz) {
    std::vector<float> out(frames(seconds), 0.0f);
    add_tone(out, 0.0, hz, seconds, 0.25f, 8.0 / std::max(0.05, static_cast<double>(seconds)));
    return out;
}

}  // namespace

std::vector<float> synthesise_clip(std::string_view name, float seconds) {
    // A minor, F, C, G for the menu; a darker D minor walk for the dives.
    static constexpr int kMenuChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    static constexpr int kLevelChords[4][3] = {{50, 53, 57}, {46, 50, 53}, {48, 52, 55}, {45, 49, 52}};
    std::vector<float> out;
    if (name == "menu_music") {
        out = calm_music(seconds, kMenuChords, 4.0);
    } else if (name == "level_music") {
        out = calm_music(seconds, kLevelChords, 4.8);
    } else if (name == "ambient_reef") {
        out = ambience(seconds);
    } else if (name == "click") {
        out = click(seconds);
    } else if (name == "level_complete") {
        out = sting(seconds, {72, 76, 79, 84}, 0.14, 2.0);
    } else if (name == "level_fail") {
        out = sting(seconds, {64, 62, 59, 55}, 0.28, 1.6);
    } else if (name == "spear_shot") {
        out = spear(seconds);
    } else if (name == "bubbles") {
        out = bubbles(seconds);
    } else if (name == "spear_hit") {
        out = spear_hit(seconds);
    } else if (name == "fish_death") {
        out = fish_death(seconds);
    } else if (name == "shark_rush") {
        out = shark_rush(seconds);
    } else if (name == "cage_chain") {
        out = cage_chain(seconds);
    } else if (name == "net_throw") {
        out = net_throw(seconds);
    } else if (name == "net_catch") {
        out = net_catch(seconds);
    } else if (name == "shark_charge") {
        out = shark_charge(seconds);
    } else if (name == "bite") {
        out = bite(seconds);
    } else if (name == "reload") {
        out = reload(seconds);
    } else if (name == "fish_flee") {
        out = fish_flee(seconds);
    } else if (name == "breath" || name == "breath_heavy") {
        out = breath(seconds, name == "breath_heavy");
    } else if (name == "sights_up") {
        out = soft_tone(seconds, 900.0);
    } else if (name == "sights_down") {
        out = soft_tone(seconds, 600.0);
    } else {
        out = soft_tone(seconds, 440.0);
    }
    // Scaled down rather than clipped: a clipped peak is a corner, heard as a crackle.
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    if (peak > 0.98f) {
        for (float& v : out) v *= 0.98f / peak;
    }
    return out;
}

}  // namespace rh
