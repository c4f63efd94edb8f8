/*
 * Tests Http with two backends: a scripted one that answers from rules set by the test, and a
 * libcurl one that talks to a small server on the loopback address. In both, Get returns a handle
 * at once and the result, with its callback, arrives during a later World::Step on the thread that
 * calls Step. Scripted tests therefore control time exactly by counting steps or passing their
 * length. The libcurl tests have a real worker and server thread, so they step in a loop with
 * short sleeps, and their set-up and tear-down must keep a strict order.
 */
#include "engine/net/Http.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/CurlHttpBackend.h"
#include "engine/net/ScriptedHttpBackend.h"
#include "engine/scene/World.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- scripted backend

class HttpScripted : public testsupport::WorldFixture {
 protected:
  // Both references are bound while the fixture is constructed, so the base class must have made
  // the world by then. script refers to the backend installed at that moment; do not use it after
  // SetBackend has put in another.
  engine::Http& http = world->Get<engine::Http>();
  ScriptedHttpBackend& script = *http.Scripted();
};

TEST_F(HttpScripted, DefaultBackendFailsWithNoRoute) {
  HttpRequest req = http.Get("https://config.example/remote.json");
  // Even a request that is bound to fail is not done until the world has stepped, so callers see
  // one timing for success and failure.
  EXPECT_FALSE(req.Done());
  world->Step();
  ASSERT_TRUE(req.Done());
  EXPECT_TRUE(req.Result().networkError);
  EXPECT_EQ(req.Result().error, "no route");
  EXPECT_EQ(script.Requests(), (std::vector<std::string>{"https://config.example/remote.json"}));
}

TEST_F(HttpScripted, ReplyAndFailure) {
  script.Reply("https://config.example/", 200, R"({"a":1})");
  script.Fail("https://down.example/", "Could not resolve host");
  HttpRequest ok = http.Get("https://config.example/remote.json");
  HttpRequest bad = http.Get("https://down.example/x");
  world->Step();
  ASSERT_TRUE(ok.Done());
  EXPECT_FALSE(ok.Result().networkError);
  EXPECT_EQ(ok.Result().status, 200);
  EXPECT_EQ(ok.Result().body, R"({"a":1})");
  ASSERT_TRUE(bad.Done());
  EXPECT_TRUE(bad.Result().networkError);
  EXPECT_EQ(bad.Result().error, "Could not resolve host");
  // A network failure also leaves a warning in the world's log, with the backend's error text.
  EXPECT_TRUE(world->GetLog().Contains(LogLevel::Warning, "Could not resolve host"));
}

TEST_F(HttpScripted, LongestPrefixWinsAndSamePrefixReplaces) {
  script.Reply("", 1, "catch-all");
  script.Reply("http://a.example/", 2, "");
  script.Reply("http://a.example/deep/", 3, "");
  script.Reply("http://a.example/deep/", 4, "");  // replaces the rule above
  script.Reply("http://a.example/deep/er", 5, "");
  struct Case {
    const char* url;
    long status;
  } cases[] = {
      {"http://b.example/", 1},       {"http://a.example/", 2},         {"http://a.example/x", 2},
      {"http://a.example/deep/x", 4}, {"http://a.example/deep/erx", 5}, {"http://a.example/dee", 2},
  };
  std::vector<HttpRequest> reqs;
  for (const auto& c : cases) reqs.push_back(http.Get(c.url));
  world->Step();
  for (std::size_t i = 0; i < reqs.size(); ++i) {
    ASSERT_TRUE(reqs[i].Done());
    EXPECT_EQ(reqs[i].Result().status, cases[i].status) << cases[i].url;
  }
}

TEST_F(HttpScripted, DelayHoldsTheReplyBackForFrames) {
  // The delay comes on top of the one step a reply takes anyway: with 2, the request is still open
  // after two steps and done in the third.
  script.Reply("http://slow/", 200, "late", 2);
  script.Reply("http://fast/", 200, "now");
  HttpRequest slow = http.Get("http://slow/a");
  HttpRequest fast = http.Get("http://fast/a");
  // Pending counts only replies the backend is still holding back, while InFlight also counts the
  // fast one, which is ready but not yet delivered.
  EXPECT_EQ(script.Pending(), 1u);
  EXPECT_EQ(http.InFlight(), 2u);
  world->Step();
  EXPECT_TRUE(fast.Done());
  EXPECT_FALSE(slow.Done());
  world->Step();
  EXPECT_FALSE(slow.Done());
  world->Step();
  ASSERT_TRUE(slow.Done());
  EXPECT_EQ(slow.Result().body, "late");
  EXPECT_EQ(http.InFlight(), 0u);
}

