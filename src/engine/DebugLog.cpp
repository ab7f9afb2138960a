#include "engine/DebugLog.hpp"

#include <cstdio>

#include "platform/Log.hpp"

namespace rh {

void log_line(std::string_view line) { DebugLog::instance().write(line); }

DebugLog& DebugLog::instance() {
    static DebugLog log;
    return log;
}

DebugLog::DebugLog() : ring_(kCapacity) {
    // Room for a usual line in every slot, so lines written during play (a sound that
    // starts logs one) do not allocate; only a longer line grows its slot.
    for (std::string& slot : ring_) slot.reserve(kLineRoom);
}

void DebugLog::write(std::string_view line) {
    // assign() reuses the slot's buffer, so a warm ring logs without allocating.
    ring_[count_ % kCapacity].assign(line);
    ++count_;
    if (verbose_) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
}

bool DebugLog::contains(std::string_view text) const {
    for (std::size_t i = 0; i < size(); ++i) {
        if (line(i).find(text) != std::string_view::npos) return true;
    }
    return false;
}

std::string_view DebugLog::line(std::size_t i) const {
    const std::size_t first = count_ < kCapacity ? 0 : count_ - kCapacity;
    return ring_[(first + i) % kCapacity];
}

std::string_view DebugLog::last() const { return count_ == 0 ? std::string_view{} : line(size() - 1); }

void DebugLog::clear() { count_ = 0; }

}  // namespace rh
