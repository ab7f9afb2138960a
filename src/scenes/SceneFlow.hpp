#pragma once
// Scene-to-scene steps of the app's frame: a timed advance and buttons that
// open a scene by name. The app shell's own screens take these places over.
#include <string>

#include "platform/Component.hpp"

namespace rh {

class SceneFlow : public Behaviour<SceneFlow> {
public:
    static constexpr std::string_view kTypeName = "SceneFlow";

    // Fields, each declared once: type, name, initial value.
#define SCENEFLOW_FIELDS(X)                                              \
    /* Scene to open after advance_after scaled seconds; empty: stay. */ \
    X(std::string, advance_to)                                           \
    X(float, advance_after, 0.0f)
    RH_LIVE_FIELDS(SCENEFLOW_FIELDS)
#undef SCENEFLOW_FIELDS

    void open_scene(const std::string& name);
    void Start() override;
    void reflect_handlers(FieldVisitor& v);

private:
    Routine advance();
};

}  // namespace rh
