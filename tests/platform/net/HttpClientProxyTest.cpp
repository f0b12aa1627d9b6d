#include "platform/net/ProxyLookup.h"
#include "tests/support/HttpFetching.h"

#include "tests/support/Printing.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace glimmet {
namespace {

using namespace Qt::StringLiterals;

using testing::ElementsAre;
using testing::IsEmpty;

const HttpResult failed = TransportFailure::ProxyFailed;

ServerAnswer hello(const ReceivedRequest &)
{
    return { .body = "hello" };
}

/// A proxy on loopback (RFC 9110, 9.3.6): says `status` to whoever asks for a way, and leads there if that is
/// 200.
class TunnelProxy {
public:
    explicit TunnelProxy(const QByteArray &status = "200 OK")
    {
        QObject::connect(&m_listener, &QTcpServer::newConnection, &m_listener, [this, status] {
            QTcpSocket *client = m_listener.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, status] {
                const QByteArray request = client->readAll();
                m_requests.append(request.left(request.indexOf('\r')));
                m_heads.append(request);
                client->disconnect();
                client->write("HTTP/1.1 " + status + "\r\n\r\n");
                if (status.startsWith("200"))
                    lead(client, request.mid(8, request.indexOf(" HTTP") - 8));
                else
                    client->disconnectFromHost();
            });
        });
        EXPECT_TRUE(m_listener.listen(QHostAddress::LocalHost));
    }

    QByteArray address() const { return "http://127.0.0.1:" + QByteArray::number(m_listener.serverPort()); }
    QList<QByteArray> requests() const { return m_requests; }
    QList<QByteArray> heads() const { return m_heads; }

private:
    static void lead(QTcpSocket *client, const QByteArray &target)
    {
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, target.split(':').last().toUShort());
        passOn(client, server);
        passOn(server, client);
    }
    static void passOn(QTcpSocket *from, QTcpSocket *to)
    {
        QObject::connect(from, &QTcpSocket::readyRead, to, [from, to] { to->write(from->readAll()); });
        QObject::connect(from, &QTcpSocket::disconnected, to, [to] { to->disconnectFromHost(); });
    }

    QTcpServer m_listener;
    QList<QByteArray> m_requests;
    QList<QByteArray> m_heads;
};

class HttpClientProxy : public testing::Test {
protected:
    HttpClientProxy() { forget(); }
    ~HttpClientProxy() override { forget(); }
    Q_DISABLE_COPY_MOVE(HttpClientProxy)

    /// What comes of a request whose way the environment says.
    HttpResult fetchedBy(const QByteArray &proxy, const QByteArray &exceptions = {})
    {
        qputenv("https_proxy", proxy);
        if (!exceptions.isEmpty())
            qputenv("no_proxy", exceptions);
        HttpClient client(trustingSettings());
        return fetched(client, server.origin() + "/path", { { "Authorization", "Bearer key" } });
    }

    const HttpsServer server{ hello };

private:
    static void forget()
    {
        for (const char *name :
            { "https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "no_proxy", "NO_PROXY" })
            qunsetenv(name);
    }
};

TEST_F(HttpClientProxy, isTheOneOfTheEnvironmentAndSeesNothingButTheServersName)
{
    const TunnelProxy proxy;

    EXPECT_EQ(fetchedBy(proxy.address()), answer(200, "hello"));

    EXPECT_THAT(proxy.requests(),
        ElementsAre("CONNECT 127.0.0.1:" + QByteArray::number(server.port()) + " HTTP/1.1"));
    EXPECT_FALSE(proxy.heads().first().contains("key") || proxy.heads().first().contains("path"));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(HttpClientProxy, isLeftOutWhereTheEnvironmentSaysSo)
{
    const TunnelProxy proxy;

    EXPECT_EQ(fetchedBy(proxy.address(), "127.0.0.1"), answer(200, "hello"));

    EXPECT_THAT(proxy.requests(), IsEmpty());
}

TEST_F(HttpClientProxy, cannotBeUsedWhereItLeadsNowhere)
{
    for (const QByteArray &status :
        { "403 Forbidden"_ba, "407 Proxy Authentication Required"_ba, "502 Bad Gateway"_ba }) {
        const TunnelProxy proxy(status);

        EXPECT_EQ(fetchedBy(proxy.address()), failed) << status.toStdString();
        EXPECT_EQ(proxy.requests().size(), 1);
    }
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(HttpClientProxy, cannotBeUsedWhereThereIsNone)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(closed.serverPort());
    closed.close();

    EXPECT_EQ(fetchedBy(address), HttpResult(TransportFailure::ProxyNotReached));
    EXPECT_EQ(fetchedBy("http://does-not-exist.invalid:80"), HttpResult(TransportFailure::ProxyNotReached));
}

TEST_F(HttpClientProxy, isToldItsOwnUserAndNoOther)
{
    const TunnelProxy proxy;
    QByteArray address = proxy.address();
    address.replace("http://", "http://user:password@");

    EXPECT_EQ(fetchedBy(address), answer(200, "hello"));

    EXPECT_TRUE(proxy.heads().value(0).contains("Proxy-Authorization: Basic dXNlcjpwYXNzd29yZA=="));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().header("Proxy-Authorization"), "");
}

TEST(ProxyName, isWhatCurlCallsIt)
{
    EXPECT_EQ(curlProxy("direct://"), "");
    EXPECT_EQ(curlProxy("http://proxy:3128"), "http://proxy:3128");
    EXPECT_EQ(curlProxy("http://user:password@proxy:3128"), "http://user:password@proxy:3128");
    EXPECT_EQ(curlProxy("https://proxy:443"), "https://proxy:443");
    EXPECT_EQ(curlProxy("socks5://proxy:1080"), "socks5h://proxy:1080");
    EXPECT_EQ(curlProxy("socks4://proxy:1080"), "socks4a://proxy:1080");
    EXPECT_EQ(curlProxy("socks://proxy:1080"), "socks5h://proxy:1080");
    EXPECT_EQ(curlProxy("SOCKS5H://proxy:1080"), "socks5h://proxy:1080");
    EXPECT_EQ(curlProxy("socks4a://proxy:1080"), "socks4a://proxy:1080");
    EXPECT_EQ(curlProxy("proxy:3128"), "http://proxy:3128");
    EXPECT_EQ(curlProxy(""), "");
    EXPECT_EQ(curlProxy("gopher://proxy"), "gopher://proxy");
}

} // namespace
} // namespace glimmet
