#include <gtest/gtest.h>

#include "engine/platform/Clipboard.h"
#include "engine/platform/UrlOpener.h"

namespace Kivo::Platform {
namespace {

TEST(UrlOpenerTest, OnlyWebAddressesPass) {
    struct Case {
        const char* url;
        bool openable;
    };
    constexpr Case kCases[] = {
        {"http://example.com/", true},    {"HTTPS://example.com/a?b=c", true}, {"https://", false},
        {"file:///etc/passwd", false},    {"javascript:alert(1)", false},      {"-h", false},
        {"http://a.com/\nrm -rf", false}, {"", false},                         {"ftp://example.com", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable);
    }
}

TEST(UrlOpenerTest, ReportsWhetherTheOpenerStarted) {
    SetUrlOpenerProgram("true");
    EXPECT_TRUE(OpenUrl("https://example.com/"));
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
    SetUrlOpenerProgram("kivo-no-such-opener");
    EXPECT_FALSE(OpenUrl("https://example.com/"));
    SetUrlOpenerProgram("");
}

TEST(ClipboardTest, HeadlessTextPairsUp) {
    EXPECT_TRUE(SetClipboardText("Caf\xE9"));
    EXPECT_EQ(GetClipboardText(), "Caf\xE9");
}

} // namespace
} // namespace Kivo::Platform