// A delay in seconds runs on the world's real time, whatever the frames' length; requests are
// recorded with the time they were sent.
TEST_F(HttpScripted, LateRepliesWaitForTheirSecondsAndRequestsKeepTheirTimes) {
  script.ReplyLate("http://slow/", 200, "late", 0.5);
  script.FailLate("http://down/", "timed out", 0.25);
  // Moves the clock to 0.1 before sending, so a delay wrongly measured from the world's start
  // would show. "down" is then due at 0.35 and "slow" at 0.6, while the steps below reach 0.3,
  // 0.4, 0.59 and 0.6.
  world->Step(0.1);
  HttpRequest slow = http.Get("http://slow/a");
  HttpRequest down = http.Get("http://down/a");
  world->Step(0.2);
  EXPECT_FALSE(down.Done());
  world->Step(0.1);
  ASSERT_TRUE(down.Done()) << "0.3 s after the request";
  EXPECT_EQ(down.Result().error, "timed out");
  EXPECT_FALSE(slow.Done());
  world->Step(0.19);
  EXPECT_FALSE(slow.Done()) << "0.49 s after the request";
  world->Step(0.01);
  ASSERT_TRUE(slow.Done());
  EXPECT_EQ(slow.Result().body, "late");

  HttpRequest now = http.Get("http://slow/b");
  ASSERT_EQ(script.RequestTimes().size(), 3u);
  EXPECT_DOUBLE_EQ(script.RequestTimes()[0], 0.1);
  // The sum repeats the steps in their order, so it gathers the same kind of rounding as the clock
  // does.
  EXPECT_DOUBLE_EQ(script.RequestTimes()[2], 0.1 + 0.2 + 0.1 + 0.19 + 0.01);
}

TEST_F(HttpScripted, CompletesOnTheMainThreadDuringTheNextStepOnly) {
  script.Reply("http://x/", 200, "body");
  int calls = 0;
  int64_t frameSeen = -1;
  std::thread::id thread;
  HttpRequest req = http.Get("http://x/", 10, [&](const HttpResult& r) {
    ++calls;
    frameSeen = world->Time().FrameCount();
    thread = std::this_thread::get_id();
    EXPECT_EQ(r.body, "body");
  });
  EXPECT_EQ(calls, 0);  // the reply is ready at once, yet nothing runs inside Get
  EXPECT_FALSE(req.Done());
  world->Step();
  EXPECT_EQ(calls, 1);
  // The frame count is already 1 inside the callback, so Step advances it before it delivers
  // results.
  EXPECT_EQ(frameSeen, 1);
  EXPECT_EQ(thread, std::this_thread::get_id());
  world->Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpScripted, ARequestStartedFromACallbackCompletesNextFrame) {
  script.Reply("http://x/", 200, "");
  HttpRequest second;
  http.Get("http://x/1", 10, [&](const HttpResult&) { second = http.Get("http://x/2"); });
  world->Step();
  // An empty handle counts as done, so this also proves that the callback ran and stored a real
  // request. Completing it in the same step would let a chain of callbacks hold up one frame.
  ASSERT_FALSE(second.Done());
  world->Step();
  EXPECT_TRUE(second.Done());
}

TEST_F(HttpScripted, ReplacingTheBackendCancelsItsOpenRequests) {
  script.Reply("http://x/", 200, "", 5);
  HttpRequest req = http.Get("http://x/");
  // The reply is still five frames away, so the request is open when its backend goes. It must
  // finish as cancelled, or whoever waits for it would wait for ever.
  http.SetBackend(std::make_unique<ScriptedHttpBackend>());
  world->Step();
  ASSERT_TRUE(req.Done());
  EXPECT_EQ(req.Result().error, "cancelled");
}

class Fetcher : public Component {
 public:
  HttpResult got;
  bool finished = false;
  // The handle is taken by value so that it lives in the coroutine's frame while the routine is
  // suspended; a reference could dangle by the time it resumes.
  Routine Fetch(HttpRequest req) {
    co_await req;
    got = req.Result();
    finished = true;
  }
};

