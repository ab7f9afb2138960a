/*
 * Turns a level file into checked LevelData values, stopping with a DataError at the first fault.
 * load_levels parses the file and passes each [[level]] table to level(), which calls small
 * readers for the poses, the water box, the schools and the rest. Order matters there: the player
 * and the place are read before the bounds that depend on both, and the schools before the check
 * that the level can be won. A running fish total passes from level to level, so the file is
 * bounded as a whole.
 */
#include "content/LevelData.hpp"

#include <array>

#include "content/DataFile.hpp"

namespace rh {

namespace {

// The objective dialog shows four lines of some thirty characters (the level card more).
constexpr ShownText kObjectiveText{100, 4, "in the objective dialog"};

// The level's numbering of the kinds: mix, then every kind of the table in its kill order.
constexpr std::array<std::string_view, kFishKindCount + 1> kKillNames = [] {
    // Names sit at their killFishType value, not at their place in kFishKinds, so level() can cast
    // the index it finds straight to the enum.
    std::array<std::string_view, kFishKindCount + 1> names{};
    names[kMixKillFishType] = "mix";
    for (const FishKind& k : kFishKinds) names[static_cast<std::size_t>(k.killFishType)] = k.name;
    return names;
}();
// Must keep the order of LevelModels::levelType, since level() casts the index found here to it.
constexpr std::array<std::string_view, 3> kTypeNames = {"Shark", "Island", "Mix"};

// Matches the exact spelling, case included. An unknown name gives -1, which callers must test
// before casting to an enum.
template <std::size_t N>
int index_of(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// Builds the choices shown in error messages, such as "Shark, Island, Mix". A school passes from =
// 1 to leave out "mix", which is a target and not a kind of fish.
template <std::size_t N>
std::string list(const std::array<std::string_view, N>& names, std::size_t from = 0) {
    std::string out;
    for (std::size_t i = from; i < N; ++i) out += (out.empty() ? "" : ", ") + std::string(names[i]);
    return out;
}

PoseData pose(DataTable& level, std::string_view key) {
    DataTable t = level.table(key);
    PoseData p{t.vec3("position"), t.vec3("rotation", -kMaxRotationDegrees, kMaxRotationDegrees)};
    t.reject_unknown_keys();
    return p;
}

// The optional water box; with one given, the diver must start inside it. A place's depth
// lowers (or raises) the default box's floor; a level gives the floor one way, not both.
ReefBounds reef_bounds(DataTable& level, const PoseData& player, const PlaceData& place) {
    // Three cases: no box and no depth keeps the default box; a depth alone moves only the floor,
    // so 12 puts it at y = -12 and a player at y = -15 is refused; a box replaces both corners.
    ReefBounds b;
    if (!level.has("bounds")) {
        if (!place.depth) return b;
        b.min.y = -*place.depth;
        if (player.position.y < b.min.y) level.fail("player", "the player starts below the sand of the place's depth");
        return b;
    }
    if (place.depth) {
        level.fail("bounds", "the floor's depth is given twice: keep place.depth or the height of bounds.min");
    }
    DataTable t = level.table("bounds");
    b.min = t.vec3("min", -kMaxReefExtent, kMaxReefExtent);
    b.max = t.vec3("max", -kMaxReefExtent, kMaxReefExtent);
    const Vec3 span = b.max - b.min;
    // Also catches swapped corners, whose span is negative. A box from y = -1 to y = 0.5 spans 1.5
    // m and is refused.
    if (span.x < kMinReefSpan || span.y < kMinReefSpan || span.z < kMinReefSpan) {
        t.fail("max", "\"max\" must lie at least 2 m beyond \"min\" on every axis");
    }
    t.reject_unknown_keys();
    const Vec3 at = player.position;
    // A player exactly on a face of the box counts as inside.
    if (at.x < b.min.x || at.x > b.max.x || at.y < b.min.y || at.y > b.max.y || at.z < b.min.z || at.z > b.max.z) {
        level.fail("player", "the player starts outside the level's bounds");
    }
    return b;
}

// The fish counted so far, kept wide: in this level and in the whole file.
struct FishTally {
    // Restarts at 0 for each level, while the file total carries on from the levels before.
    long long level = 0;
    long long file = 0;
};

SchoolData school(DataTable& t, FishTally& fish) {
    SchoolData s;
    const std::string kind = t.string("kind");
    const auto k = creature_kind_named(kind);
    if (!k) t.fail("kind", "unknown fish kind \"" + kind + "\" (one of " + list(kKillNames, 1) + ")");
    s.kind = *k;
    s.count = t.int_in("count", 0, kMaxFishPerLevel);
    // Added before the limits are tested, so the message gives the total with this school in it:
    // 3000 fish and then 2500 fail at the second school with 5500.
    fish.level += s.count;
    fish.file += s.count;
    if (fish.level > kMaxFishPerLevel) {
        t.fail("count", "the level's schools hold " + std::to_string(fish.level) + " fish, more than the " +
                            std::to_string(kMaxFishPerLevel) + " a level can hold");
    }
    if (fish.file > kMaxFishPerFile) {
        t.fail("count", "the levels hold " + std::to_string(fish.file) + " fish in all, more than the " +
                            std::to_string(kMaxFishPerFile) + " a level scene can hold");
    }
    s.center = t.vec3("center");
    s.radius = t.float_in("radius", 0, kMaxSchoolRadius);
    if (t.has("sizes")) {
        // The pair is smallest, then largest; equal values give a school of one size. Without the
        // key both stay at 1, the kind's own size.
        const Vec2 sizes = t.vec2("sizes", kMinFishSize, kMaxFishSize);
        if (sizes.y < sizes.x) t.fail("sizes", "\"sizes\" runs from the smallest to the largest");
        s.smallest = sizes.x;
        s.largest = sizes.y;
    }
    if (t.has("own_holes")) {
        s.own_holes = t.boolean("own_holes");
        // The key's presence is what is refused: even own_holes = false fails for a kind that is
        // not a lurker.
        if (kFishKinds[static_cast<std::size_t>(s.kind)].behaviour != FishBehaviour::lurker) {
            t.fail("own_holes", "only fish that keep a hole (eels) keep holes of their own");
        }
    }
    t.reject_unknown_keys();
    return s;
}

// Fills one level in and adds its fish to file_fish, which the caller keeps across the whole file.
LevelData level(DataTable& t, long long& file_fish) {
    LevelData d;
    d.line = t.line();
    d.cutSceneBool = t.boolean("cutSceneBool");
    const std::string type = t.string("currentLevelType");
    const int type_index = index_of(kTypeNames, type);
    if (type_index < 0)
        t.fail("currentLevelType", "unknown level type \"" + type + "\" (one of " + list(kTypeNames) + ")");
    d.currentLevelType = static_cast<LevelModels::levelType>(type_index);
    const std::string kill = t.string("currentLevelKillFishType");
    const int kill_index = index_of(kKillNames, kill);
    if (kill_index < 0) {
        t.fail("currentLevelKillFishType", "unknown fish kind \"" + kill + "\" (one of " + list(kKillNames) + ")");
    }
    d.currentLevelKillFishType = static_cast<LevelModels::killFishType>(kill_index);
    d.killOnly_currentLevelKillFishType_Bool = t.boolean("killOnly_currentLevelKillFishType_Bool");
    d.total_Time = t.int_in("total_Time", 0, kMaxLevelSeconds);
    // The range above lets 0 through, so a zero countdown is caught here.
    if (d.total_Time < 1) t.fail("total_Time", "\"total_Time\" must be at least 1 second");
    d.total_Fish = t.int_in("total_Fish", 0, kMaxFishPerLevel);
    d.inCage = t.boolean("inCage");
    d.objective_Text = t.shown_text("objective_Text", kObjectiveText);
    d.player = pose(t, "player");
    d.camera = pose(t, "camera");
    d.cage = pose(t, "cage");
    d.place = read_place(t);
    d.bounds = reef_bounds(t, d.player, d.place);
    d.stars = read_stars(t);
    d.coins = t.int_in("coins", 0, kMaxCoinsPerStar, d.coins);
    if (t.has("treasure")) d.treasure = pose(t, "treasure");
    if (t.has("anchorLine")) {
        DataTable a = t.table("anchorLine");
        d.anchorLine = AnchorLineData{a.vec3("position"), a.float_in("height", 0.5, kMaxSchoolRadius)};
        a.reject_unknown_keys();
    }
    // Starts from the file's total so far; the new total is written back once the schools are
    // read.
    FishTally fish{0, file_fish};
    for (DataTable& s : t.tables("school")) d.schools.push_back(school(s, fish));
    file_fish = fish.file;
    for (DataTable& r : t.tables("rock")) {
        RockData rock{r.vec3("center"), r.float_in("radius", 0, kMaxSchoolRadius)};
        r.reject_unknown_keys();
        d.rocks.push_back(rock);
    }
    // Has to follow the last read of this table, because a key counts as known by having been
    // asked for.
    t.reject_unknown_keys();
    // A level nobody can win would leave its counter at "2/0" with no dialog ever coming.
    if (const auto why = d.unwinnable()) t.fail("total_Fish", *why);
    return d;
}

}  // namespace

// The cast needs the fish table and CreatureDamage::Kind to number the kinds alike.
std::optional<CreatureDamage::Kind> creature_kind_named(std::string_view name) {
    const auto kind = fish_kind_named(name);
    if (!kind) return std::nullopt;
    return static_cast<CreatureDamage::Kind>(*kind);
}

// Indexes the table unchecked, so kind must be one of its entries.
std::string_view creature_kind_name(CreatureDamage::Kind kind) {
    return kFishKinds[static_cast<std::size_t>(kind)].name;
}

// Translates each school's kind into the kill numbering before comparing it with the target.
// killOnly_currentLevelKillFishType_Bool plays no part in the count.
long long LevelData::countable_fish() const {
    long long n = 0;
    for (const SchoolData& s : schools) {
        const auto kind = static_cast<LevelModels::killFishType>(kill_of_fish_kind(static_cast<int>(s.kind)));
        if (LevelModels::counts_for(currentLevelKillFishType, kind)) n += s.count;
    }
    return n;
}

// An empty result means winnable. With a target of 10 and schools of 6 matching fish and 20
// others, the text reports 6; exactly 10 matching fish would pass.
std::optional<std::string> LevelData::unwinnable() const {
    if (total_Fish < 1) return "\"total_Fish\" must be at least 1: a level without a fish to spear is never won";
    const long long counted = countable_fish();
    if (counted >= total_Fish) return std::nullopt;
    const auto wanted = static_cast<std::size_t>(currentLevelKillFishType);
    // The "?" covers a target value beyond the names, which a LevelData not read from a file could
    // hold.
    return "\"total_Fish\" is " + std::to_string(total_Fish) + " but the level's schools hold only " +
           std::to_string(counted) + " fish of the kind it wants (" +
           std::string(wanted < kKillNames.size() ? kKillNames[wanted] : "?") + ")";
}

std::vector<LevelData> load_levels(const std::string& path, std::optional<std::size_t> exact_count) {
    const toml::table root = parse_data_file(path);
    DataTable file(root, path);
    std::vector<LevelData> levels;
    // Kept in a variable because the count error below needs a table's line.
    std::vector<DataTable> tables = file.tables("level", kMaxLevels);
    long long fish = 0;
    levels.reserve(tables.size());
    for (DataTable& t : tables) levels.push_back(level(t, fish));
    // Comes before the count checks, so a misspelt [[level]] is reported by name and not as a
    // missing level.
    file.reject_unknown_keys();
    if (exact_count && levels.size() != *exact_count) {
        const long at = tables.size() > *exact_count ? tables[*exact_count].line() : 1;
        throw DataError(path, at,
                        "there must be exactly " + std::to_string(*exact_count) + " [[level]] tables, found " +
                            std::to_string(levels.size()));
    }
    if (levels.empty()) throw DataError(path, 1, "there must be at least one [[level]] table");
    return levels;
}

}  // namespace rh
