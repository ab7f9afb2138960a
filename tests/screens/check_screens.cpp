// Checks the screenshots of the screen walk: each one drawn (not blank), each
// unlike every other, and each showing its screen's key colours. A "distinct" line
// names pictures that must differ pairwise by more than a root-mean-square difference
// (of the channels, 0-1) over the whole frame: places a player tells apart at a glance.
// usage: check_screens EXPECTED_FILE PNG_DIR
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <stb_image.h>

namespace {

// Pixels lie row by row without padding, three bytes each, so the pixel at (x, y) starts at byte
// (y * width + x) * 3.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// One colour a screen must show. The colour and tolerance are on the 0-255 scale, while share is a
// fraction of the pixels looked at, from 0 to 1.
struct KeyColour {
    std::string file, what;
    int r, g, b, tolerance;
    double share;
    bool centre = false;  // "FILE@centre": only the middle fifth of the picture, each way
};

bool load(const std::string& path, Image& out) {
    int channels = 0;
    // The last argument makes stb_image deliver three channels whatever the file holds, so the
    // channel count it reports is not used.
    unsigned char* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 3);
    if (data == nullptr) return false;
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
    stbi_image_free(data);
    return true;
}

// Spread of brightness: a blank or one-colour frame has next to none.
double brightness_spread(const Image& im) {
    double sum = 0, sq = 0;
    const std::size_t n = im.rgb.size() / 3;
    for (std::size_t i = 0; i < n; ++i) {
        // The weights add up to 1, so brightness stays within 0-255 and the spread is in the same
        // units.
        const double y = 0.3 * im.rgb[i * 3] + 0.59 * im.rgb[i * 3 + 1] + 0.11 * im.rgb[i * 3 + 2];
        sum += y;
        sq += y * y;
    }
    const double mean = sum / static_cast<double>(n);
    // The variance is the mean of the squares less the square of the mean. For a flat picture
    // rounding can leave it a hair below zero, and the clamp keeps the square root from giving
    // NaN.
    return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
}

// The average absolute difference of the channels, from 0 to 255. Pictures of different sizes get
// the maximum, so they never count as the same picture.
double mean_difference(const Image& a, const Image& b) {
    if (a.rgb.size() != b.rgb.size()) return 255.0;
    double d = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) d += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
    return d / static_cast<double>(a.rgb.size());
}

// Root-mean-square difference of two pictures' channels, each 0-1; 1 when their sizes differ.
double rms_difference(const Image& a, const Image& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1.0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const double d = (int(a.rgb[i]) - int(b.rgb[i])) / 255.0;
        sum += d * d;
    }
    return std::sqrt(sum / static_cast<double>(a.rgb.size()));
}

// A group of pictures compared pair by pair; least is on the 0-1 scale of rms_difference, not the
// 0-255 scale of mean_difference.
struct Distinct {
    double least = 0;
    std::vector<std::string> files;
};

double colour_share(const Image& im, const KeyColour& k) {
    std::size_t hits = 0, n = 0;
    // With centre set, a picture 1000 wide is scanned from x = 400 to 599; the upper bounds are
    // exclusive.
    const int x0 = k.centre ? im.width * 2 / 5 : 0, x1 = k.centre ? im.width * 3 / 5 : im.width;
    const int y0 = k.centre ? im.height * 2 / 5 : 0, y1 = k.centre ? im.height * 3 / 5 : im.height;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(im.width) + static_cast<std::size_t>(x);
            ++n;
            // All three channels must be within tolerance, ends included: with a tolerance of 10,
            // a red of 200 accepts 190 to 210.
            if (std::abs(im.rgb[i * 3] - k.r) <= k.tolerance && std::abs(im.rgb[i * 3 + 1] - k.g) <= k.tolerance &&
                std::abs(im.rgb[i * 3 + 2] - k.b) <= k.tolerance) {
                ++hits;
            }
        }
    }
    return n > 0 ? static_cast<double>(hits) / static_cast<double>(n) : 0.0;
}

}  // namespace

