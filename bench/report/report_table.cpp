// Prints the tables ./scripts/bench ends with, from Google Benchmark JSON files of
// bench_render and bench_process: render speed per shipped level and quality against the
// two yardsticks, start-up against a bare window, and resident memory with what holds it.
//   report_table all:FILE.json … two:FILE.json …   (all: every core; two: taskset -c 0,1)
// A figure measured several times (repetitions) counts by its median.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Figures = std::map<std::string, std::vector<double>>;  // counter (and "time_ms") → its values

// What was read for one setting. Several files may feed the same Run: their benchmark values and
// loads accumulate, while cpus comes from the file read last and renderer from the last file that
// names one.
struct Run {
    std::map<std::string, Figures> benchmarks;  // by name without the run's options ("RenderLevel/1/low")
    int cpus = 0;
    std::string renderer;            // the GL renderer the figures were drawn with
    std::vector<std::string> loads;  // the load average when each file's run began
};

// These strings are the keys of Tables::runs and also fix the left-to-right order of the columns,
// so they must agree with the settings main accepts and with the column headers.
const char* const kSettings[] = {"all", "two"};
// Used as the last part of the "RenderLevel/N/quality" names, so a spelling that differs from the
// benchmark's shows up as dashes, not as an error.
const char* const kQualities[] = {"low", "medium", "high"};

// "RenderLevel/1/low/min_time:1.000/real_time" → "RenderLevel/1/low".
std::string family_of(const std::string& name) {
    // Dropping the option parts lets repetitions and runs with different time limits meet under
    // one name. Parts without a colon, such as "cold", stay, so a cold start keeps its own entry.
    std::stringstream parts(name);
    std::string part, out;
    while (std::getline(parts, part, '/')) {
        if (part.find(':') != std::string::npos || part == "real_time" || part == "manual_time") continue;
        out += (out.empty() ? "" : "/") + part;
    }
    return out;
}

// Adds one file's results to run and returns false, after a message, when the text is not JSON or
// has no benchmarks list.
bool read_file(const std::string& path, Run& run) {
    std::ifstream in(path);
    // With exceptions turned off, a parse error yields a discarded value. A file that cannot be
    // opened reads as empty input and ends the same way, so the one check below covers both.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("benchmarks")) {
        std::fprintf(stderr, "report_table: %s: not a benchmark JSON file\n", path.c_str());
        return false;
    }
    run.cpus = j["context"].value("num_cpus", 0);
    if (j["context"].contains("gl_renderer")) run.renderer = j["context"]["gl_renderer"].get<std::string>();
    // The first entry of load_avg is the one-minute average; it is kept as text because it is just
    // printed.
    if (j["context"].contains("load_avg") && !j["context"]["load_avg"].empty()) {
        char load[32];
        std::snprintf(load, sizeof load, "%.1f", j["context"]["load_avg"][0].get<double>());
        run.loads.push_back(load);
    }
    for (const auto& b : j["benchmarks"]) {
        // Google Benchmark also writes aggregate rows (mean, median, deviation) when it repeats a
        // run. Taking them in would mix summaries with measurements and skew the medians computed
        // here.
        if (b.value("run_type", "") != "iteration" || b.value("error_occurred", false)) continue;
        Figures& f = run.benchmarks[family_of(b.value("name", ""))];
        for (const auto& [key, value] : b.items()) {
            // What passes this filter is the wall time and the benchmark's own counters; the
            // library's bookkeeping numbers, such as "family_index" and "repetition_index", are
            // left out. A new counter with "index" in its name would be dropped too.
            if (value.is_number() && key != "iterations" && key.find("index") == std::string::npos &&
                key != "repetitions" && key != "threads" && key != "cpu_time") {
                // The time is stored as the file gives it, without looking at its unit, so the
                // benchmarks must report in milliseconds for "time_ms" to hold.
                f[key == "real_time" ? "time_ms" : key].push_back(value.get<double>());
            }
        }
    }
    return true;
}

