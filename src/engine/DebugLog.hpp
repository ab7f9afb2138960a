#pragma once
// The ring behind log_line(): the newest lines since start, searchable by tests and scenarios.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rh {

class DebugLog {
public:
    static constexpr std::size_t kCapacity = 16384;
    static constexpr std::size_t kLineRoom = 96;  // bytes each slot holds before it must grow

    static DebugLog& instance();

    void write(std::string_view line);
    void set_verbose(bool verbose) { verbose_ = verbose; }
    bool contains(std::string_view text) const;
    std::size_t size() const { return count_ < kCapacity ? count_ : kCapacity; }
    // i = 0 is the oldest line still kept.
    std::string_view line(std::size_t i) const;
    std::string_view last() const;
    void clear();

private:
    DebugLog();
    std::vector<std::string> ring_;
    std::size_t count_ = 0;
    bool verbose_ = false;
};

}  // namespace rh
