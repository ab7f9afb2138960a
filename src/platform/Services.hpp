#pragma once
// The outside services the game reaches, wired by the app. A missing service
// is a null pointer, and its calls are skipped.

namespace rh {

class PrefStore;

struct Services {
    PrefStore* prefs = nullptr;
};

Services& services();

}  // namespace rh
