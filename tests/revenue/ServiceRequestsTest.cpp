#include "tests/revenue/ServedRevenue.h"

namespace glimmet {
namespace {

using namespace Qt::StringLiterals;

using enum RevenueProvider;

/// What each service sends.
class ServiceRequests : public ServedRevenue {
protected:
    /// The answers to one request after the other; the last one to all further ones.
    void answerWith(const QByteArrayList &bodies)
    {
        answer = [this, bodies](const ReceivedRequest &) {
            return ServerAnswer{ .body = bodies.value(next++, bodies.last()) };
        };
    }

    qsizetype next = 0;
};

TEST_F(ServiceRequests, areAuthorizedGetsOfJson)
{
    answerWith({ R"({"data":[],"items":[]})" });
    for (const RevenueProvider provider : { Polar, RevenueCat, Dodo, Stripe, LemonSqueezy })
        fetched(query(provider));

    ASSERT_EQ(server.requests().size(), 5);
    for (const ReceivedRequest &request : server.requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("Authorization"), "Bearer sk_live_51Hq0aaEXAMPLE");
        const bool isLemonSqueezy = request.target.startsWith("/v1/orders");
        EXPECT_EQ(request.header("Accept"), isLemonSqueezy ? "application/vnd.api+json" : "application/json");
        EXPECT_TRUE(request.header("Cookie").isEmpty());
    }
}

TEST_F(ServiceRequests, goToThePlacesOfTheirServices)
{
    answerWith({ R"({"data":[],"items":[]})" });
    for (const RevenueProvider provider : { Polar, RevenueCat, Dodo, Stripe, LemonSqueezy })
        fetched(query(provider));

    EXPECT_EQ(targets(),
        (QByteArrayList{ "/v1/metrics/?start_date=2020-01-01&end_date=2026-11-20&interval=year",
            "/v2/projects/proj1ab2c3d4/metrics/overview", "/payments?page_size=100", "/v1/charges?limit=100",
            "/v1/orders?page%5Bsize%5D=100&page%5Bnumber%5D=1" }));
}

TEST_F(ServiceRequests, carryTheKeyAsItIs)
{
    answerWith({ R"({"data":[]})" });
    RevenueQuery odd = query(Stripe);
    odd.apiKey = ApiKey(u" sk \"ü\" "_s);
    fetched(odd);

    EXPECT_EQ(server.requests().first().header("Authorization"), "Bearer  sk \"ü\" ");
}

TEST_F(ServiceRequests, continueStripesListBehindTheLastCharge)
{
    answerWith({ R"({"data":[{"id":"ch_1"},{"id":"ch &=#?/ü%+💰"}],"has_more":true})",
        R"({"data":[{"id":"ch_3"}],"has_more":true})", R"({"data":[{"id":"ch_4"}],"has_more":false})" });
    fetched(query(Stripe));

    EXPECT_EQ(targets(),
        (QByteArrayList{ "/v1/charges?limit=100",
            "/v1/charges?limit=100&starting_after=ch%20%26%3D%23%3F%2F%C3%BC%25%2B%F0%9F%92%B0",
            "/v1/charges?limit=100&starting_after=ch_3" }));
}

TEST_F(ServiceRequests, continueDodosListWithItsCursor)
{
    answerWith({ R"({"items":[{"payment_id":"pay_1"}],"next_cursor":"a b&c\u0000d"})",
        R"({"items":[],"next_cursor":"pay_3"})", R"({"items":[]})" });
    fetched(query(Dodo));

    EXPECT_EQ(targets(),
        (QByteArrayList{ "/payments?page_size=100", "/payments?page_size=100&starting_after=a%20b%26c%00d",
            "/payments?page_size=100&starting_after=pay_3" }));
}

TEST_F(ServiceRequests, countTheirWayThroughLemonSqueezysList)
{
    answerWith({ R"({"data":[],"links":{"next":"https://elsewhere.example/"}})",
        R"({"data":[],"links":{"next":"x"}})", R"({"data":[],"links":{"next":null}})" });
    fetched(query(LemonSqueezy));

    EXPECT_EQ(targets(),
        (QByteArrayList{ "/v1/orders?page%5Bsize%5D=100&page%5Bnumber%5D=1",
            "/v1/orders?page%5Bsize%5D=100&page%5Bnumber%5D=2",
            "/v1/orders?page%5Bsize%5D=100&page%5Bnumber%5D=3" }));
}

TEST_F(ServiceRequests, nameRevenueCatsProjectAsItIs)
{
    answerWith({ "{}" });
    RevenueQuery odd = query(RevenueCat);
    odd.projectID = u"a%20b/c;d"_s;
    fetched(odd);

    EXPECT_EQ(targets(), QByteArrayList{ "/v2/projects/a%20b/c;d/metrics/overview" });
}

TEST_F(ServiceRequests, tellOfPolarsAddressInTheLog)
{
    answerWith({ R"({"periods":[{"revenue":500,"succeeded_checkouts":2}]})" });
    RevenueQuery today = query(Polar);
    today.period = RevenueMode::Today;
    fetched(today);

    EXPECT_EQ(log.written(),
        "[glimmet] Polar URL: " + server.origin()
            + "/v1/metrics/?start_date=2026-11-20&end_date=2026-11-20&interval=day\n"
              "[glimmet] Polar HTTP 200\n"
              "[glimmet] Polar response:\n"
              "{\"periods\":[{\"revenue\":500,\"succeeded_checkouts\":2}]}\n"
              "[glimmet] Polar: revenue=500, orders=2, maxPeriod=500\n");
}

TEST_F(ServiceRequests, tellOfRevenueCatsMetricsInTheLogWithoutTheKey)
{
    answerWith({ R"({"metrics":[{"id":"revenue","value":5},{"id":"sk_live_51Hq0aaEXAMPLE","value":1}]})" });
    fetched(query(RevenueCat));

    EXPECT_EQ(log.written(),
        "[glimmet] RevenueCat HTTP 200\n"
        "[glimmet] RevenueCat response:\n"
        "{\"metrics\":[{\"id\":\"revenue\",\"value\":5},{\"id\":\"•••\",\"value\":1}]}\n"
        "[glimmet] RevenueCat metrics: [\"revenue\": 5, \"•••\": 1]\n");
}

TEST_F(ServiceRequests, tellOfTheSumsOfAListInTheLog)
{
    answerWith({ R"({"items":[{"status":"succeeded","currency":"usd","total_amount":9900}],
        "data":[{"attributes":{"status":"paid","total":4200},"status":"succeeded","currency":"usd",
        "amount":12345}]})" });
    RevenueQuery asked = query(Dodo);
    asked.metric = RevenueMetric::Avg;
    asked.period = RevenueMode::Month;
    fetched(asked);
    asked.provider = LemonSqueezy;
    asked.period = RevenueMode::Week;
    fetched(asked);
    RevenueQuery stripe = query(Stripe);
    stripe.period = RevenueMode::Today;
    fetched(stripe);

    const QByteArray written = log.written();
    EXPECT_TRUE(written.contains("\n[glimmet] Dodo [Month/avg/USD]: 9900¢, 1 orders\n"));
    EXPECT_TRUE(written.contains("\n[glimmet] LemonSqueezy [Week/avg]: 4200¢, 1 orders\n"));
    EXPECT_TRUE(written.contains("\n[glimmet] Stripe [Today/revenue/usd]: 12345¢, 1 charges\n"));
    EXPECT_EQ(written.count("HTTP 200\n"), 3);
    EXPECT_EQ(written.count(" page:\n{\"items\""), 3);
}

} // namespace
} // namespace glimmet