TEST_F(HttpScripted, RoutineAwaitsTheRequest) {
  script.Reply("http://x/", 204, "", 1);
  auto* fetcher = world->CreateObject("Fetcher")->AddComponent<Fetcher>();
  fetcher->StartRoutine(fetcher->Fetch(http.Get("http://x/")));
  // The limit of five frames turns a routine that never resumes into a failed test instead of a
  // hang.
  for (int i = 0; i < 5 && !fetcher->finished; ++i) world->Step();
  ASSERT_TRUE(fetcher->finished);
  EXPECT_EQ(fetcher->got.status, 204);

  // An empty handle is already done, so awaiting it cannot hang.
  HttpRequest empty;
  EXPECT_TRUE(empty.Done());
  EXPECT_TRUE(empty.Result().networkError);
}

using HttpTeardown = testsupport::WorldFixture;

TEST_F(HttpTeardown, DestroyingTheWorldDropsOpenRequests) {
  // Declared outside the block, so the counter outlives the world and a callback run during its
  // destruction would be counted.
  int calls = 0;
  {
    std::unique_ptr<World> w = NewWorld();
    engine::Http& http = w->Get<engine::Http>();
    http.Scripted()->Reply("http://held/", 200, "", 3);
    http.Scripted()->Reply("http://ready/", 200, "");
    http.Get("http://held/", 10, [&](const HttpResult&) { ++calls; });   // still in the backend
    http.Get("http://ready/", 10, [&](const HttpResult&) { ++calls; });  // posted, not run yet
  }
  EXPECT_EQ(calls, 0);
}

// ---------------------------------------------------------------- libcurl backend

