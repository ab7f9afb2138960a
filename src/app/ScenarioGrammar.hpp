#pragma once
// The argument shapes a scenario line is checked against before any frame runs.
// Every number carries its range: a handler may narrow a checked argument to the
// type it needs (int, float, frame counts) without looking at it again.
#include <string_view>
#include <vector>

namespace rh::grammar {

enum class Kind { Name, Text, Number, Whole, Words, Scene, Png, Key };

struct Arg {
    Kind kind = Kind::Text;
    std::string_view what;  // how errors describe it; for Words the '|'-separated choices
    double lo = 0;          // inclusive range for Number and Whole
    double hi = 0;
    std::string_view label = {};  // Words: a shorter description than listing every choice
};

// Ranges generous for any scenario and safe to narrow (seconds to frames, counts to int).
inline constexpr double kMaxSeconds = 86400;  // a day
inline constexpr double kMaxFrames = kMaxSeconds * 60;
inline constexpr double kMaxCount = 1000000;
inline constexpr double kMaxMagnitude = 1000000;  // pixels, coordinates, angles, slider values

inline Arg name(std::string_view what) { return {Kind::Name, what}; }
inline Arg text(std::string_view what) { return {Kind::Text, what}; }
// A finite decimal in [lo, hi].
inline Arg number(std::string_view what, double lo, double hi) { return {Kind::Number, what, lo, hi}; }
// A whole number in [lo, hi].
inline Arg whole(std::string_view what, double lo, double hi) { return {Kind::Whole, what, lo, hi}; }
inline Arg words(std::string_view choices, std::string_view label = {}) { return {Kind::Words, choices, 0, 0, label}; }
// A scene name, or a build index from 0 to kMaxCount.
inline Arg scene_ref() { return {Kind::Scene, "a scene build index or name", 0, kMaxCount}; }
inline Arg png_file() { return {Kind::Png, "a file name ending in .png"}; }
// A key, mouse button or controller button some device can press (as input.toml names them).
inline Arg input_key() { return {Kind::Key, "a key name"}; }

struct Form {
    std::vector<Arg> args;
    std::size_t required = 0;  // the arguments after these are optional
    bool repeat_last = false;  // the last argument may be given any number of times
};

inline Form exactly(std::vector<Arg> args) {
    const std::size_t n = args.size();
    return {std::move(args), n, false};
}
inline Form at_least(std::size_t required, std::vector<Arg> args) { return {std::move(args), required, false}; }
inline Form one_or_more(Arg arg) { return {{arg}, 1, true}; }

}  // namespace rh::grammar
