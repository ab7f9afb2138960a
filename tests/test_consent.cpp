/*
 * Follows the player's answer from the stored preferences through the consent screen and the
 * notice to the ads service. A menu fixture starts the game with chosen preferences, and the tests
 * then press buttons or run frames and read back the texts, the preferences and the ads record.
 * Two keys tie the screens together: ConsentValue is 2 for yes and 1 for no, and GDRPEnable
 * becomes 1 once the notice is confirmed. Fetched policy text arrives over several frames, so
 * those tests must let frames pass before they look.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/Consent.hpp"
#include "ads/GDPR_InitializeOnGameStart.hpp"
#include "ads/GDRPPopupCallbacks.hpp"
#include "engine/DebugLog.hpp"
#include "platform/Services.hpp"
#include "services/CurlWebFetch.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/MenuFixture.hpp"
#include "support/ScreenShapes.hpp"

namespace rh {
namespace {

using test::MenuFixture;

// A network that answers after a few frames with a canned result.
class CannedWeb final : public WebFetch {
public:
    // The frame count is really a number of polls, and each request starts with its own copy of
    // it.
    explicit CannedWeb(WebText answer, int frames = 3) : answer_(std::move(answer)), frames_(frames) {}
    bool reachable() override { return true; }
    // Remembers the address for the test to check. The request gets a copy of the answer, so a
    // second request would be served the same text.
    std::unique_ptr<WebTextRequest> get_text(std::string_view url) override {
        asked = std::string(url);
        return std::make_unique<Request>(answer_, frames_);
    }
    std::string asked;

private:
    struct Request final : WebTextRequest {
        Request(WebText a, int f) : answer(std::move(a)), polls_left(f) {}
        // Each call counts down, so with 3 the first two polls say no and the third says yes. The
        // counter is mutable because the interface makes this method const.
        bool done() const override { return --polls_left <= 0; }
        // Moves the text out of the request, so it is good for one call.
        WebText take() override { return std::move(answer); }
        WebText answer;
        mutable int polls_left;
    };
    WebText answer_;
    int frames_;
};

// The real libcurl fetch, seen as reachable whatever interfaces the machine has.
class LoopbackWeb final : public WebFetch {
public:
    bool reachable() override { return true; }
    std::unique_ptr<WebTextRequest> get_text(std::string_view url) override { return curl_.get_text(url); }

private:
    CurlWebFetch curl_{{2.0, 65536}, true};
};

// Looks the screen up afresh on each call, so it follows the current menu. It needs a live
// MenuFixture, as the result is dereferenced unchecked.
Consent& consent() { return *find_component<Consent>(); }
std::string shown_text() { return consent().mText->text; }
// True when all three are up, which the fetch tests use as the sign that the text has been
// settled.
bool buttons_shown() {
    return consent().AcceptButton->active_self() && consent().DeclineButton->active_self() &&
           consent().PrivacyPolicyButton->active_self();
}

// A yes is final, while a no is asked about again at the first start of a run and then left alone
// until the next run. Ads start by themselves just where the screen stays away.
TEST(ConsentScreen, TheStoredChoiceDecidesWhetherItAsks) {
    struct Case {
        const char* name;
        // Empty leaves the key unwritten, which is a different case from a stored 0.
        std::optional<int> stored;
        bool asks;
        bool initialised;
        bool first_start_in_run;
    };
    const std::vector<Case> cases = {{"not answered", std::nullopt, true, false, true},
                                     {"answered 0", 0, true, false, true},
                                     {"declined", 1, true, false, true},
                                     {"declined, asked before in this run", 1, false, true, false},
                                     {"accepted", 2, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These values have to be in place before the menu starts, because the screen decides at
        // its start whether to ask.
        MenuFixture f([&](PrefStore& p) {
            if (c.stored) p.set_int("ConsentValue", *c.stored);
            p.set_int("GDRPEnable", 0);  // the notice initialises nothing until confirmed
            Consent::firstRunOnly = c.first_start_in_run;
        });
        EXPECT_EQ(consent().game_object().active_self(), c.asks);
        EXPECT_EQ(consent().Heading->text, "Consent Required!");
        if (c.asks) {
            // Offline: the built-in text and the buttons at once.
            EXPECT_EQ(shown_text(), std::string(Consent::kDefaultPolicyText));
            EXPECT_TRUE(buttons_shown());
        }
        EXPECT_EQ(f.ads().record().initialized, c.initialised);
        if (c.initialised) {
            // Ads that start without a question must still carry the stored answer: 2 gives
            // consent, 1 gives none.
            EXPECT_EQ(f.ads().record().user_consent, c.stored == 2);
        }
    }
}

// Either button closes the screen and starts the ads; the answer changes what is stored and passed
// on, not whether they start.
TEST(ConsentScreen, AcceptAndDeclineStoreTheChoiceAndStartAdsWithIt) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accept" : "decline");
        MenuFixture f([](PrefStore& p) { p.set_int("GDRPEnable", 0); });
        accept ? consent().ConsentAccepted() : consent().ConsentDeclined();
        // The default of -1 matches neither answer, so a key that was never written fails the
        // check.
        EXPECT_EQ(f.prefs().get_int("ConsentValue", -1), accept ? 2 : 1);
        EXPECT_FALSE(consent().game_object().active_self());
        EXPECT_TRUE(f.ads().record().initialized);
        EXPECT_EQ(f.ads().record().user_consent, accept);
        EXPECT_TRUE(DebugLog::instance().contains(accept ? "Consent Accepted." : "Consent Declined."));
    }
}

// The filter has to work in both directions: it must turn away markup, failures and blank answers,
// yet let through a policy that merely uses words such as script or a lone less-than sign.
TEST(ConsentScreen, OnlyAFetchedPlainTextReplacesTheBuiltInText) {
    struct Case {
        const char* name;
        WebText answer;
        std::string shown;
    };
    const std::string fallback(Consent::kDefaultPolicyText);
    // Markup is a tag, not a word: this game's own words (dives, a heading, an element
    // of play) are plain text.
    const std::string dives = "We count the dives you finish and the ones you fail.";
    const std::string words = "Our script keeps each element of your play private; see the heading \"Ads\".";
    const std::string signs = "1 < 2 dives, <3 the reef, and a > b.";
    // The last case shows the tidying: blank lines at both ends go, the run of line breaks between
    // the sentences shrinks to one blank line, and the tab before the second sentence becomes a
    // space.
    const std::vector<Case> cases = {
        {"plain text", {true, "We only count the levels you finish.", ""}, "We only count the levels you finish."},
        {"a policy about dives", {true, dives, ""}, dives},
        {"the words head, element and script", {true, words, ""}, words},
        {"less-than and greater-than signs", {true, signs, ""}, signs},
        {"a page with a div", {true, "<div>policy</div>", ""}, fallback},
        {"a page with a script", {true, "<script>x()</script>", ""}, fallback},
        {"a page's head", {true, "<HEAD><TITLE>Policy</TITLE></HEAD>", ""}, fallback},
        {"a document type", {true, "<!DOCTYPE html>\nPolicy", ""}, fallback},
        {"any element tag", {true, "Policy<br/>about <p class=\"x\">dives</p>", ""}, fallback},
        {"a closing tag alone", {true, "Policy</span>", ""}, fallback},
        {"a failed request", {false, "", "timeout"}, fallback},
        // Never a blank policy beside Accept.
        {"an empty answer", {true, "", ""}, fallback},
        {"nothing but blank lines", {true, "\n\n \r\n\t\n", ""}, fallback},
        {"runs of blank lines close up", {true, "\n\nFirst.\r\n\n\n\n\tSecond.\n\n", ""}, "First.\n\n Second."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the fixture, so it outlives the game that holds a pointer to it.
        CannedWeb web(c.answer);
        MenuFixture f([&](PrefStore&) { services().web = &web; });
        EXPECT_FALSE(buttons_shown()) << "the buttons wait for the text";
        // At 60 frames a second this is 12 frames, more than the three polls the canned answer
        // needs.
        f.seconds(0.2);
        EXPECT_EQ(web.asked, "https://reefhunt.example/privacy.txt");
        EXPECT_EQ(shown_text(), c.shown);
        EXPECT_TRUE(buttons_shown());
        if (!c.answer.ok) {
            EXPECT_TRUE(DebugLog::instance().contains("There was"));
        }
    }
}

// Here the text travels through libcurl from a real local server, so the content type, the size
// and a silent server are tested as well as the text itself.
TEST(ConsentScreen, FetchesFromALocalServerWithoutHoldingUpTheFrames) {
    struct Case {
        const char* name;
        test::LocalHttpServer::Answer answer;
        const char* type;
        std::string body;
        bool replaced;
    };
    using A = test::LocalHttpServer::Answer;
    // The HTML case has a body of plain words, so nothing but its content type can turn it away.
    // The binary body is built with an explicit length because it begins with a zero byte, which
    // would otherwise end the string at once.
    const std::vector<Case> cases = {
        {"plain text", A::Text, "text/plain", "Policy from the server.", true},
        {"a policy about dives", A::Text, "text/plain", "Every dive you finish counts.", true},
        {"served as HTML", A::Text, "text/html", "Plain words about dives.", false},
        {"10 MB", A::Huge, "text/plain", "", false},
        {"binary", A::Binary, "application/octet-stream", std::string("\0\1\2", 3), false},
        {"stalled", A::Stall, "text/plain", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::LocalHttpServer server(c.answer, c.type, c.body);
        LoopbackWeb web;
        MenuFixture f([&](PrefStore&) {});
        // Start the screen again on the local server's address, as a designer's setting would.
        consent().privacyTextLink = server.url();
        services().web = &web;
        // The fixture has already started the screen once and its buttons are up. Hiding them
        // makes their return the sign that this new fetch has finished.
        for (auto* b : {&consent().AcceptButton, &consent().DeclineButton, &consent().PrivacyPolicyButton}) {
            (*b)->set_active(false);
        }
        consent().getTextFromWeb();
        // A server that has not answered cannot have been waited for: the call came back first.
        if (c.answer == A::Stall) {
            EXPECT_FALSE(buttons_shown()) << "the fetch held up the frame";
        }
        // Real time is measured here, not game time, because the server and the fetch do not run
        // on the game's clock. Six seconds is the limit; a fetch that ends sooner ends the loop.
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        while (!buttons_shown() && std::chrono::steady_clock::now() - start < std::chrono::seconds(6)) {
            f.game().frame();
            ++frames;
            // Gives the server time to work and keeps the loop from spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(buttons_shown());
        // A refused or stalled answer must still end with the built-in policy on show, so the
        // player is never left without text or buttons.
        EXPECT_EQ(shown_text(), c.replaced ? c.body : std::string(Consent::kDefaultPolicyText));
        if (c.answer == A::Stall) {
            // More than one frame must have passed before the buttons came up, so the wait was
            // spread over frames and not spent inside one.
            EXPECT_GT(frames, 1) << "frames ran while the server stalled";
        }
        consent().game_object().set_active(false);  // ends the routine before the server goes
    }
}

// The notice registers itself as a single instance, so this is for use while a menu is running.
GDPR_InitializeOnGameStart& notice() { return *GDPR_InitializeOnGameStart::Instance(); }

// A stored yes keeps the consent screen out of the way, so the notice can be taken through its
// steps by itself.
TEST(ConsentNotice, ShowsUntilConfirmedThenStartsAds) {
    MenuFixture f([](PrefStore& p) { p.set_int("ConsentValue", 2); });
    EXPECT_TRUE(notice().GDPRPopup->active_self());
    EXPECT_EQ(f.prefs().get_int("GDRPEnable", -1), 0) << "an absent key is written as 0";
    auto& callbacks = *notice().GDPRPopup->get_component<GDRPPopupCallbacks>();
    // The first press does not close the notice: it swaps the first pair of buttons for the
    // second, and AfterOkButton then closes it and stores the confirmation.
    callbacks.IAcceptedButtonClicked();
    EXPECT_FALSE(callbacks.IAccetptedButton->active_self());
    EXPECT_TRUE(callbacks.IAcceptedDoneButton->active_self());
    EXPECT_FALSE(callbacks.OkButton->active_self());
    EXPECT_TRUE(callbacks.AfterOkButton->active_self());
    callbacks.AfterOkButtonClicked();
    EXPECT_FALSE(notice().GDPRPopup->active_self());
    EXPECT_EQ(f.prefs().get_int("GDRPEnable", -1), 1);
    // The settings popup reopens the notice at its first step.
    notice().OnGDRPClicked();
    EXPECT_TRUE(notice().GDRPSettingPopup->active_self());
    // Yes closes the settings popup and opens the notice with the first pair of buttons back,
    // undoing the swap made above. Without that reset the player would land on the second step.
    notice().OnGDRPSettingsYesClicked();
    EXPECT_FALSE(notice().GDRPSettingPopup->active_self());
    EXPECT_TRUE(notice().GDPRPopup->active_self());
    EXPECT_TRUE(callbacks.IAccetptedButton->active_self());
    EXPECT_FALSE(callbacks.AfterOkButton->active_self());
    notice().OnGDRPClicked();
    // No just closes the popup.
    notice().OnGDRPSettingsNoClicked();
    EXPECT_FALSE(notice().GDRPSettingPopup->active_self());
}

// A confirmed notice is not consent in itself: with a stored yes the ads start at once, and
// otherwise they wait for the consent screen.
TEST(ConsentNotice, AConfirmedNoticeStartsAdsOnlyOnceTheConsentScreenHasItsYes) {
    // Unanswered or declined, the consent screen asks first and starts the ads with its answer.
    struct Case {
        int consent;
        bool initialised_at_start;
    };
    for (const Case c : {Case{2, true}, Case{0, false}, Case{1, false}}) {
        SCOPED_TRACE(c.consent);
        MenuFixture f([&](PrefStore& p) {
            p.set_int("GDRPEnable", 1);
            p.set_int("ConsentValue", c.consent);
        });
        EXPECT_FALSE(notice().GDPRPopup->active_self());
        EXPECT_EQ(f.ads().record().initialized, c.initialised_at_start);
        EXPECT_EQ(consent().game_object().active_self(), !c.initialised_at_start);
        if (c.initialised_at_start) {
            EXPECT_TRUE(f.ads().record().user_consent);
            // With a yes the screen is hidden, so there is no question left to decline.
            continue;
        }
        // GDRPEnable is already 1 here, so this shows that the fresh no wins over the earlier
        // confirmation.
        consent().ConsentDeclined();
        EXPECT_TRUE(f.ads().record().initialized);
        EXPECT_FALSE(f.ads().record().user_consent) << "a notice never takes back a no";
    }
}

// Uses real presses on the buttons, so the wiring from button to answer is covered too, not just
// the handlers.
TEST(ConsentNotice, TheConsentScreensAnswerConfirmsTheNoticeSoAFirstRunAsksOnce) {
    for (const char* answer : {"ConsentAccepted", "ConsentDeclined"}) {
        SCOPED_TRACE(answer);
        MenuFixture f;
        ASSERT_TRUE(consent().game_object().active_self());
        // Both questions are open at this point, so the confirmation found below must come from
        // the press.
        EXPECT_EQ(f.prefs().get_int("GDRPEnable", -1), 0);
        GameObject* button = consent().game_object().find_child(
            std::string(answer) == "ConsentAccepted" ? "AcceptButton" : "DeclineButton");
        ASSERT_NE(button, nullptr);
        // Down and Up at the same spot make one click. They are queued and take effect in the
        // frame run just after.
        f.game().world().ui().queue_pointer(UiSystem::PointerAction::Down, test::rect_of(*button).center());
        f.game().world().ui().queue_pointer(UiSystem::PointerAction::Up, test::rect_of(*button).center());
        f.seconds(1.0 / 60.0);
        EXPECT_FALSE(consent().game_object().active_self());
        // One answer has to settle both screens, and a no counts as well as a yes, since either
        // way the player has been asked.
        EXPECT_FALSE(notice().GDPRPopup->active_self());
        EXPECT_EQ(f.prefs().get_int("GDRPEnable", -1), 1);
        EXPECT_TRUE(f.ads().record().initialized);
    }
}

}  // namespace
}  // namespace rh
