#pragma once
// The kit reads the input state and writes a few weapon-view fields of
// components it does not know by type (they sit above it). It finds each field
// by its reflected name once and keeps the address; a missing field points at a
// spare of its own, so the kit's step never checks for absent fields.
#include <string_view>

#include "platform/Component.hpp"

namespace rh {

template <class T>
class FieldLink {
public:
    FieldLink() = default;
    // A copy (a component cloned from a template) is unbound: it must bind to its own owner.
    FieldLink(const FieldLink&) {}
    FieldLink& operator=(const FieldLink&) = delete;
    // Binds to the named field of c (or to the spare when c is null or has no such field).
    void bind(Component* c, std::string_view name);
    T& operator*() const { return *at_; }
    T* operator->() const { return at_; }
    bool bound() const { return at_ != &spare_; }

private:
    T spare_{};
    T* at_ = &spare_;
};

// "Looked up already": a copied component (from a template) starts unbound, so it
// finds its own object's parts instead of keeping the original's.
class BindFlag {
public:
    BindFlag() = default;
    BindFlag(const BindFlag&) {}
    BindFlag& operator=(const BindFlag&) = delete;
    BindFlag& operator=(bool value) {
        value_ = value;
        return *this;
    }
    explicit operator bool() const { return value_; }
    bool operator!() const { return !value_; }

private:
    bool value_ = false;
};

namespace detail {
template <class T>
class FieldFinder : public SkippingVisitor {
public:
    FieldFinder(std::string_view name) : name_(name) {}
    void visit(std::string_view n, T& v) override {
        if (n == name_ && found == nullptr) found = &v;
    }
    T* found = nullptr;

private:
    std::string_view name_;
};
// A component Ref field, found as its handle.
class RefFinder : public SkippingVisitor {
public:
    RefFinder(std::string_view name) : name_(name) {}
    void visit_component(std::string_view n, ComponentRefView v) override {
        if (n == name_ && found == nullptr) found = v.handle;
    }
    Handle* found = nullptr;

private:
    std::string_view name_;
};
}  // namespace detail

template <class T>
void FieldLink<T>::bind(Component* c, std::string_view name) {
    at_ = &spare_;
    if (c == nullptr) return;
    detail::FieldFinder<T> finder(name);
    c->reflect(finder);
    if (finder.found != nullptr) at_ = finder.found;
}

// Points a component Ref field of `owner` (found by name) at `target`.
inline bool set_component_field(Component* owner, std::string_view name, Component* target) {
    if (owner == nullptr) return false;
    detail::RefFinder finder(name);
    owner->reflect(finder);
    if (finder.found == nullptr) return false;
    *finder.found = target != nullptr ? detail::handle_of(*target) : Handle{};
    return true;
}

}  // namespace rh
