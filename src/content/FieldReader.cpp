/*
 * Copies values from a data table into a component's fields by matching names. The component's
 * reflect() hands each field to a visitor, which looks up the key and overwrites the field only
 * when the key is present. Looking a key up also marks it as known in the caller's table, so
 * reject_unknown_keys() is meaningful only after read_fields() has run.
 */
#include "content/FieldReader.hpp"

#include <climits>

namespace rh {

namespace {

class TableFieldReader : public FieldVisitor {
public:
    TableFieldReader(DataTable& table, std::span<const FieldRange> ranges) : table_(table), ranges_(ranges) {}

    void visit(std::string_view name, int& value) override {
        if (!table_.has(name)) return;
        // The range travels as doubles, which hold every int exactly, so INT_MIN and INT_MAX
        // survive the cast back to long long.
        const FieldRange r = range(name, INT_MIN, INT_MAX);
        value = static_cast<int>(table_.integer_in(name, static_cast<long long>(r.min), static_cast<long long>(r.max)));
    }
    void visit(std::string_view name, float& value) override {
        if (!table_.has(name)) return;
        const FieldRange r = range(name, -kMaxCoordinate, kMaxCoordinate);
        value = table_.float_in(name, r.min, r.max);
    }
    void visit(std::string_view name, bool& value) override {
        if (table_.has(name)) value = table_.boolean(name);
    }
    void visit(std::string_view name, std::string& value) override {
        if (table_.has(name)) value = table_.string(name);
    }
    void visit(std::string_view name, std::vector<std::string>& value) override {
        if (table_.has(name)) value = table_.strings(name);
    }
    void visit(std::string_view name, Vec2& value) override {
        if (!table_.has(name)) return;
        const FieldRange r = range(name, -kMaxCoordinate, kMaxCoordinate);
        value = table_.vec2(name, r.min, r.max);
    }
    void visit(std::string_view name, Vec3& value) override {
        if (!table_.has(name)) return;
        const FieldRange r = range(name, -kMaxCoordinate, kMaxCoordinate);
        value = table_.vec3(name, r.min, r.max);
    }
    // References are scene wiring, never data.
    void visit(std::string_view, Ref<GameObject>&) override {}
    void visit(std::string_view, std::vector<Ref<GameObject>>&) override {}
    // These overrides never ask the table for the name, so a key named after such a member is
    // still reported as unknown.
    void visit_component(std::string_view, ComponentRefView) override {}
    void visit_handler(std::string_view, HandlerFn, HandlerArg) override {}

private:
    // The first entry with the name wins; without one, the caller's default limits apply.
    FieldRange range(std::string_view name, double min, double max) const {
        for (const FieldRange& r : ranges_) {
            if (r.name == name) return r;
        }
        return {name, min, max};
    }

    DataTable& table_;
    std::span<const FieldRange> ranges_;
};

}  // namespace

// A bad value throws part-way, leaving the fields visited before it already changed.
void read_fields(DataTable& table, Component& component, std::span<const FieldRange> ranges) {
    TableFieldReader reader(table, ranges);
    component.reflect(reader);
}

}  // namespace rh
