#pragma once
// The app's native part on the desktop: a toast line near the bottom of the
// screen for about two seconds, and an exit dialog whose Quit really quits.
#include <functional>
#include <string>
#include <string_view>

#include "platform/GameObject.hpp"
#include "platform/NativeUtils.hpp"
#include "platform/Ref.hpp"
#include "platform/Ui.hpp"

namespace rh {

// Target of the exit dialog's buttons.
class ExitDialogView : public Behaviour<ExitDialogView> {
public:
    static constexpr std::string_view kTypeName = "ExitDialogView";
    std::function<void()> on_quit;
    std::function<void()> on_cancel;

    void Quit() {
        if (on_quit) on_quit();
    }
    void Cancel() {
        if (on_cancel) on_cancel();
    }
    void reflect_handlers(FieldVisitor& v) {
        v.handler<&ExitDialogView::Quit>("Quit");
        v.handler<&ExitDialogView::Cancel>("Cancel");
    }
};

class LocalNativeUtils final : public NativeUtils {
public:
    static constexpr double kToastSeconds = 2.0;
    static constexpr int kDialogSortOrder = 30000;
    static constexpr int kToastSortOrder = 31000;

    explicit LocalNativeUtils(std::function<void()> quit);

    void showToast(std::string_view class_name, std::string_view message) override;
    void showExitDialog(std::string_view class_name) override;

    void frame(float real_seconds);
    const std::string& last_toast() const { return last_toast_; }
    int toast_count() const { return toast_count_; }
    bool toast_showing() const;
    bool exit_dialog_showing() const;
    // The device back key on the exit dialog cancels it, as a native dialog's does. Whether it was up.
    bool back_key();

private:
    void hide_exit_dialog();

    std::function<void()> quit_;
    std::string last_toast_;
    int toast_count_ = 0;
    double toast_left_ = 0.0;
    Ref<GameObject> toast_;
    Ref<Text> toast_text_;
    Ref<GameObject> dialog_;
};

}  // namespace rh
