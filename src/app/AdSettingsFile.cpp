#include "app/AdSettingsFile.hpp"

#include "content/DataFile.hpp"

namespace rh {

namespace {

// Real seconds: a simulated ad that takes ten minutes to load or to watch is a typo.
constexpr double kMaxAdSeconds = 600.0;

FullScreenAdSettings read_full_screen(DataTable t, bool is_video) {
    FullScreenAdSettings s;
    s.ready = t.boolean("ready");
    s.no_fill = t.boolean("no_fill");
    s.load_delay = t.number_in("load_delay", 0, kMaxAdSeconds);
    if (is_video) s.video_length = t.number_in("video_length", 0, kMaxAdSeconds);
    t.reject_unknown_keys();
    return s;
}

}  // namespace

AdSettings load_ad_settings(const std::string& path) {
    const toml::table file = parse_data_file(path);
    DataTable root(file, path);
    AdSettings s;
    s.interstitial = read_full_screen(root.table("interstitial"), false);
    s.rewarded = read_full_screen(root.table("rewarded"), true);
    DataTable banner = root.table("banner");
    s.banner_ad_unit_id = banner.string("ad_unit_id");
    s.banner_no_fill = banner.boolean("no_fill");
    banner.reject_unknown_keys();
    DataTable app = root.table("app");
    s.store_page = app.link("store_page", LinkKind::web);
    s.feedback_mail = app.string("feedback_mail");
    // The address goes into "mailto:" + address + "?subject=…": it must be a bare
    // address, or its own parameters would ride along.
    if (s.feedback_mail.find_first_of("?&#") != std::string::npos) {
        app.fail("feedback_mail", "\"feedback_mail\" must be a bare address (name@host), without ?parameters");
    }
    if (const auto problem = link_problem("mailto:" + s.feedback_mail, LinkKind::mail)) {
        app.fail("feedback_mail", "\"feedback_mail\" " + *problem);
    }
    app.reject_unknown_keys();
    root.reject_unknown_keys();
    return s;
}

}  // namespace rh
