// The libcurl HttpClient against real servers on loopback: the WebDAV exchanges sync makes, the
// ETags each server gives, what it refuses before any traffic, the answers it does not take,
// and a quit while a server never answers.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/native/curl_http_client.h"
#include "common/native/task_queue.h"
#include "sync/dav_server.h"

namespace korvana {
namespace {

using common::CurlHttpClient;
using common::TaskQueue;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Result;
using testing::DavProgram;
using testing::DavServer;
using namespace std::chrono_literals;

// One exchange, waited for on a loop of the test's own, as the app's loop would run it.
struct Exchange {
  TaskQueue loop;
  CurlHttpClient client{[this](std::function<void()> task) { loop.post(std::move(task)); }};

  Result<HttpResponse> send(HttpRequest request) {
    std::optional<Result<HttpResponse>> outcome;
    const std::thread::id app = std::this_thread::get_id();
    bool on_app_thread = false;
    client.send(std::move(request), [&](Result<HttpResponse> r) {
      on_app_thread = std::this_thread::get_id() == app;
      outcome = std::move(r);
    });
    EXPECT_TRUE(loop.run_until([&] { return outcome.has_value(); }, 40s));
    EXPECT_TRUE(on_app_thread);
    return outcome ? std::move(*outcome) : Result<HttpResponse>(platform::Status(platform::Status::Code::Other, "no answer"));
  }
};

HttpRequest request(std::string method, std::string url, std::string body = {}) {
  HttpRequest r;
  r.method = std::move(method);
  r.url = std::move(url);
  r.body = std::move(body);
  r.user = DavServer::kUser;
  r.password = DavServer::kPassword;
  return r;
}

class EveryServer : public ::testing::TestWithParam<DavProgram> {};

TEST_P(EveryServer, MakesTheFolderPutsGetsAndListsWithEtags) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  Exchange x;
  const std::string folder = server.url() + "Korvana/";

  auto made = x.send(request("MKCOL", folder));
  ASSERT_TRUE(made) << made.message();
  EXPECT_EQ(made->status, 201);
  EXPECT_EQ(x.send(request("MKCOL", folder))->status, 405);

  HttpRequest put = request("PUT", folder + "device-a.json", "{\"days\": []}\n");
  put.headers.push_back({"Content-Type", "application/json"});
  put.headers.push_back({"If-None-Match", "*"});
  auto stored = x.send(put);
  ASSERT_TRUE(stored) << stored.message();
  EXPECT_TRUE(stored->status == 201 || stored->status == 204) << stored->status;
  EXPECT_EQ(testing::read_all(server.folder() + "/Korvana/device-a.json"), "{\"days\": []}\n");

  auto got = x.send(request("GET", folder + "device-a.json"));
  ASSERT_TRUE(got) << got.message();
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "{\"days\": []}\n");
  EXPECT_FALSE(got->etag.empty()) << "a GET gives the file's ETag";

  HttpRequest list = request("PROPFIND", folder,
                             "<?xml version=\"1.0\"?><d:propfind xmlns:d=\"DAV:\"><d:prop>"
                             "<d:getetag/></d:prop></d:propfind>");
  list.headers.push_back({"Depth", "1"});
  list.headers.push_back({"Content-Type", "application/xml"});
  auto listed = x.send(list);
  ASSERT_TRUE(listed) << listed.message();
  EXPECT_EQ(listed->status, 207);
  EXPECT_NE(listed->body.find("device-a.json"), std::string::npos) << listed->body;

