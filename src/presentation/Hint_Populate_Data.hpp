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
    int display_hintNumber = 0;
    int previousHint = -1;
    static bool enableHints;

    void Start() override;
    void reflect(FieldVisitor& v) override;
    static void reset_statics();

private:
    Routine showHint();
    void show(int index);
};

}  // namespace rh
