#pragma once
// The settings' graphics quality choice (1 low, 2 medium, 3 high), shared by the menu's
// settings dialog and the one the pause dialog opens: the engine's quality level, vertical
// sync off, the antialiasing samples, and the chosen check mark shown.
#include <string_view>

#include "platform/GameObject.hpp"

namespace rh {

inline constexpr int kLowQualityLevel = 1;
inline constexpr int kMediumQualityLevel = 3;
inline constexpr int kHighQualityLevel = 5;

// False (nothing changed) for a choice outside 1…3.
bool apply_quality_choice(int choice, const Ref<GameObject>& low, const Ref<GameObject>& medium,
                          const Ref<GameObject>& high);
// The choice as a button's text argument ("1", "2", "3"); anything else changes nothing.
bool apply_quality_choice(std::string_view choice, const Ref<GameObject>& low, const Ref<GameObject>& medium,
                          const Ref<GameObject>& high);

}  // namespace rh
