#pragma once
// Fills a component's listed settings from a data-file table by field name, so
// a data file can set any number, flag or vector a component declares.
#include "platform/Component.hpp"
#include "scenes/DataFile.hpp"

namespace rh {

// Reads every key of table that names a field of component; unknown keys stay
// unread for reject_unknown_keys to report.
void read_fields(DataTable& table, Component& component);

}  // namespace rh
