#pragma once
// Process-wide game state by class name ("MyGameConstants"), for scenario
// expectations, and the resets that make a restart start from clean statics.
#include <string_view>

#include "platform/Reflect.hpp"

namespace rh {

using StaticFieldLister = void (*)(FieldVisitor&);
using StaticReset = void (*)();

void register_static_fields(std::string_view class_name, StaticFieldLister lister);
// False when no class of that name registered its fields.
bool visit_static_fields(std::string_view class_name, FieldVisitor& visitor);
void register_static_reset(StaticReset reset);
void reset_all_statics();

}  // namespace rh
