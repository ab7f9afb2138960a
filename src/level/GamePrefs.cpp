#include "level/GamePrefs.hpp"

namespace rh {

int GamePrefs::get(const IntPref& key) const { return store_.get_int(key.name, key.absent); }

float GamePrefs::get(const FloatPref& key) const { return store_.get_float(key.name, key.absent); }

std::string GamePrefs::get(const StringPref& key) const { return store_.get_string(key.name, key.absent); }

void GamePrefs::set(const IntPref& key, int value) { store_.set_int(key.name, value); }

void GamePrefs::set(const FloatPref& key, float value) { store_.set_float(key.name, value); }

void GamePrefs::set(const StringPref& key, std::string_view value) { store_.set_string(key.name, value); }

}  // namespace rh
