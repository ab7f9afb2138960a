#pragma once
// Fills a component's listed settings from a data-file table by field name, so
// a data file can set any number, flag or vector a component declares.
#include <span>
#include <string_view>

#include "platform/Component.hpp"
#include "content/DataFile.hpp"

namespace rh {

// The values a data file may give a field; for a vector, each of its parts.
struct FieldRange {
    std::string_view name;
    double min;
    double max;
};

// Reads every key of table that names a field of component, each checked
// against its range in ranges before it is narrowed. A field without a range of
// its own takes any int, or a number within ±kMaxCoordinate. Unknown keys stay
// unread for reject_unknown_keys to report.
void read_fields(DataTable& table, Component& component, std::span<const FieldRange> ranges = {});

}  // namespace rh
