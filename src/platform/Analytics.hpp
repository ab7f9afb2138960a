#pragma once
// The analytics service: each call sends one event and absorbs its own errors.
#include <string_view>

namespace rh {

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void log_design_event(std::string_view name) = 0;
    virtual void log_level_started(std::string_view level) = 0;    // "level_started_" + level
    virtual void log_level_failed(std::string_view level) = 0;     // "level_failed_" + level
    virtual void log_level_completed(std::string_view level) = 0;  // "level_completed_" + level
};

}  // namespace rh
