// Any bytes in any data file stop with a DataError ("file:line: message") or
// load; nothing else may escape a loader, and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/AdSettingsFile.hpp"
#include "content/DataFile.hpp"
#include "content/GameContent.hpp"
#include "content/LevelData.hpp"
#include "content/PlayerData.hpp"

namespace {

namespace fs = std::filesystem;

// A data directory of the shipped files, one of which each input replaces in turn.
struct Workspace {
    fs::path dir;
    Workspace() {
        // Memory-backed when the system has it: every input is written twice.
        std::error_code ec;
        const fs::path parent = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (parent / "reefhunt-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        for (const char* name : {"levels.toml", "game.toml", "weapons.toml", "input.toml", "ads.toml"}) {
            fs::copy_file(fs::path(REEFHUNT_DATA_DIR) / name, dir / name);
        }
    }
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

void write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

template <class Load>
void expect_data_error_or_success(Load load) {
    try {
        load();
    } catch (const rh::DataError&) {
        // the refusal every malformed file must end in
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Workspace workspace;
    const fs::path file = workspace.dir / "fuzzed.toml";
    write(file, data, size);
    const std::string path = file.string();
    expect_data_error_or_success([&] { rh::load_levels(path); });
    expect_data_error_or_success([&] { rh::load_weapon_settings(path); });
    expect_data_error_or_success([&] { rh::load_input_bindings(path); });
    expect_data_error_or_success([&] { rh::load_ad_settings(path); });
    // game.toml has no loader of its own outside the whole content.
    write(workspace.dir / "game.toml", data, size);
    expect_data_error_or_success([&] { rh::load_game_content(workspace.dir.string(), ""); });
    return 0;
}
