/*
 * Holds two process-wide lists, field listers by class name and reset functions, which
 * registration fills and later calls search or run in order.
 */
#include "engine/StaticFields.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace rh {

namespace {
struct Entry {
    std::string name;
    StaticFieldLister lister;
};
// Built on first use, so registering during another file's static initialisation finds a live
// vector.
std::vector<Entry>& listers() {
    static std::vector<Entry> all;
    return all;
}
std::vector<StaticReset>& resets() {
    static std::vector<StaticReset> all;
    return all;
}
}  // namespace

void register_static_fields(std::string_view class_name, StaticFieldLister lister) {
    for (Entry& e : listers()) {
        if (e.name == class_name) {
            // A repeated name replaces its lister, keeping names unique for the lookup.
            e.lister = lister;
            return;
        }
    }
    listers().push_back({std::string(class_name), lister});
}

bool visit_static_fields(std::string_view class_name, FieldVisitor& visitor) {
    for (const Entry& e : listers()) {
        if (e.name == class_name) {
            e.lister(visitor);
            return true;
        }
    }
    return false;
}

void register_static_reset(StaticReset reset) {
    // Registering the same function twice still runs it once.
    if (std::find(resets().begin(), resets().end(), reset) == resets().end()) resets().push_back(reset);
}

void reset_all_statics() {
    for (StaticReset r : resets()) r();
}

}  // namespace rh
