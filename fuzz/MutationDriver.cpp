// Runs a fuzz target without libFuzzer (GCC builds, the sanitizer test run): a
// seeded, bounded loop that mutates the seed files and feeds each mutant to the
// target. A sanitizer report or an escaped exception ends it; the input that did
// it is written to crash-<target>.bin first.
//
//   fuzz_x [--runs N] [--seconds S] [--seed N] [--max-len BYTES] SEED_FILE_OR_DIR...
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

const Bytes* g_current = nullptr;
std::string g_crash_file;

void save_current() {
    if (g_current == nullptr) return;
    std::ofstream(g_crash_file, std::ios::binary) << *g_current;
    std::fprintf(stderr, "fuzz: the failing input is in %s\n", g_crash_file.c_str());
}

// Values that have broken parsers before: huge and negative numbers, quotes,
// comment marks, table headers, dotted keys, line ends.
// clang-format off
const std::string_view kTokens[] = {
    "1e300", "-1e300", "4294967298", "99999999999", "9223372036854775808", "-2147483649", "0", "-1", "nan", "inf",
    "\"", "\\", "#", " # ", "\n", "\r\n", "\t", "[", "]", "[[", "]]", "=", ".", "a.b.c.d", "{", "}", ",", "'",
    "\"\"\"", "max", "expect ", "wait-until ", "stick ", "scene ", "pref set k int ", "/0/1", "#Name", "true",
    "false", "\xff\xfe", std::string_view("\0", 1),
};
// clang-format on

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    Bytes mutate(const std::vector<Bytes>& seeds, std::size_t max_len) {
        Bytes b = seeds[pick(seeds.size())];
        const std::size_t steps = 1 + pick(8);
        for (std::size_t i = 0; i < steps; ++i) step(b, seeds);
        if (b.size() > max_len) b.resize(max_len);
        return b;
    }

private:
    std::size_t pick(std::size_t n) {
        return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    void step(Bytes& b, const std::vector<Bytes>& seeds) {
        const std::size_t at = pick(b.size() + 1);
        switch (pick(8)) {
            case 0:  // flip a bit
                if (!b.empty()) b[at % b.size()] = static_cast<char>(b[at % b.size()] ^ (1 << pick(8)));
                break;
            case 1:  // a random byte
                b.insert(at, 1, static_cast<char>(pick(256)));
                break;
            case 2:  // drop a run
                if (!b.empty()) b.erase(at % b.size(), 1 + pick(16));
                break;
            case 3:  // a telling token
                b.insert(at, kTokens[pick(std::size(kTokens))]);
                break;
            case 4: {  // repeat a run, for long lines and deep nesting
                if (b.empty()) break;
                const std::size_t from = at % b.size();
                const Bytes run = b.substr(from, 1 + pick(32));
                for (std::size_t k = pick(64); k > 0; --k) b.insert(from, run);
                break;
            }
            case 5: {  // a line from another seed
                const Bytes& other = seeds[pick(seeds.size())];
                if (other.empty()) break;
                const std::size_t start = other.rfind('\n', pick(other.size()));
                const std::size_t begin = start == Bytes::npos ? 0 : start + 1;
                b.insert(at, other.substr(begin, other.find('\n', begin) - begin + 1));
                break;
            }
            case 6: {  // change a digit run into another number
                const std::size_t digit = b.find_first_of("0123456789", at);
                if (digit == Bytes::npos) break;
                const std::size_t end = b.find_first_not_of("0123456789.", digit);
                b.replace(digit, (end == Bytes::npos ? b.size() : end) - digit, kTokens[pick(8)]);
                break;
            }
            default:  // cut the tail
                b.resize(at);
                break;
        }
    }

    std::mt19937_64 random_;
};

void add_seed(const fs::path& path, std::vector<Bytes>& seeds) {
    std::ifstream in(path, std::ios::binary);
    seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = -1;
    double seconds = 5;
    std::uint64_t seed = 1;
    std::size_t max_len = 64 * 1024;
    std::vector<Bytes> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--runs" && has_value) {
            runs = std::atoll(argv[++i]);
        } else if (arg == "--seconds" && has_value) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--seed" && has_value) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--max-len" && has_value) {
            max_len = std::strtoull(argv[++i], nullptr, 10);
        } else if (fs::is_directory(arg)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) add_seed(entry.path(), seeds);
            }
        } else if (fs::is_regular_file(arg)) {
            add_seed(arg, seeds);
        } else {
            std::fprintf(stderr, "fuzz: no seed file or option %s\n", argv[i]);
            return 2;
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    g_crash_file = "crash-" + fs::path(argv[0]).filename().string() + ".bin";
    if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(save_current);
    std::set_terminate([] {
        std::fprintf(stderr, "fuzz: an exception escaped the target\n");
        save_current();
        std::abort();
    });

    const auto start = std::chrono::steady_clock::now();
    const auto out_of_time = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds;
    };
    Mutator mutator(seed);
    long long done = 0;
    // The seeds as they are first, then mutants until the budget is spent.
    for (const Bytes& s : seeds) {
        g_current = &s;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
        ++done;
    }
    while (runs < 0 ? !out_of_time() : done < runs) {
        const Bytes input = mutator.mutate(seeds, max_len);
        g_current = &input;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        ++done;
    }
    g_current = nullptr;
    std::fprintf(stderr, "fuzz: %lld inputs from %zu seeds (seed %llu), no crash\n", done, seeds.size(),
                 static_cast<unsigned long long>(seed));
    return 0;
}