  auto missing = x.send(request("GET", folder + "nothing.json"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
}

TEST_P(EveryServer, AWrongPasswordIsTheServersRefusalNotATransportFailure) {
  DavServer server(GetParam());
  ASSERT_TRUE(server.up()) << server.log();
  Exchange x;
  HttpRequest r = request("PROPFIND", server.url());
  r.headers.push_back({"Depth", "0"});
  r.password = "wrong";
  auto answer = x.send(r);
  ASSERT_TRUE(answer) << answer.message();
  EXPECT_EQ(answer->status, 401);
}

INSTANTIATE_TEST_SUITE_P(Servers, EveryServer, ::testing::ValuesIn(testing::kDavPrograms),
                         [](const auto& server) { return std::string(testing::name_of(server.param)); });

TEST(HttpClient, RefusesAddressesItMayNotUseWithoutSendingAnything) {
  testing::SilentServer listener;  // would see a connection if one were made
  Exchange x;
  const struct {
    std::string url;
    std::string says;
  } cases[] = {
      {"ftp://127.0.0.1:" + std::to_string(listener.port()) + "/dav/", "https://"},
      {"file:///etc/passwd", "https://"},
      {"http://example.org/dav/", "Use https://"},
      {"http://10.0.0.1:" + std::to_string(listener.port()) + "/", "Use https://"},
      {"http://[fe80::1]/dav/", "Use https://"},
      {"not-an-address", "not a web address"},
      {"not an address", "has a space in it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto answer = x.send(request("GET", c.url));
    ASSERT_FALSE(answer);
    EXPECT_NE(answer.message().find(c.says), std::string::npos) << answer.message();
  }
  EXPECT_EQ(listener.connections(), 0);
}

// What sync hands beside the exchanges (the JSON and the merge) runs on the worker thread, in
// turn with the exchanges sent before it, and what follows on the app loop.
TEST(HttpClient, WorkBesideTheExchangesRunsOffTheAppLoopInTurn) {
  Exchange e;
  const std::thread::id app = std::this_thread::get_id();
  std::vector<std::string> order;  // on the app loop only
  std::atomic<bool> work_off_loop = false;
  bool then_on_loop = false;
  e.client.send(request("GET", "http://127.0.0.1:1/"), [&](Result<HttpResponse>) { order.push_back("answer"); });
  e.client.run_beside([&] { work_off_loop = std::this_thread::get_id() != app; },
                      [&] {
                        then_on_loop = std::this_thread::get_id() == app;
                        order.push_back("then");
                      });
  EXPECT_TRUE(e.loop.run_until([&] { return order.size() == 2; }, 20s));
  EXPECT_TRUE(work_off_loop);
  EXPECT_TRUE(then_on_loop);
  EXPECT_EQ(order, (std::vector<std::string>{"answer", "then"}));
}

TEST(HttpClient, NoServerIsSaidInPlainWords) {
  Exchange x;
  auto answer = x.send(request("GET", "http://127.0.0.1:" + std::to_string(testing::free_port()) + "/dav/"));
  ASSERT_FALSE(answer);
  EXPECT_EQ(answer.message(), "The server cannot be reached (127.0.0.1).");
}

TEST(HttpClient, ARedirectIsNotFollowedSoThePasswordStaysWithTheNamedHost) {
  testing::SilentServer elsewhere;
  DavServer server(DavProgram::Nginx, "http://127.0.0.1:" + std::to_string(elsewhere.port()) + "/dav/");
  ASSERT_TRUE(server.up()) << server.log();
  Exchange x;
  auto answer = x.send(request("GET", "http://127.0.0.1:" + std::to_string(server.port()) + "/moved/"));
  ASSERT_TRUE(answer) << answer.message();
  EXPECT_EQ(answer->status, 302);
  EXPECT_EQ(elsewhere.connections(), 0);
}

TEST(HttpClient, AnAnswerOverSixteenMebibytesIsRefused) {
  DavServer server(DavProgram::Nginx);
  ASSERT_TRUE(server.up()) << server.log();
  std::filesystem::create_directories(server.folder() + "/Korvana");
  testing::write_all(server.folder() + "/Korvana/huge.json", std::string((16u << 20) + 1, 'x'));
  testing::write_all(server.folder() + "/Korvana/big.json", std::string(16u << 20, 'x'));
  Exchange x;
  auto huge = x.send(request("GET", server.url() + "Korvana/huge.json"));
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.message(), "The server's answer is larger than 16 MiB.");
  auto big = x.send(request("GET", server.url() + "Korvana/big.json"));
  ASSERT_TRUE(big) << big.message();
  EXPECT_EQ(big->body.size(), 16u << 20);
}

TEST(HttpClient, StopsAtOnceWhileAServerNeverAnswers) {
  testing::SilentServer silent;
  TaskQueue loop;
  auto client = std::make_unique<CurlHttpClient>([&](std::function<void()> t) { loop.post(std::move(t)); });
  bool answered = false;
  client->send(request("PROPFIND", silent.url()), [&](Result<HttpResponse>) { answered = true; });
  client->send(request("GET", silent.url()), [&](Result<HttpResponse>) { answered = true; });
  EXPECT_FALSE(loop.run_until([&] { return answered; }, 300ms)) << "the silent server answered";
  const auto before = std::chrono::steady_clock::now();
  client.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, 300ms);
  EXPECT_FALSE(loop.run_until([&] { return answered; }, 50ms));
}

TEST(HttpClient, ASilentServerTimesOutWithPlainWords) {
  testing::SilentServer silent;
  TaskQueue loop;
  CurlHttpClient client([&](std::function<void()> t) { loop.post(std::move(t)); }, {},
                        common::HttpLimits{1, 1, 1u << 20});
  std::optional<Result<HttpResponse>> outcome;
  client.send(request("GET", silent.url()), [&](Result<HttpResponse> r) { outcome = std::move(r); });
  ASSERT_TRUE(loop.run_until([&] { return outcome.has_value(); }, 5s));
  ASSERT_FALSE(*outcome);
  EXPECT_EQ(outcome->message(), "The server did not answer in time (127.0.0.1).");
}

}  // namespace
}  // namespace korvana
