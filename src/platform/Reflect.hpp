#pragma once
// Components list their fields and button handlers by name, so scenes, scenario
// scripts and template copies can reach them without knowing the class.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace rh {

class Component;

// A type-erased handler: arg is the button's string argument (empty when none).
using HandlerFn = void (*)(Component& self, std::string_view arg);

// What a handler takes: nothing, a string, or a bool (bound as "true" or "false").
enum class HandlerArg : std::uint8_t { none, text, flag };

// A Ref to some component type, seen without its type.
struct ComponentRefView {
    Handle* handle;  // the Ref's handle, to read or remap
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void visit(std::string_view name, int& value) = 0;
    virtual void visit(std::string_view name, float& value) = 0;
    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, std::vector<std::string>& value) = 0;
    virtual void visit(std::string_view name, Vec2& value) = 0;
    virtual void visit(std::string_view name, Vec3& value) = 0;
    virtual void visit(std::string_view name, Ref<GameObject>& value) = 0;
    virtual void visit(std::string_view name, std::vector<Ref<GameObject>>& value) = 0;
    virtual void visit_component(std::string_view name, ComponentRefView value) = 0;
    virtual void visit_handler(std::string_view name, HandlerFn fn, HandlerArg arg) = 0;

    void field(std::string_view name, int& v) { visit(name, v); }
    void field(std::string_view name, float& v) { visit(name, v); }
    void field(std::string_view name, bool& v) { visit(name, v); }
    void field(std::string_view name, std::string& v) { visit(name, v); }
    void field(std::string_view name, std::vector<std::string>& v) { visit(name, v); }
    void field(std::string_view name, Vec2& v) { visit(name, v); }
    void field(std::string_view name, Vec3& v) { visit(name, v); }
    void field(std::string_view name, std::vector<Ref<GameObject>>& v) { visit(name, v); }

    // A Ref to an object, or else to a component. T may be only declared where a class
    // lists its fields, so nothing here (no overload taking Ref<GameObject>, whose
    // conversions would be weighed) asks T for its bases.
    template <class T>
    void field(std::string_view name, Ref<T>& v) {
        if constexpr (std::is_same_v<T, GameObject>) {
            visit(name, v);
        } else {
            // Ref<T> holds exactly one Handle; its layout is the same for every T.
            static_assert(sizeof(Ref<T>) == sizeof(Handle));
            visit_component(name, ComponentRefView{reinterpret_cast<Handle*>(&v)});
        }
    }

    // Enums are seen as their 32-bit value.
    template <class E>
    requires std::is_enum_v<E>
    void field(std::string_view name, E& v) {
        static_assert(sizeof(E) == sizeof(int));
        int raw = static_cast<int>(v);
        visit(name, raw);
        v = static_cast<E>(raw);
    }

    // A button handler: a member function taking nothing, one string or one bool.
    template <auto Method>
    void handler(std::string_view name) {
        using Traits = MethodTraits<decltype(Method)>;
        using C = typename Traits::Class;
        if constexpr (Traits::arg == HandlerArg::text) {
            visit_handler(
                name, [](Component& self, std::string_view arg) { (static_cast<C&>(self).*Method)(std::string(arg)); },
                HandlerArg::text);
        } else if constexpr (Traits::arg == HandlerArg::flag) {
            // The binding checked that its argument is "true" or "false".
            visit_handler(
                name, [](Component& self, std::string_view arg) { (static_cast<C&>(self).*Method)(arg == "true"); },
                HandlerArg::flag);
        } else {
            visit_handler(
                name, [](Component& self, std::string_view) { (static_cast<C&>(self).*Method)(); }, HandlerArg::none);
        }
    }

private:
    template <class M>
    struct MethodTraits;
    template <class C>
    struct MethodTraits<void (C::*)()> {
        using Class = C;
        static constexpr HandlerArg arg = HandlerArg::none;
    };
    template <class C>
    struct MethodTraits<void (C::*)(bool)> {
        using Class = C;
        static constexpr HandlerArg arg = HandlerArg::flag;
    };
    template <class C, class A>
    struct MethodTraits<void (C::*)(A)> {
        using Class = C;
        static constexpr HandlerArg arg = HandlerArg::text;
        static_assert(std::is_convertible_v<std::string, A>, "handlers take no argument, one string or one bool");
    };
};

// A visitor that ignores everything; subclasses override what they look for.
class SkippingVisitor : public FieldVisitor {
public:
    void visit(std::string_view, int&) override {}
    void visit(std::string_view, float&) override {}
    void visit(std::string_view, bool&) override {}
    void visit(std::string_view, std::string&) override {}
    void visit(std::string_view, std::vector<std::string>&) override {}
    void visit(std::string_view, Vec2&) override {}
    void visit(std::string_view, Vec3&) override {}
    void visit(std::string_view, Ref<GameObject>&) override {}
    void visit(std::string_view, std::vector<Ref<GameObject>>&) override {}
    void visit_component(std::string_view, ComponentRefView) override {}
    void visit_handler(std::string_view, HandlerFn, HandlerArg) override {}
};

}  // namespace rh

// A component's fields are declared once, in a list named after the class, and both
// their declarations and their reflection come from that list (each line of a list but
// its last ends in a backslash, left out here):
//
//     // Fields, each declared once: type, name, initial value.
//     #define TIMESCRIPT_FIELDS(X)
//         X(Ref<Text>, TimerText)
//         X(float, TimerVal, 0.0f)
//     // Named by the design; nothing reads them yet.
//     #define TIMESCRIPT_NAMED_FIELDS(X)
//         X(float, temp, 0.0f)
//         RH_FIELDS(TIMESCRIPT_FIELDS, TIMESCRIPT_NAMED_FIELDS)
//     #undef TIMESCRIPT_FIELDS
//     #undef TIMESCRIPT_NAMED_FIELDS
//
// Each entry declares `type name{initial value}` and lists the field under its own name,
// the live ones first. A type with a comma needs an alias first; a comment inside a list
// is a block comment, since a line comment would swallow the rest of the list.
// Behaviour's reflect() calls the generated reflect_fields(), then the class's own
// reflect_handlers() when it has one; both stay public.
#define RH_DECLARE_FIELD(type, name, ...) type name{__VA_ARGS__};
#define RH_VISIT_FIELD(type, name, ...) v.field(#name, name);
// The empty list, for a class with no fields named by the design alone.
#define RH_NO_FIELDS(X)
// The fields (live, then named by the design alone) and reflect_fields() listing them.
#define RH_FIELDS(live, named)                                                                  \
    live(RH_DECLARE_FIELD) named(RH_DECLARE_FIELD) void reflect_fields(::rh::FieldVisitor& v) { \
        live(RH_VISIT_FIELD) named(RH_VISIT_FIELD)                                              \
    }
#define RH_LIVE_FIELDS(live) RH_FIELDS(live, RH_NO_FIELDS)
// The same for a class whose base lists fields of its own: the base's come first.
#define RH_DERIVED_FIELDS(base, live, named)                                                    \
    live(RH_DECLARE_FIELD) named(RH_DECLARE_FIELD) void reflect_fields(::rh::FieldVisitor& v) { \
        base::reflect_fields(v);                                                                \
        live(RH_VISIT_FIELD) named(RH_VISIT_FIELD)                                              \
    }
