#pragma once
// The settings dialog away from the menu (the pause dialog opens it): the same
// graphics quality choice and volume sliders as the menu's, handed to the live
// sound manager while it is open, and the way on to the controls. The back key
// closes it, as it closes every dialog.
#include "platform/Ui.hpp"

namespace rh {

class SettingsPanel : public Behaviour<SettingsPanel> {
public:
    static constexpr std::string_view kTypeName = "SettingsPanel";

    // Fields, each declared once: type, name, initial value.
#define SETTINGSPANEL_FIELDS(X)          \
    X(Ref<GameObject>, settings_Dialoug) \
    X(Ref<GameObject>, lowCheck)         \
    X(Ref<GameObject>, mediumCheck)      \
    X(Ref<GameObject>, highCheck)        \
    X(Ref<Slider>, volumeSilder_ref)     \
    X(Ref<Slider>, musicSilder_ref)
    RH_LIVE_FIELDS(SETTINGSPANEL_FIELDS)
#undef SETTINGSPANEL_FIELDS

    void Update() override;

    void settingsDialoug(bool temp);
    void changeVolume();
    void changeMusic_Vol();
    void reflect_handlers(FieldVisitor& v);

private:
    void quality_arg(const std::string& temp);
};

}  // namespace rh
