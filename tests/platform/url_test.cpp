// Opening web pages on the desktop: only http and https addresses reach the browser, whatever
// path they come by; everything else is refused with one logged line.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

// One address and whether openURL should accept it.
struct UrlCase {
    const char* url;
    bool opens;
};

// GoogleTest finds this overload by argument type when it prints a parameter. Going through
// std::string gives quoted, escaped text, so the case with a newline in it still prints on one
// line.
void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.url));
}

class DesktopUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(DesktopUrl, OnlyWebAddressesReachTheBrowser) {
    engine::SdlPlatform platform;
    std::vector<std::string> handedOn;
    // The opener records the address and reports success, so no browser starts and the test sees
    // exactly what would have been handed on.
    platform.setUrlOpener([&handedOn](const std::string& url) {
        handedOn.push_back(url);
        return true;
    });
    engine::LogCapture log;
    const std::string url = GetParam().url;
    EXPECT_EQ(platform.openURL(url), GetParam().opens);
    if (GetParam().opens) {
        // Comparing with a one-element list catches an altered address as well as a second
        // hand-over.
        EXPECT_EQ(handedOn, std::vector<std::string>{url});
        EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{url});
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0u);
    } else {
        EXPECT_TRUE(handedOn.empty());
        EXPECT_TRUE(platform.openedUrls().empty());
        // Exactly one error line: a silent refusal fails here, and so does one logged twice.
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.containsSubstring("refused to open URL '"));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Schemes, DesktopUrl,
    ::testing::Values(
        UrlCase{"https://store.example.org/store/apps/details?id=org.tarvolin.game", true},
        UrlCase{"http://www.example.org/tarvolin/privacy-policy.html", true},
        UrlCase{"HTTPS://EXAMPLE.ORG/", true},
        UrlCase{"file:///etc/passwd", false},
        UrlCase{"javascript:alert(1)", false},
        UrlCase{"data:text/html,<script>alert(1)</script>", false},
        UrlCase{"-https://example.org", false},
        UrlCase{"--help", false},
        UrlCase{"https://example.org/\nxdg-open /etc", false},
        UrlCase{"https://example.org/\r", false},
        UrlCase{"https://exa mple.org", false},
        UrlCase{"ftp://example.org/file", false},
        UrlCase{"mailto:someone@example.org", false},
        UrlCase{"https://", false},
        UrlCase{"", false}));
// clang-format on

TEST(DesktopUrl, ShowsControlCharactersInTheRefusal) {
    engine::SdlPlatform platform;
    platform.setUrlOpener([](const std::string&) { return true; });
    engine::LogCapture log;
    // The newline must reach the log as the four characters \x0a, so the refusal stays on one
    // line. The expected text doubles its backslash for that reason, and the "rm" after it is
    // plain text.
    EXPECT_FALSE(platform.openURL("https://example.org/\nrm"));
    EXPECT_TRUE(log.contains("refused to open URL 'https://example.org/\\x0arm': only http and "
                             "https addresses are opened"));
}

// The address itself is acceptable, so the opener is what fails here: openURL must pass its false
// on and leave the address out of openedUrls.
TEST(DesktopUrl, ABrowserThatFailsOpensNothing) {
    engine::SdlPlatform platform;
    platform.setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(platform.openURL("https://example.org/"));
    EXPECT_TRUE(platform.openedUrls().empty());
}

} // namespace