// Takes its list by value because it sorts it, leaving the caller's order alone. An odd count
// gives the middle value and an even one the mean of the two in the middle: 4, 1, 3, 2 gives 2.5.
// An empty list gives no value, which is later printed as a dash.
std::optional<double> median(std::vector<double> v) {
    if (v.empty()) return std::nullopt;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

// Holds the runs and prints the tables from them. The printing methods reach the measurements
// through figure, so a missing setting, benchmark or counter turns into an empty cell and partial
// input still gives a report.
class Tables {
public:
    std::map<std::string, Run> runs;  // by setting

    // Looks up with find at each step, since indexing a map would insert an empty entry and cannot
    // be done in a const method. The result is the median over the values gathered for that key.
    std::optional<double> figure(const std::string& setting, const std::string& name, const std::string& key) const {
        const auto r = runs.find(setting);
        if (r == runs.end()) return std::nullopt;
        const auto b = r->second.benchmarks.find(name);
        if (b == r->second.benchmarks.end()) return std::nullopt;
        const auto f = b->second.find(key);
        return f == b->second.end() ? std::nullopt : median(f->second);
    }
    std::optional<double> fps(const std::string& setting, const std::string& name) const {
        return figure(setting, name, "fps");
    }
    // Collects level numbers over both settings, so a level measured under one of them still gets
    // a row. The prefix must end right before the number: for "RenderLevel/12/low" atoi starts at
    // "12/low" and stops at the slash. The set removes repeats and sorts by value, where the map's
    // text order would put 12 before 2.
    std::set<int> levels(const std::string& prefix) const {
        std::set<int> out;
        for (const auto& [setting, run] : runs) {
            for (const auto& [name, figures] : run.benchmarks) {
                if (name.rfind(prefix, 0) == 0) out.insert(std::atoi(name.c_str() + prefix.size()));
            }
        }
        return out;
    }
    // The label for two cores is fixed and ignores the count read from the file. For the other
    // setting the count is added when known, as in "all 8 cores".
    std::string cores(const std::string& setting) const {
        if (setting == "two") return "two cores (taskset -c 0,1)";
        const auto r = runs.find(setting);
        return r != runs.end() && r->second.cpus > 0 ? "all " + std::to_string(r->second.cpus) + " cores" : "all cores";
    }

    void render() const;
    void startup() const;
    void memory() const;
    void loads() const;
};

// The format must take exactly one double. A missing value becomes "-", which memory() also tests
// for before it appends a count.
std::string number(std::optional<double> v, const char* format = "%.1f") {
    if (!v) return "-";
    char out[32];
    std::snprintf(out, sizeof out, format, *v);
    return out;
}

// No result when either side is missing or the divisor is not positive, so a dash is printed and
// not an infinity.
std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
    if (!a || !b || *b <= 0) return std::nullopt;
    return *a / *b;
}

// Prints a row per level and quality, then two yardstick rows per level, and gathers along the way
// what the closing lines need: the lowest ratios and the cost of high quality. Nothing is printed
// when no render benchmark was read.
void Tables::render() const {
    const std::set<int> levels = this->levels("RenderLevel/");
    if (levels.empty()) return;
    std::string renderer;
    // The last setting in map order that names a renderer wins, so "two" takes precedence over
    // "all".
    for (const auto& [setting, run] : runs) renderer = run.renderer.empty() ? renderer : run.renderer;
    std::printf("\nRender speed: frames per second at 1280 x 720, GL renderer: %s\n", renderer.c_str());
    std::printf("  game: the level's start view as a player sees it, HUD and touch controls included\n");
    std::printf("  x min: game / the minimal renderer of the same models\n");
    std::printf("  x ref: game / the reference scene (60 fish of 300 triangles, 10k-triangle sand,\n");
    std::printf("         fog and per-pixel caustics in one pass)\n");
    std::printf("  The three draw by turns, frame for frame, so they meet the same load; the yardsticks'\n");
    std::printf("  rows give their fps (the median over the level's three runs).\n\n");
    std::printf("%-6s %-11s | %-26s | %-26s |\n", "", "", cores("all").c_str(), cores("two").c_str());
    std::printf("%-6s %-11s | %8s %8s %8s | %8s %8s %8s |\n", "level", "quality", "fps", "x min", "x ref", "fps",
                "x min", "x ref");
    // The worst level's ratios and the high quality's cost, per setting and quality.
    std::map<std::string, std::optional<double>> worst;
    std::map<std::string, std::vector<double>> high_cost;
    // Keeps the smallest ratio seen, as a lower one means a slower game against that yardstick.
    // Indexing worst creates an empty entry on first use, which any real value replaces; if none
    // comes, the cell ends as a dash. Keys are joined without separators, such as "alllowmin", and
    // are built the same way when the "worst" rows are printed.
    auto keep_worst = [&](const std::string& key, std::optional<double> v) {
        if (v && (!worst[key] || *v < *worst[key])) worst[key] = v;
    };
    for (const int level : levels) {
        const std::string n = std::to_string(level);
        for (const char* q : kQualities) {
            std::printf("%-6d %-11s |", level, q);
            for (const char* s : kSettings) {
                const std::string name = "RenderLevel/" + n + "/" + q;
                const auto game = fps(s, name);
                const auto by_min = figure(s, name, "x_minimal");
                const auto by_ref = figure(s, name, "x_reference");
                keep_worst(std::string(s) + q + "min", by_min);
                keep_worst(std::string(s) + q + "ref", by_ref);
                std::printf(" %8s %8s %8s |", number(game).c_str(), number(by_min, "%.2f").c_str(),
                            number(by_ref, "%.2f").c_str());
            }
            std::printf("\n");
        }
        for (const char* s : kSettings) {
            const auto medium = fps(s, "RenderLevel/" + n + "/medium"), high = fps(s, "RenderLevel/" + n + "/high");
            // Frame time is the inverse of frame rate, so medium over high is the factor by which
            // high takes longer: 120 fps against 80 gives 1.50.
            if (medium && high && *high > 0) high_cost[s].push_back(*medium / *high);
        }
        // The yardsticks' rates are counters of the same RenderLevel benchmarks, so each quality
        // contributes one figure and the row shows the median of those present.
        for (const auto& [key, label] : {std::pair{"minimal_fps", "(minimal)"}, {"reference_fps", "(reference)"}}) {
            std::printf("%-6d %-11s |", level, label);
            for (const char* s : kSettings) {
                std::vector<double> measured;
                for (const char* q : kQualities) {
                    if (const auto v = figure(s, "RenderLevel/" + n + "/" + q, key)) measured.push_back(*v);
                }
                // The blank 17 characters span the two ratio columns and the space between them,
                // which keeps the bars aligned with the rows above.
                std::printf(" %8s %17s |", number(median(measured)).c_str(), "");
            }
            std::printf("\n");
        }
    }
    for (const char* q : kQualities) {
        std::printf("%-6s %-11s |", "worst", q);
        for (const char* s : kSettings) {
            std::printf(" %8s %8s %8s |", "", number(worst[std::string(s) + q + "min"], "%.2f").c_str(),
                        number(worst[std::string(s) + q + "ref"], "%.2f").c_str());
        }
        std::printf("\n");
    }
    for (const char* s : kSettings) {
        std::printf("High quality takes %s x the frame time of medium on %s (median over the levels).\n",
                    number(median(high_cost[s]), "%.2f").c_str(), cores(s).c_str());
    }
}

