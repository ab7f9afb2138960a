/*
 * Lets a component's own reflection drive the reading: reflect calls visit for the fields, and
 * each visit looks its name up in the table. A field without a key keeps the value it had.
 */
#include "scenes/FieldReader.hpp"

namespace rh {

namespace {

class TableFieldReader : public FieldVisitor {
public:
    explicit TableFieldReader(DataTable& table) : table_(table) {}

    void visit(std::string_view name, int& value) override {
        if (table_.has(name)) value = static_cast<int>(table_.integer(name));
    }
    void visit(std::string_view name, float& value) override {
        if (table_.has(name)) value = static_cast<float>(table_.number(name));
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
        if (table_.has(name)) value = table_.vec2(name);
    }
    void visit(std::string_view name, Vec3& value) override {
        if (table_.has(name)) value = table_.vec3(name);
    }
    // References are scene wiring, never data.
    void visit(std::string_view, Ref<GameObject>&) override {}
    // These overloads leave the table untouched, so a key named after such a field stays unread
    // and counts as unknown.
    void visit(std::string_view, std::vector<Ref<GameObject>>&) override {}
    void visit_component(std::string_view, ComponentRefView) override {}
    void visit_handler(std::string_view, HandlerFn, HandlerArg) override {}

private:
    // A reference, because the read marks must land in the caller's table; a copy would lose them
    // and reject_unknown_keys would then refuse valid keys.
    DataTable& table_;
};

}  // namespace

void read_fields(DataTable& table, Component& component) {
    TableFieldReader reader(table);
    component.reflect(reader);
}

}  // namespace rh
