#pragma once
// Reading data/ads.toml strictly into the simulated ad services' settings.
#include <string>

#include "services/AdSettings.hpp"

namespace rh {

// Every table and key is required and nothing else may appear; any fault is a
// DataError "file:line: message".
AdSettings load_ad_settings(const std::string& path);

}  // namespace rh