class HttpCurl : public testsupport::WorldFixture {
 protected:
  // All routes are registered before the server thread starts. The port is bound first, on any
  // free number, so port_ is known before a test builds a URL.
  void SetUp() override {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server_.Get("/garbage", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(Garbage(), "application/octet-stream");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the limit must fail; "/limit" sends exactly the limit and must pass.
      res.set_content(std::string(CurlHttpBackend::kMaxBodyBytes + 1, 'x'), "text/plain");
    });
    server_.Get("/limit", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(CurlHttpBackend::kMaxBodyBytes, 'x'), "text/plain");
    });
    // Chunked: no length up front, so only the running count can stop it.
    server_.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // The stream ends by itself at about twice the limit, so a client that fails to stop it
        // gets a finished reply and the test fails instead of running on.
        if (offset > CurlHttpBackend::kMaxBodyBytes * 2) {
          sink.done();
          return true;
        }
        std::string chunk(64 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    // Each hop lowers the number by one, so "/redirect/5" needs five redirects before it lands.
    server_.Get(R"(/redirect/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      int n = std::stoi(req.matches[1]);
      if (n == 0) {
        res.set_content("landed", "text/plain");
      } else {
        res.set_redirect("/redirect/" + std::to_string(n - 1));
      }
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(slowMutex_);
      // Holds the reply for up to 1.5 seconds, well past the 0.3-second timeout used below, unless
      // TearDown releases it sooner.
      slowCv_.wait_for(lock, std::chrono::milliseconds(1500), [this] { return released_; });
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop that comes before the server thread is listening is lost and the join then waits
    // for ever, so the test starts only once the server runs.
    while (!server_.is_running()) std::this_thread::yield();
    world->Get<engine::Http>().SetBackend(std::make_unique<CurlHttpBackend>());
  }

  // The world goes first, which joins the libcurl worker while the server still runs. The slow
  // handler is released next, since the server thread could otherwise be held up by it, and only
  // then is the server stopped and joined.
  void TearDown() override {
    world.reset();
    {
      std::lock_guard<std::mutex> lock(slowMutex_);
      // Set under the mutex so that the handler cannot miss the wake-up between testing the flag
      // and going to sleep.
      released_ = true;
    }
    slowCv_.notify_all();
    server_.stop();
    if (serverThread_.joinable()) serverThread_.join();
    WorldFixture::TearDown();
  }

  static std::string Garbage() {
    std::string bytes;
    // 37 is odd, so each run of 256 steps yields every byte value once, starting 11, 48, 85. The
    // body thus contains zero bytes, and one treated as a C string would come back cut short.
    for (int i = 0; i < 1024; ++i) bytes.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    return bytes;
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Frames until the request is done; the short real waits only give the worker a turn.
  bool Pump(const HttpRequest& req, int maxFrames = 400) {
    // With 5 ms per wait, 400 frames allow at least two seconds. A request that takes longer can
    // fail the test even if its own timeout is 5 seconds.
    for (int i = 0; i < maxFrames && !req.Done(); ++i) {
      world->Step();
      if (!req.Done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return req.Done();
  }

  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  std::mutex slowMutex_;
  std::condition_variable slowCv_;
  bool released_ = false;
};

TEST_F(HttpCurl, OkReplyArrivesOnTheMainThread) {
  std::thread::id thread;
  HttpRequest req = world->Get<engine::Http>().Get(
      Url("/ok"), 5, [&](const HttpResult&) { thread = std::this_thread::get_id(); });
  ASSERT_TRUE(Pump(req));
  EXPECT_FALSE(req.Result().networkError) << req.Result().error;
  EXPECT_EQ(req.Result().status, 200);
  EXPECT_EQ(req.Result().body, "hello");
  EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST_F(HttpCurl, StatusAndBodyAreReported) {
  struct Case {
    const char* path;
    long status;
    std::string body;
  } cases[] = {
      {"/missing", 404, "nope"},
      {"/garbage", 200, Garbage()},
      {"/redirect/5", 200, "landed"},
      {"/limit", 200, std::string(CurlHttpBackend::kMaxBodyBytes, 'x')},
  };
  for (const auto& c : cases) {
    HttpRequest req = world->Get<engine::Http>().Get(Url(c.path), 5);
    ASSERT_TRUE(Pump(req)) << c.path;
    EXPECT_FALSE(req.Result().networkError) << c.path << ": " << req.Result().error;
    EXPECT_EQ(req.Result().status, c.status) << c.path;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both bodies on a failure, and the
    // "/limit" one is large.
    EXPECT_TRUE(req.Result().body == c.body) << c.path << " body of " << req.Result().body.size();
  }
}

TEST_F(HttpCurl, FailuresAreNetworkErrors) {
  // Six redirects fail where five succeed, which fixes the limit at five. The bytes received
  // before a failure must not be handed on as a body.
  const char* paths[] = {"/big", "/bigchunked", "/redirect/6"};
  for (const char* path : paths) {
    HttpRequest req = world->Get<engine::Http>().Get(Url(path), 5);
    ASSERT_TRUE(Pump(req)) << path;
    EXPECT_TRUE(req.Result().networkError) << path;
    EXPECT_FALSE(req.Result().error.empty()) << path;
    EXPECT_TRUE(req.Result().body.empty()) << path;
  }
}

TEST_F(HttpCurl, OnlyHttpAndHttpsAreFetched) {
  // libcurl can also handle file URLs, so the backend itself has to restrict the schemes.
  HttpRequest req = world->Get<engine::Http>().Get("file:///etc/hostname", 5);
  ASSERT_TRUE(Pump(req));
  EXPECT_TRUE(req.Result().networkError);
  EXPECT_TRUE(req.Result().body.empty());
}

TEST_F(HttpCurl, SlowReplyTimesOut) {
  HttpRequest req = world->Get<engine::Http>().Get(Url("/slow"), 0.3);
  ASSERT_TRUE(Pump(req));
  EXPECT_TRUE(req.Result().networkError);
  EXPECT_NE(req.Result().error.find("timed out"), std::string::npos) << req.Result().error;
}

TEST_F(HttpCurl, RefusedConnectionIsANetworkError) {
  // A port that was just bound and closed again has no listener.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system to choose a free port; getsockname then tells which one it was.
  addr.sin_port = 0;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  const int closedPort = ntohs(addr.sin_port);
  ::close(fd);

  HttpRequest req =
      world->Get<engine::Http>().Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", 5);
  ASSERT_TRUE(Pump(req));
  EXPECT_TRUE(req.Result().networkError);
  EXPECT_EQ(req.Result().status, 0);
}

TEST_F(HttpCurl, DestroyingTheWorldMidRequestNeitherCrashesNorCallsBack) {
  bool called = false;
  HttpRequest req =
      world->Get<engine::Http>().Get(Url("/slow"), 5, [&](const HttpResult&) { called = true; });
  // These frames give the worker time to get the request under way, while the slow handler still
  // holds back its reply.
  for (int i = 0; i < 5; ++i) {
    world->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  world.reset();  // joins the worker: nothing can call back after this
  EXPECT_FALSE(called);
  // The handle can still be asked after the world is gone, and it stays unfinished for good.
  EXPECT_FALSE(req.Done());
}

}  // namespace
}  // namespace engine
