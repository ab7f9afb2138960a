#pragma once
// reefhunt --records and --catch-log: the player's records read from the data directory's
// database, changing nothing there.
#include <string>

namespace rh {

// One line per level ("level N: stars S, best T s left, accuracy A%"), the shipped eight and
// any other level recorded, then the coins; the exit status.
int list_records(const std::string& data_dir);
// One line per kind speared ("bluetang: 12 speared, largest 0.62 m") and the total; the exit status.
int list_catch_log(const std::string& data_dir);

}  // namespace rh
