#pragma once
// A copy of the shipped data files in a fresh directory, for tests that break
// one file and watch the loaders stop on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/AdSettingsFile.hpp"
#include "app/DataDir.hpp"
#include "content/DataFile.hpp"
#include "content/GameContent.hpp"
#include "support/TestSupport.hpp"

namespace rh::test {

// What load() stops with: the DataError's text, or "" when it loads.
template <class Load>
std::string data_error(Load&& load) {
    try {
        load();
    } catch (const DataError& e) {
        return e.what();
    }
    return "";
}

class DataCopy {
public:
    DataCopy() {
        for (const auto& entry : std::filesystem::directory_iterator(find_data_dir())) {
            if (entry.path().extension() == ".toml")
                std::filesystem::copy_file(entry.path(), dir_.path() / entry.path().filename());
        }
    }

    std::string dir() const { return dir_.path().string(); }
    std::string path(std::string_view file) const { return (dir_.path() / file).string(); }

    std::string read(std::string_view file) const {
        std::ifstream in(path(file), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(std::string_view file, const std::string& text) const {
        std::ofstream(path(file), std::ios::binary | std::ios::trunc) << text;
    }

    // Replaces the first `from` in file by `to`; the line `from` started on, or 0
    // (and a test failure) when the shipped file no longer holds it.
    long edit(std::string_view file, std::string_view from, std::string_view to) const {
        std::string text = read(file);
        const std::size_t at = text.find(from);
        if (at == std::string::npos) {
            ADD_FAILURE() << file << " no longer holds " << from;
            return 0;
        }
        text.replace(at, from.size(), to);
        write(file, text);
        return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
    }

    // Loads every data file as start-up does; the DataError's text, or "" when all load.
    std::string load_error() const {
        return data_error([this] {
            load_game_content(dir(), "");
            load_ad_settings(path("ads.toml"));
        });
    }

private:
    TempDir dir_;
};

}  // namespace rh::test
