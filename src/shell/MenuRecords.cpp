/*
 * Turns the record store's level records and catches into the text the menu shows. The static
 * formatters build strings from plain values, while refresh and showCatchLog fetch the data and
 * write it into the labels bound in the scene, skipping one that is not there. A missing store is
 * read as empty lists, so the formatters' empty cases serve for that too. Cards and coins are
 * filled once, at Start; the catch log text is rebuilt at each opening.
 */
#include "shell/MenuRecords.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "kit/FishKinds.hpp"
#include "platform/Services.hpp"

namespace rh {

namespace {

// The records keep the data's names; a player reads the kinds' own titles.
std::string title_of(const std::string& kind) {
    for (const FishKind& k : kFishKinds) {
        if (k.name == kind) return std::string(k.title);
    }
    return kind;
}

// Rounds down to whole seconds, so 112.9 reads 1:52. Negative, infinite and NaN times read 0:00;
// the finite test has to come before the cast, because converting NaN or infinity to int is
// undefined.
std::string clock(float seconds) {
    const int s = static_cast<int>(std::floor(std::max(0.0f, std::isfinite(seconds) ? seconds : 0.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    return text;
}

}  // namespace

std::string MenuRecords::card_line(const LevelRecord& r) {
    if (r.wins == 0) return r.dives == 0 ? "Not dived yet" : "Not won yet";
    const std::string stars = star_rating(r.stars);
    // Rounds to the nearest percent after clamping: 0.714 gives 71, and 0.996 already gives 100.
    const int percent = static_cast<int>(std::lround(std::clamp(r.best_accuracy, 0.0f, 1.0f) * 100.0f));
    return stars + "  best " + clock(r.best_seconds_left) + " left  \u00b7  accuracy " + std::to_string(percent) + "%";
}

std::string MenuRecords::coins_line(long long coins) { return "Coins " + std::to_string(std::max(0LL, coins)); }

std::string MenuRecords::catch_log_text(const std::vector<CatchRecord>& log) {
    if (log.empty()) return "No fish speared yet. Every fish you spear is logged here.";
    std::string text;
    long long total = 0;
    for (const CatchRecord& c : log) {
        char largest[24];
        std::snprintf(largest, sizeof largest, "%.2f", static_cast<double>(c.largest));
        text += title_of(c.kind) + "  \u00d7" + std::to_string(c.count) + "  largest " + largest + " m\n";
        total += c.count;
    }
    return text + std::to_string(total) + " fish in all";  // one fish, two fish
}

void MenuRecords::refresh() {
    RecordStore* records = services().records;
    const std::vector<LevelRecord> levels = records != nullptr ? records->levels() : std::vector<LevelRecord>{};
    for (std::size_t i = 0; i < cardRecords.size(); ++i) {
        const GameObject* line = cardRecords[i].get();
        if (Text* t = line != nullptr ? line->get_component<Text>() : nullptr) {
            t->set_text(card_line(record_of(levels, static_cast<int>(i) + 1)));
        }
    }
    long long coins = 0;
    // Sums over every stored record, including levels that have no card in this menu.
    for (const LevelRecord& r : levels) coins += r.coins;
    if (Text* t = coinsText.get()) t->set_text(coins_line(coins));
}

void MenuRecords::Start() { refresh(); }

void MenuRecords::showCatchLog() {
    RecordStore* records = services().records;
    if (Text* t = catchLogText.get())
        t->set_text(catch_log_text(records != nullptr ? records->catches() : std::vector<CatchRecord>{}));
    set_active(catchLog, true);
}

void MenuRecords::hideCatchLog() { set_active(catchLog, false); }

void MenuRecords::reflect_handlers(FieldVisitor& v) {
    v.handler<&MenuRecords::showCatchLog>("showCatchLog");
    v.handler<&MenuRecords::hideCatchLog>("hideCatchLog");
}

}  // namespace rh
