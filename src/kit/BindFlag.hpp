#pragma once
// "Looked up already": a copied component (from a template) starts unbound, so it
// finds its own object's parts instead of keeping the original's.

namespace rh {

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

}  // namespace rh
