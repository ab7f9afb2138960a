#pragma once
// A component that writes each lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"

namespace rh::test {

using Journal = std::vector<std::string>;

class Probe : public Behaviour<Probe> {
public:
    static constexpr std::string_view kTypeName = "Probe";
    Probe() = default;
    Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

    // Fields, each declared once: type, name, initial value.
#define PROBE_FIELDS(X) \
    X(int, counter, 0)  \
    X(Ref<GameObject>, target)
    RH_LIVE_FIELDS(PROBE_FIELDS)
#undef PROBE_FIELDS

private:
    void note(const char* what) {
        if (journal_ != nullptr) journal_->push_back(label_ + "." + what);
    }
    Journal* journal_ = nullptr;
    std::string label_;
};

}  // namespace rh::test