void Tables::startup() const {
    // The table appears when the "all" setting has a menu start, cold or warm; results for "two"
    // alone do not bring it up.
    if (!figure("all", "Startup/menu", "time_ms") && !figure("all", "Startup/menu/cold", "time_ms")) return;
    std::printf("\nStart-up: ms from the launch to the first frame finished (cold: the first run on a display\n");
    std::printf("just started; warm: the median of 7 after one unmeasured). In brackets: the part after main()\n");
    std::printf("began, the rest is loading the program and its libraries. Consent answered, no splash.\n\n");
    std::printf("%-26s | %-33s | %-33s |\n", "", cores("all").c_str(), cores("two").c_str());
    std::printf("%-26s | %16s %16s | %16s %16s |\n", "", "cold", "warm", "cold", "warm");
    const char* const kinds[][2] = {{"menu", "game, first menu frame"}, {"bare", "bare window, first swap"}};
    for (const auto& [kind, label] : kinds) {
        std::printf("%-26s |", label);
        for (const char* s : kSettings) {
            // A cold run has its own benchmark name ending in "/cold" and a warm one has no
            // suffix. The order here must follow the header's "cold", "warm".
            for (const char* suffix : {"/cold", ""}) {
                const std::string name = std::string("Startup/") + kind + suffix;
                // Total time first, then the part inside the process, for instance "850 (600)".
                // The cell is built as one string so that it can be padded as a whole.
                const std::string both = number(figure(s, name, "time_ms"), "%.0f") + " (" +
                                         number(figure(s, name, "in_process_ms"), "%.0f") + ")";
                std::printf(" %16s", both.c_str());
            }
            std::printf(" |");
        }
        std::printf("\n");
    }
    std::printf("%-26s |", "game / bare window");
    for (const char* s : kSettings) {
        for (const char* suffix : {"/cold", ""}) {
            // Cold is compared with cold and warm with warm, so that the state of the disk cache
            // and the display does not distort the ratio.
            std::printf(" %16s", number(ratio(figure(s, std::string("Startup/menu") + suffix, "time_ms"),
                                              figure(s, std::string("Startup/bare") + suffix, "time_ms")),
                                        "%.2f")
                                     .c_str());
        }
        std::printf(" |");
    }
    std::printf("\n");
}