// Reads the expectations, loads each picture they name, then runs the comparisons and colour
// checks over the loaded ones. Failures are added up rather than stopping the run; the exit status
// is 0 when there are none, 1 when there are some, and 2 for wrong arguments or a bad expectations
// file.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: check_screens EXPECTED_FILE PNG_DIR\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "check_screens: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<KeyColour> keys;
    std::vector<Distinct> groups;
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        ++line_number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        if (line.rfind("distinct ", 0) == 0) {
            std::string word;
            Distinct d;
            s >> word >> d.least;
            for (std::string f; s >> f;) d.files.push_back(f);
            // The name loop must have stopped at the end of the line. An unreadable LEAST leaves
            // no names and fails here too, and one name alone makes no pair to compare.
            if (!s.eof() || d.files.size() < 2 || !(d.least > 0)) {
                std::fprintf(stderr, "%s:%d: expected: distinct LEAST FILE FILE...\n", argv[1], line_number);
                return 2;
            }
            groups.push_back(d);
            continue;
        }
        KeyColour k;
        if (!(s >> k.file >> k.r >> k.g >> k.b >> k.tolerance >> k.share)) {
            std::fprintf(stderr, "%s:%d: expected: file r g b tolerance share [what]\n", argv[1], line_number);
            return 2;
        }
        std::getline(s >> std::ws, k.what);
        // The suffix is cut off before loading, so "a.png" and "a.png@centre" share one loaded
        // picture.
        if (const std::size_t at = k.file.find("@centre"); at != std::string::npos) {
            k.file.erase(at);
            k.centre = true;
        }
        keys.push_back(k);
    }
    std::map<std::string, Image> images;
    int failures = 0;
    for (const Distinct& d : groups) {
        // Entered as keys only so that the loop below loads these files as well.
        for (const std::string& f : d.files) keys.push_back({f, "", 0, 0, 0, 255, 0.0});
    }
    for (const KeyColour& k : keys) {
        // A file named by several entries is decoded once.
        if (images.count(k.file) != 0) continue;
        Image im;
        if (!load(std::string(argv[2]) + "/" + k.file, im)) {
            std::printf("%s: missing or unreadable\n", k.file.c_str());
            ++failures;
            continue;
        }
        const double spread = brightness_spread(im);
        if (spread < 3.0) {
            std::printf("%s: blank (brightness spread %.2f)\n", k.file.c_str(), spread);
            ++failures;
        }
        // A blank picture is still kept for the later checks, while one that failed to load is
        // absent and they skip it.
        images.emplace(k.file, std::move(im));
    }
    for (auto a = images.begin(); a != images.end(); ++a) {
        // Starting after a visits each pair once: four pictures give six comparisons.
        for (auto b = std::next(a); b != images.end(); ++b) {
            const double d = mean_difference(a->second, b->second);
            if (d < 1.5) {
                std::printf("%s and %s: the same picture (mean difference %.2f)\n", a->first.c_str(), b->first.c_str(),
                            d);
                ++failures;
            }
        }
    }
    for (const Distinct& d : groups) {
        for (std::size_t i = 0; i < d.files.size(); ++i) {
            for (std::size_t j = i + 1; j < d.files.size(); ++j) {
                const auto a = images.find(d.files[i]), b = images.find(d.files[j]);
                if (a == images.end() || b == images.end()) continue;
                const double rms = rms_difference(a->second, b->second);
                const bool ok = rms > d.least;
                std::printf("%s and %s: root-mean-square difference %.3f (more than %.3f)%s\n", d.files[i].c_str(),
                            d.files[j].c_str(), rms, d.least, ok ? "" : "  FAILED");
                if (!ok) ++failures;
            }
        }
    }
    for (const KeyColour& k : keys) {
        if (k.what.empty()) continue;  // a picture only a distinct line names
        auto it = images.find(k.file);
        if (it == images.end()) continue;
        const double share = colour_share(it->second, k);
        const bool ok = share >= k.share;
        std::printf("%s%s %s: %.4f of pixels near %d %d %d (at least %.4f)%s\n", k.file.c_str(),
                    k.centre ? " (centre)" : "", k.what.c_str(), share, k.r, k.g, k.b, k.share, ok ? "" : "  FAILED");
        if (!ok) ++failures;
    }
    std::printf("%zu screens, %d failures\n", images.size(), failures);
    return failures == 0 ? 0 : 1;
}
