#pragma once
// The player's records in the menu: each level card's best stars, time left and accuracy, the
// coins earned in all, and the catch log on a screen of its own. Read from the records when the
// menu starts (a dive is always over by then) and when the catch log is opened.
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Records.hpp"
#include "platform/Ui.hpp"

namespace rh {

class MenuRecords : public Behaviour<MenuRecords> {
public:
    static constexpr std::string_view kTypeName = "MenuRecords";

    // Fields, each declared once: type, name, initial value.
#define MENURECORDS_FIELDS(X)                                                               \
    X(std::vector<Ref<GameObject>>, cardRecords) /* element i: level i + 1's record line */ \
    X(Ref<Text>, coinsText)                                                                 \
    X(Ref<GameObject>, catchLog) /* the catch log screen */                                 \
    X(Ref<Text>, catchLogText)
    RH_LIVE_FIELDS(MENURECORDS_FIELDS)
#undef MENURECORDS_FIELDS

    void Start() override;
    void showCatchLog();
    void hideCatchLog();
    void reflect_handlers(FieldVisitor& v);

    // "★★☆  best 1:52 left  ·  accuracy 71%", or what the level still waits for.
    static std::string card_line(const LevelRecord& r);
    static std::string coins_line(long long coins);
    // One line per kind ("Blue tang  ×12  largest 0.62 m") and the total; a note when empty.
    static std::string catch_log_text(const std::vector<CatchRecord>& log);

private:
    void refresh();
};

}  // namespace rh
