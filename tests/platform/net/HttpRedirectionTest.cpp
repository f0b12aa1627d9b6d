#include "platform/net/HttpRedirection.h"

#include "tests/support/Printing.h"

#include <gtest/gtest.h>

namespace glimmet {
namespace {

using namespace Qt::StringLiterals;

constexpr char asked[] = "https://example.com/a/b?c=d";

/// The address to go on with; nothing where the answer is the end.
QByteArray target(const QByteArray &location, const QByteArray &from = asked, int status = 302)
{
    const auto url = redirection(QUrl::fromEncoded(from), status, location);
    return url ? url->toEncoded() : QByteArray();
}

TEST(HttpRedirection, isOneOfFiveStatuses)
{
    for (int status = 100; status < 600; ++status) {
        const bool redirects =
            status == 301 || status == 302 || status == 303 || status == 307 || status == 308;

        EXPECT_EQ(target("/x", asked, status), redirects ? "https://example.com/x" : "") << status;
    }
}

TEST(HttpRedirection, leadsToAnAddressOrAPartOfOne)
{
    EXPECT_EQ(target("https://example.com/x?y=z"), "https://example.com/x?y=z");
    EXPECT_EQ(target("//example.com/x"), "https://example.com/x");
    EXPECT_EQ(target("/x"), "https://example.com/x");
    EXPECT_EQ(target("x"), "https://example.com/a/x");
    EXPECT_EQ(target("../x"), "https://example.com/x");
    EXPECT_EQ(target("?x=y"), "https://example.com/a/b?x=y");
    EXPECT_EQ(target("/%5Ex%20y"), "https://example.com/%5Ex%20y");
}

TEST(HttpRedirection, forgetsTheFragment)
{
    EXPECT_EQ(target("/x#y"), "https://example.com/x");
    EXPECT_EQ(target("#y"), asked);
}

TEST(HttpRedirection, countsThePortOfHttpsAsTheSameWhetherItIsNamedOrNot)
{
    EXPECT_EQ(target("https://example.com:443/x"), "https://example.com:443/x");
    EXPECT_EQ(target("https://example.com/x", "https://example.com:443/"), "https://example.com/x");
    EXPECT_EQ(target("HTTPS://EXAMPLE.com/x"), "https://example.com/x");
}

TEST(HttpRedirection, leadsToNoOtherOrigin)
{
    for (const char *location :
        { "https://example.org/x", "https://sub.example.com/x", "https://example.com:8443/x",
            "https://example.com:80/x", "https://example.com./x", "//example.org/x", "http://example.com/x",
            "http://example.com:443/x", "ftp://example.com/x", "wss://example.com/x", "javascript:alert(1)",
            "data:,x", "file:///etc/passwd", "https://example.com.example.org/x" })
        EXPECT_EQ(target(location), "") << location;
    EXPECT_EQ(target("https://example.com/", "https://example.com:8443/"), "");
}

TEST(HttpRedirection, leadsToNobodyWithAName)
{
    for (const char *location :
        { "https://user@example.com/x", "https://user:password@example.com/x", "//user@example.com/x",
            "https://example.org@example.com/x", "https://example.com@example.org/x" })
        EXPECT_EQ(target(location), "") << location;
}

TEST(HttpRedirection, leadsNowhereWhereTheLocationIsNone)
{
    for (const QByteArray &location : { ""_ba, "https://"_ba, "https:///x"_ba, "https:x"_ba, "//"_ba,
             "::::"_ba, "https://[::1/x"_ba, "https://example.com:99999/x"_ba, "https://example.com:x/"_ba,
             "/%zz"_ba, "/%"_ba, "/^"_ba, "/a\\b"_ba, "\\\\example.com\\x"_ba })
        EXPECT_EQ(target(location), "") << location.toStdString();
}

TEST(HttpRedirection, leadsNowhereWhereTheLocationIsNotOfVisibleAsciiCharacters)
{
    for (const QByteArray &location : { " "_ba, "/a b"_ba, " /x"_ba, "/x "_ba, "/a\tb"_ba, "/\xC3\xA9"_ba,
             "/\xFF"_ba, "https://example.com/a b"_ba, "https://example.com/\xC3\xA9"_ba, "/x\0y"_ba,
             "/\x7F"_ba, "/x, /y"_ba })
        EXPECT_EQ(target(location), "") << location.toPercentEncoding().toStdString();
}

} // namespace
} // namespace glimmet
