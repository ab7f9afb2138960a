#pragma once
// The player's records, kept beside the preferences: per level the best stars, time left
// and accuracy of the won dives and the coins its dives earned; and the catch log, every
// fish speared by kind with how many and the largest. One finished dive is written at a
// time, whole or not at all.
#include <string>
#include <vector>

namespace rh {

struct LevelRecord {
    int level = 0;                   // counted from 1
    int stars = 0;                   // the best of its won dives, 0 when none was won
    float best_seconds_left = 0.0f;  // on the countdown at the end of its best won dive
    float best_accuracy = 0.0f;      // 0…1: spears that struck over spears fired
    int coins = 0;                   // earned on this level, all dives together
    int dives = 0;                   // dives finished, won or lost
    int wins = 0;

    friend bool operator==(const LevelRecord&, const LevelRecord&) = default;
};

// A rating as it reads on screen: three stars, the earned ones filled ("★★☆"); clamped to 0…3.
inline std::string star_rating(int stars) {
    std::string line;
    for (int i = 0; i < 3; ++i) line += i < stars ? "\u2605" : "\u2606";
    return line;
}

struct CatchRecord {
    std::string kind;  // the kind's name as the data spells it ("bluetang")
    int count = 0;
    float largest = 0.0f;  // metres, nose to tail

    friend bool operator==(const CatchRecord&, const CatchRecord&) = default;
};

// A dive that reached its end dialog. Abandoned dives (home, restart, quit) are never one.
struct FinishedDive {
    int level = 0;
    bool won = false;
    int stars = 0;
    float seconds_left = 0.0f;
    float accuracy = 0.0f;
    int coins = 0;
    std::vector<CatchRecord> catches;
};

// What a dive bettered: each is also true for the first won dive of its level.
struct NewBests {
    bool stars = false;
    bool time = false;
    bool accuracy = false;
    bool any() const { return stars || time || accuracy; }
};

class RecordStore {
public:
    virtual ~RecordStore() = default;

    // By level number, only levels with a finished dive; damaged rows are left out (logged).
    virtual std::vector<LevelRecord> levels() = 0;
    // By kind, in the kinds' order.
    virtual std::vector<CatchRecord> catches() = 0;
    // Coins earned in all, over every level.
    virtual long long coins() = 0;
    // Adds one finished dive, in one transaction. When it cannot be saved now it is kept in
    // memory, counted in what the reads return, and saved with the next write that succeeds.
    // Returns what the dive bettered.
    virtual NewBests record(const FinishedDive& dive) = 0;
};

// The level's record from a list levels() returned; an empty one (level set) when absent.
inline LevelRecord record_of(const std::vector<LevelRecord>& records, int level) {
    for (const LevelRecord& r : records) {
        if (r.level == level) return r;
    }
    LevelRecord none;
    none.level = level;
    return none;
}

}  // namespace rh