// Prints resident memory per level first and remembers the level where the game holds most, then
// breaks down that one level beside the two yardsticks and the bare window.
void Tables::memory() const {
    const std::set<int> levels = this->levels("Memory/level/");
    if (levels.empty()) return;
    std::printf("\nResident memory, MiB, after 60 frames at the default quality\n\n");
    std::printf("%-28s | %-24s | %-26s |\n", "", cores("all").c_str(), cores("two").c_str());
    std::printf("%-28s | %11s %12s | %13s %12s |\n", "level", "game", "minimal", "game", "minimal");
    int largest = 0;
    double most = -1;
    for (const int level : levels) {
        const std::string n = std::to_string(level);
        std::printf("%-28d |", level);
        for (const char* s : kSettings) {
            const auto game = figure(s, "Memory/level/" + n, "rss_MiB");
            // Judged on the "all" setting because the breakdown below reads its figures from
            // there. The strict comparison keeps the lower level on a tie, and starting from -1
            // lets any real figure win.
            if (std::string(s) == "all" && game && *game > most) {
                most = *game;
                largest = level;
            }
            // The two halves have different widths, 11 + 1 + 12 = 24 and 13 + 1 + 12 = 26, to
            // match their header cells; the second needs 26 for its longer label.
            std::printf(std::string(s) == "all" ? " %11s %12s |" : " %13s %12s |", number(game).c_str(),
                        number(figure(s, "Memory/baseline/" + n, "rss_MiB")).c_str());
        }
        std::printf("\n");
    }
    for (const auto& [name, label] :
         {std::pair{"Memory/reference", "reference scene"}, {"Memory/bare", "bare window"}}) {
        std::printf("%-28s | %11s %12s | %13s %12s |\n", label, number(figure("all", name, "rss_MiB")).c_str(), "",
                    number(figure("two", name, "rss_MiB")).c_str(), "");
    }
    // Still 0 when no level has a figure under "all", and then there is nothing to break down.
    if (largest == 0) return;
    const std::string n = std::to_string(largest);
    std::printf("\nWhat holds it in the largest level (%d), %s, MiB (count):\n\n", largest, cores("all").c_str());
    const std::string columns[] = {"Memory/level/" + n, "Memory/baseline/" + n, "Memory/reference", "Memory/bare"};
    std::printf("%-44s %14s %14s %14s %14s\n", "", "game", "minimal", "reference", "bare window");
    // One line of the breakdown. The key is a memory figure's base name, to which "_MiB" is added
    // for the size and, where counted is set, "_count" for the number of objects.
    struct Row {
        const char* label;
        const char* key;
        bool counted;
    };
    const Row rows[] = {
        {"resident, in all", "rss", false},
        {"  of it anonymous (heap, driver, JIT code):", "anonymous", false},
        {"    GL textures, one channel (text labels)", "text_textures", true},
        {"    GL textures: pictures, targets, others", "other_textures", true},
        {"    GL renderbuffers", "renderbuffers", true},
        {"    GL buffers: models and interface", "buffers", true},
        {"    sound clips' samples", "audio_clips", true},
        {"  of it mapped: LLVM (the shader compiler)", "llvm", false},
        {"                Mesa's GL driver", "mesa_driver", false},
        {"                other libraries", "other_libraries", false},
        {"                the program", "program", false},
        {"                window images shared with X", "shared_images", false},
        {"peak resident", "rss_peak", false},
        {"malloc'd now (not all of it resident)", "malloc_in_use", false},
    };
    for (const Row& row : rows) {
        std::printf("%-44s", row.label);
        for (const std::string& c : columns) {
            std::string cell = number(figure("all", c, std::string(row.key) + "_MiB"), "%.2f");
            // A count is added when a size was found, giving cells such as "12.50 (40)". A size
            // without a recorded count shows "(-)".
            if (row.counted && cell != "-")
                cell += " (" + number(figure("all", c, std::string(row.key) + "_count"), "%.0f") + ")";
            std::printf(" %14s", cell.c_str());
        }
        std::printf("\n");
    }
}

// Lists the loads in the order the files were given, one per file that recorded it, and skips a
// setting for which no file was read.
void Tables::loads() const {
    std::printf("\nLoad average (1 min) when each run began:");
    for (const char* s : kSettings) {
        const auto r = runs.find(s);
        if (r == runs.end()) continue;
        std::string joined;
        for (const std::string& l : r->second.loads) joined += (joined.empty() ? "" : ", ") + l;
        std::printf(" %s: %s;", cores(s).c_str(), joined.c_str());
    }
    std::printf("\nA machine busy with other work gives lower and noisier figures; compare runs made alike.\n");
}

}  // namespace

// Files are read in full before anything is printed, so a bad argument (exit status 2) or an
// unusable file (1) leaves no half-finished report. Several files may be given for one setting.
int main(int argc, char** argv) {
    Tables tables;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The split is at the first colon, so a path may contain further ones. Without a colon the
        // whole argument becomes the setting, and the check below rejects it before colon + 1 is
        // used.
        const auto colon = arg.find(':');
        const std::string setting = arg.substr(0, colon);
        if (colon == std::string::npos || (setting != "all" && setting != "two")) {
            std::fprintf(stderr, "usage: report_table all:FILE.json ... two:FILE.json ...\n");
            return 2;
        }
        if (!read_file(arg.substr(colon + 1), tables.runs[setting])) return 1;
    }
    tables.render();
    tables.startup();
    tables.memory();
    tables.loads();
    return 0;
}
