/*
 * Hands five fields of MeshRenderer to whatever visitor is passed in.
 */
#include "platform/Render.hpp"

namespace rh {

void MeshRenderer::reflect(FieldVisitor& v) {
    RH_FIELD(v, mesh);
    RH_FIELD(v, layer);
    RH_FIELD(v, wave_speed);
    RH_FIELD(v, phase);
    RH_FIELD(v, length);
}

}  // namespace rh
