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
    void field(std::string_view name, Ref<GameObject>& v) { visit(name, v); }
    void field(std::string_view name, std::vector<Ref<GameObject>>& v) { visit(name, v); }

    template <class T>
        requires std::is_base_of_v<Component, T>
    void field(std::string_view name, Ref<T>& v) {
        // Ref<T> holds exactly one Handle; its layout is the same for every T.
        static_assert(sizeof(Ref<T>) == sizeof(Handle));
        visit_component(name, ComponentRefView{reinterpret_cast<Handle*>(&v)});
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

// Lists a field under its own name: RH_FIELD(v, total_Fish).
#define RH_FIELD(visitor, member) (visitor).field(#member, member)

}  // namespace rh
