#pragma once
// The hint line of a loading screen: while it shows, a new random hint every 2
// seconds, never the same one twice in a row, when the menu has hints on.
#include <string>
#include <vector>

#include "platform/Component.hpp"

namespace rh {

class Hint_Populate_Data : public Behaviour<Hint_Populate_Data> {
public:
    static constexpr std::string_view kTypeName = "Hint_Populate_Data";
    static constexpr double kHintSeconds = 2.0;

    std::vector<std::string> hint_data;
    // Fields, each declared once: type, name, initial value.
#define HINT_POPULATE_DATA_FIELDS(X) \
    X(int, display_hintNumber, 0)    \
    X(int, previousHint, -1)
    RH_LIVE_FIELDS(HINT_POPULATE_DATA_FIELDS)
#undef HINT_POPULATE_DATA_FIELDS
    static bool enableHints;

    void Start() override;
    static void reset_statics();

private:
    Routine showHint();
    void show(int index);
};

}  // namespace rh
