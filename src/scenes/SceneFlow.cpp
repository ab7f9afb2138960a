/*
 * Moves the app between scenes by name, through a handler or through a routine that Start begins
 * only when advance_to is set.
 */
#include "scenes/SceneFlow.hpp"

#include "platform/Log.hpp"
#include "platform/Scene.hpp"

namespace rh {

void SceneFlow::open_scene(const std::string& name) {
    log_line("open scene " + name);
    load_scene(name);
}

void SceneFlow::Start() {
    if (!advance_to.empty()) start_routine(advance());
}

Routine SceneFlow::advance() {
    co_await wait_seconds(advance_after);
    open_scene(advance_to);
}

void SceneFlow::reflect_handlers(FieldVisitor& v) { v.handler<&SceneFlow::open_scene>("open_scene"); }

}  // namespace rh
