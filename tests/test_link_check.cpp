// The one link check: every link in the data and every URL the opener is handed.
#include <gtest/gtest.h>

#include <string>

#include "engine/DebugLog.hpp"
#include "engine/LinkCheck.hpp"
#include "services/LocalUrlOpener.hpp"

namespace rh {
namespace {

// One row: the exact text link_problem must give for url when it is judged as kind. The text is
// compared in full, so rewording a message in the check means changing its rows here.
struct LinkCase {
    std::string url;
    // The sort of link the caller asks for. A wrong scheme has its own message for each kind: a
    // mailto link judged as web "must be an http or https address", a web link judged as mail
    // "must be a mailto: link".
    LinkKind kind;
    std::string problem;  // "" when the link may be opened
};

TEST(LinkCheck, OnlyWebLinksWithAHostAndPlainMailLinksPass) {
    const LinkKind web = LinkKind::web, mail = LinkKind::mail, any = LinkKind::any;
    const LinkCase cases[] = {
        {"https://play.google.com/store/apps/details?id=com.reefhunt.game", web, ""},
        {"http://example.com", web, ""},
        {"HTTPS://EXAMPLE.COM/Path", web, ""},
        {"hTtP://example.com:8080/x#top", web, ""},
        {"https://[2001:db8::1]:443/", web, ""},
        {"https://xn--rf-hunt-9wa.example/", web, ""},
        {"https://example.com/caf\xC3\xA9", web, ""},  // UTF-8 in the path
        {"mailto:help@reefhunt.example", mail, ""},
        {"MAILTO:help@reefhunt.example?subject=Issues%20With&body=Hi", mail, ""},
        {"mailto:help@reefhunt.example?Subject=a&BODY=b", any, ""},
        {"mailto:help@reefhunt.example?", mail, ""},
        {"", any, "must not be empty"},
        {"https://example.com/" + std::string(3000, 'a'), web, "must not be longer than 2048 characters"},
        {"file:///etc/passwd", any, "must be an http, https or mailto link"},
        {"javascript:alert(1)", any, "must be an http, https or mailto link"},
        {"ftp://example.com", any, "must be an http, https or mailto link"},
        {"httpx://example.com", any, "must be an http, https or mailto link"},
        {"https:/example.com", any, "must be an http, https or mailto link"},
        {"-https://example.com", any, "must be an http, https or mailto link"},
        {"mailto:help@reefhunt.example", web, "must be an http or https address"},
        {"https://example.com", mail, "must be a mailto: link"},
        {"https://", web, "must name a host after //"},
        {"https:///path", web, "must name a host after //"},
        {"https://:443/", web, "must name a host after //"},
        {"https://user:pw@example.com/", web, "must not carry a user name before the host"},
        {"https://play.google.com@evil.example/", web, "must not carry a user name before the host"},
        {"https://exa_mple.com/", web, "must have a host of letters, digits, dots and dashes"},
        {"https://example.com:80a/", web, "must have a port of digits after the host"},
        {"https://example.com:99999/", web, "must have a port from 1 to 65535"},
        {"https://example.com:0/", web, "must have a port from 1 to 65535"},
        {"https://example.com:65536/", web, "must have a port from 1 to 65535"},
        {"https://example.com:65535/", web, ""},
        {"https://[::1]:1/", web, ""},
        {"https://[::1/", web, "must close the bracketed address of its host"},
        {"https://evil.example\\@good.example/", web, "must not contain a backslash"},
        {"https://exa mple.com", web, "must not contain control characters or spaces"},
        {"https://example.com/\n--help", web, "must not contain control characters or spaces"},
        {"https://example.com/\t", web, "must not contain control characters or spaces"},
        {"https://example.com/\x7f", web, "must not contain control characters or spaces"},
        {"https://example.com/\xC2\x85", web, "must not contain control characters or spaces"},  // NEL
        {"https://example.com/\xE2\x80\xAEgpj.exe", web,
         "must not contain bidirectional or invisible formatting characters"},
        {"https://example.com/\xE2\x81\xA6x", web, "must not contain bidirectional or invisible formatting characters"},
        {"https://exa\xE2\x80\x8Bmple.com/", web, "must not contain bidirectional or invisible formatting characters"},
        {"https://example.com/\xD8\x9C", web, "must not contain bidirectional or invisible formatting characters"},
        {"https://example.com/\xFF", web, "must be valid UTF-8"},
        {"https://example.com/\xC0\xAF", web, "must be valid UTF-8"},      // an overlong '/'
        {"https://example.com/\xED\xA0\x80", web, "must be valid UTF-8"},  // a surrogate
        {"https://example.com/\xE2\x80", web, "must be valid UTF-8"},
        {"mailto:a@b?attach=/etc/passwd", mail, "may carry only subject and body parameters, not \"attach\""},
        {"mailto:a@b?subject=x&cc=c@d", mail, "may carry only subject and body parameters, not \"cc\""},
        {"mailto:a@b?subject=x&&body=y", mail, "may carry only subject and body parameters, not \"\""},
        {"mailto:a@b?subject=x&", mail, "may carry only subject and body parameters, not \"\""},
        {"mailto:a@b#x", mail, "must not carry a #fragment"},
        {"mailto:", mail, "must name an address (mailto:name@host)"},
        {"mailto:?subject=x", mail, "must name an address (mailto:name@host)"},
        {"mailto:nobody", mail, "must name an address (mailto:name@host)"},
        {"mailto:a@b?subject=x y", mail, "must not contain control characters or spaces"},
    };
    for (const LinkCase& c : cases) {
        // A link without a problem gives an empty optional, which value_or turns into the "" that
        // marks a passing row.
        EXPECT_EQ(link_problem(c.url, c.kind).value_or(""), c.problem) << c.url;
        // The yes-or-no form must agree with the message form: a link is openable exactly when no
        // problem is reported.
        EXPECT_EQ(is_openable_link(c.url, c.kind), c.problem.empty()) << c.url;
    }
}

TEST(UrlOpener, AppliesTheLinkCheckAtRunTime) {
    // The log is one instance shared by the tests of a process. Without the clear, lines from an
    // earlier test could satisfy or break the searches below.
    DebugLog::instance().clear();
    // With false the opener does not open an accepted link but logs it as "URL recorded, not
    // opened".
    LocalUrlOpener opener(false);
    // Each of these starts with an accepted scheme and fails a later rule: a parameter, a
    // formatting character, a missing host and a user name. A test of the scheme alone would let
    // them through.
    const char* refused[] = {"mailto:a@b?attach=/etc/passwd", "https://example.com/\xE2\x80\xAEgpj.exe", "https://",
                             "https://a@b.example/"};
    for (const char* url : refused) {
        // The static check and open_url are both exercised, so the two cannot drift apart on these
        // links.
        EXPECT_FALSE(LocalUrlOpener::allowed(url)) << url;
        opener.open_url(url);
    }
    // The logged line is a fixed prefix, the URL, a colon and the same problem text that
    // link_problem gives.
    EXPECT_TRUE(
        DebugLog::instance().contains("URL refused (only http, https and mailto links open): "
                                      "mailto:a@b?attach=/etc/passwd: may carry only subject and "
                                      "body parameters, not \"attach\""));
    // None of the refused links may reach the branch that handles accepted ones.
    EXPECT_FALSE(DebugLog::instance().contains("URL recorded, not opened"));
    // A refused URL stays one log line, whatever it carries.
    opener.open_url("https://example.com/\nURL opened: https://evil.example");
    // The search starts with the line break on purpose. The words after it may stand in the log as
    // part of the refused URL, but a raw break before them would make them look like an entry of
    // their own.
    EXPECT_FALSE(DebugLog::instance().contains("\nURL opened"));
    // Upper case in the scheme and percent escapes in a parameter's value do not count against a
    // link.
    EXPECT_TRUE(LocalUrlOpener::allowed("MAILTO:help@reefhunt.example?subject=a%20b&body=c"));
}

}  // namespace
}  // namespace rh
