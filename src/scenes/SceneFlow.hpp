#pragma once
// Scene-to-scene steps of the app's frame: a timed advance and buttons that
// open a scene by name. The app shell's own screens take these places over.
#include <string>

#include "platform/Component.hpp"

namespace rh {

class SceneFlow : public Behaviour<SceneFlow> {
public:
    static constexpr std::string_view kTypeName = "SceneFlow";

    // Scene to open after advance_after scaled seconds; empty: stay.
    std::string advance_to;
    float advance_after = 0.0f;

    void open_scene(std::string name);
    void Start() override;
    void reflect(FieldVisitor& v) override;

private:
    Routine advance();
};

}  // namespace rh
