#pragma once
// Shows or hides the model on an object, touching the renderer only on a change.
#include "platform/GameObject.hpp"
#include "platform/Render.hpp"

namespace rh {

inline void set_model_shown(GameObject& model, bool shown) {
    if (auto* r = model.get_component<MeshRenderer>(); r != nullptr && r->enabled() != shown) r->set_enabled(shown);
}

}  // namespace rh
