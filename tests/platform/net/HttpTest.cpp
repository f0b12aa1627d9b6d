#include "platform/net/Http.h"

#include "tests/support/Printing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSet>

namespace glimmet {
namespace {

using namespace Qt::StringLiterals;

/// All of them, from the first to the last.
QList<TransportFailure> allFailures()
{
    QList<TransportFailure> failures;
    for (auto failure = TransportFailure::InvalidAddress;; failure = TransportFailure(int(failure) + 1)) {
        failures.append(failure);
        if (failure == TransportFailure::Failed)
            return failures;
    }
}

bool isSendableHeader(const QByteArray &name, const QByteArray &value)
{
    return areSendableHeaders({ { name, value } });
}

TEST(SendableAddress, isHttpsWithAHost)
{
    for (const char *address : { "https://example.com", "https://example.com/",
             "https://example.com:8443/a/b?c=d&e", "https://192.0.2.1/a", "https://[2001:db8::1]/a",
             "https://example.com/%5EGSPC?q=%F0%9F%98%80", "https://example.com/a;b=c,d/~e!$'()*+:@" })
        EXPECT_TRUE(isSendableAddress(address)) << address;
}

TEST(SendableAddress, hasNoOtherScheme)
{
    for (const char *address : { "http://example.com/", "file:///etc/passwd", "ftp://example.com/", "data:,a",
             "httpss://example.com/", "//example.com/", "example.com/", "/a", "" })
        EXPECT_FALSE(isSendableAddress(address)) << address;
}

TEST(SendableAddress, hasAHost)
{
    for (const char *address : { "https:", "https://", "https:///a", "https:/a", "https:a", "https://:443/" })
        EXPECT_FALSE(isSendableAddress(address)) << address;
}

TEST(SendableAddress, hasNoUserName)
{
    for (const char *address : { "https://user@example.com/", "https://user:password@example.com/",
             "https://example.com@evil.example/", "https://:password@example.com/" })
        EXPECT_FALSE(isSendableAddress(address)) << address;
}

TEST(SendableAddress, isEncodedAlready)
{
    for (const char *address : { "https://example.com/a b", "https://example.com/%",
             "https://example.com/%zz", "https://example.com/%2", "https://example.com/a\"b",
             "https://example.com/<a>", "https://example.com/a\\b", "https://example.com/^GSPC",
             "https://example.com/`", "https://example.com/{a}", "https://example.com/a|b",
             "https://example.com:port/", "https://example.com:65536/" })
        EXPECT_FALSE(isSendableAddress(address)) << address;
}

TEST(SendableAddress, isOfVisibleAsciiCharactersOnly)
{
    for (const char *address : { " https://example.com/", "https://example.com/ ", "https://example.com/\n",
             "https://example.com/\r\nX: y", "https://example.com/\t", "https://example.com/\x7F",
             "https://example.com/\xC3\xA9", "https://ex\xC3\xA4mple.com/" })
        EXPECT_FALSE(isSendableAddress(address)) << address;
    EXPECT_FALSE(isSendableAddress("https://example.com/\0"_ba));
    EXPECT_FALSE(isSendableAddress("https://example.com\0.evil.example/"_ba));
}

TEST(SendableAddress, isNoLongerThan16Kibibytes)
{
    const QByteArray address = "https://example.com/" + QByteArray(16 * 1024 - 20, 'a');

    EXPECT_TRUE(isSendableAddress(address));
    EXPECT_FALSE(isSendableAddress(address + 'a'));
}

TEST(SendableHeaders, areTokensWithAValue)
{
    EXPECT_TRUE(areSendableHeaders({}));
    EXPECT_TRUE(
        areSendableHeaders({ { "User-Agent", "Mozilla/5.0" }, { "Authorization", "Bearer a b\tc" } }));
    EXPECT_TRUE(isSendableHeader("X", ""));
    EXPECT_TRUE(isSendableHeader("!#$%&'*+-.^_`|~09azAZ", "any: \"value\" é"));
}

TEST(SendableHeaders, haveATokenAsTheirName)
{
    EXPECT_FALSE(isSendableHeader("", "value"));
    for (const char character : "\"(),/:;<=>?@[\\]{} \t\r\n\x01\x7F\x80\xFF"_ba)
        EXPECT_FALSE(isSendableHeader("X"_ba + character, "value")) << int(character);
    EXPECT_FALSE(isSendableHeader("X\0Y"_ba, "value"));
}

TEST(SendableHeaders, areOneLineEach)
{
    for (const QByteArray &value : { "a\r\nX: y"_ba, "a\nX: y"_ba, "a\r"_ba, "\n"_ba, "a\0b"_ba, "\0"_ba })
        EXPECT_FALSE(isSendableHeader("X", value)) << value.toPercentEncoding().toStdString();
}

TEST(SendableHeaders, areAllSendable)
{
    EXPECT_FALSE(areSendableHeaders({ { "X", "good" }, { "Y", "bad\n" } }));
    EXPECT_FALSE(areSendableHeaders({ { "bad name", "good" }, { "Y", "good" } }));
}

TEST(TransportFailure, isDescribedInAFewWords)
{
    QSet<QString> descriptions;
    for (const TransportFailure failure : allFailures()) {
        const QString description = describe(failure);

        EXPECT_FALSE(description.isEmpty() || description.size() > 50) << description.toStdString();
        descriptions.insert(description);
    }
    EXPECT_EQ(descriptions.size(), 10);
}

TEST(TransportFailure, isToldInTheSameWordsHoweverFarARequestCameThatTimedOutOrWentOverAProxy)
{
    EXPECT_EQ(describe(TransportFailure::ConnectingTimedOut), describe(TransportFailure::TimedOut));
    EXPECT_EQ(describe(TransportFailure::ProxyNotReached), describe(TransportFailure::ProxyFailed));
}

TEST(TransportFailure, isForWantOfANetworkWhereTheRequestCameToNobody)
{
    const QSet<TransportFailure> withoutNetwork{ TransportFailure::ConnectingTimedOut,
        TransportFailure::ServerNotFound, TransportFailure::CannotConnect,
        TransportFailure::ProxyNotReached };

    for (const TransportFailure failure : allFailures())
        EXPECT_EQ(lacksNetwork(failure), withoutNetwork.contains(failure)) << int(failure);
}

TEST(TransportFailure, isDescribedAsPartOfASentence)
{
    for (const TransportFailure failure : allFailures()) {
        const QString description = describe(failure);

        EXPECT_TRUE(description.front().isLower()) << description.toStdString();
        EXPECT_TRUE(description.back().isLetter()) << description.toStdString();
        EXPECT_FALSE(description.contains("://"_L1) || description.contains(u'\n'))
            << description.toStdString();
    }
    EXPECT_EQ(describe(TransportFailure::TimedOut), u"the request timed out"_s);
}

} // namespace
} // namespace glimmet
