/*
 * Runs GET transfers through one curl multi handle driven by a single worker thread. Send wraps
 * each request in a Job and puts it in a queue under a mutex; Run takes the queue over, owns those
 * jobs from then on, and turns each finished transfer into an HttpResult for the job's callback.
 * The calling thread and the worker share only the queue, the stop flag and the multi handle,
 * which the caller touches just to wake the worker until it has joined it.
 */
#include "engine/net/CurlHttpBackend.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace {

// curl_global_init is not safe to race with itself; every backend in the process shares one.
[[nodiscard]] bool GlobalInit() {
  // The outcome of the first call is kept for the whole process: a failed start is not tried
  // again.
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
  return ok;
}

// Converts seconds to whole milliseconds within 1 to 86,400,000: 2.5 gives 2500, 0.0004 gives 1
// and 1e9 gives 86,400,000.
long TimeoutMillis(double seconds) {
  // CURLOPT_TIMEOUT_MS of 0 would mean "never": keep at least 1 ms, and at most a day so the
  // conversion cannot overflow.
  constexpr double kMaxMs = 24.0 * 3600.0 * 1000.0;
  double ms = seconds * 1000.0;
  // Written as a negated test so that NaN, which fails every comparison, also becomes 1 ms.
  if (!(ms >= 1.0)) ms = 1.0;
  if (ms > kMaxMs) ms = kMaxMs;
  return static_cast<long>(std::lround(ms));
}

HttpResult Failure(std::string error) {
  return HttpResult{true, std::move(error), 0, {}};
}

void Deliver(const std::function<void(HttpResult)>& done, HttpResult result) {
  // An exception escaping on the worker thread would end the process.
  try {
    done(std::move(result));
  } catch (...) {
  }
}

}  // namespace

struct CurlHttpBackend::Impl {
  // Curl keeps raw pointers to the job and its errorBuffer, so a job must stay at one address
  // until its easy handle is cleaned up. Moving the unique_ptr between vectors leaves that address
  // alone.
  struct Job {
    std::string url;
    long timeoutMs = 0;
    std::function<void(HttpResult)> done;
    CURL* easy = nullptr;
    std::string body;
    bool tooBig = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  std::mutex mutex;
  std::vector<std::unique_ptr<Job>> incoming;  // guarded by mutex
  bool stop = false;                           // guarded by mutex
  std::thread worker;
  CURLM* multi = nullptr;

  Impl() {
    if (GlobalInit()) multi = curl_multi_init();
  }

  // The order matters: the worker must be joined before the queue is read without the lock and
  // before the multi handle it uses is freed. Run cancels the transfers it had started; jobs it
  // never picked up are cancelled here, on the destroying thread.
  ~Impl() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    if (multi) curl_multi_wakeup(multi);
    if (worker.joinable()) worker.join();
    for (auto& job : incoming) Deliver(job->done, Failure("cancelled"));
    if (multi) curl_multi_cleanup(multi);
  }

  static size_t Write(char* data, size_t size, size_t count, void* user) {
    Job* job = static_cast<Job*>(user);
    const size_t n = size * count;
    // Counts the bytes really received, so the limit also holds when the server announces no
    // length. With 4,194,000 bytes stored, a chunk of 1000 would pass 4,194,304 and is refused
    // whole.
    if (job->body.size() + n > kMaxBodyBytes) {
      job->tooBig = true;
      return 0;  // anything short of n aborts the transfer
    }
    job->body.append(data, n);
    return n;
  }

  // Returns an error text, or empty when the handle is ready.
  static std::string Configure(Job& job) {
    CURL* e = job.easy;
    bool ok = true;
    ok &= curl_easy_setopt(e, CURLOPT_URL, job.url.c_str()) == CURLE_OK;
    // Refusing the option must refuse the request: without it any scheme curl knows would go.
    ok &= curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    // Keeps curl from using signals for time-outs, which are not safe in a program with several
    // threads.
    ok &= curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes)) ==
          CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::Write) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_WRITEDATA, &job) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errorBuffer) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_PRIVATE, &job) == CURLE_OK;
    ok &= curl_easy_setopt(e, CURLOPT_USERAGENT, "Rollhaven/" ROLLHAVEN_VERSION) == CURLE_OK;
    return ok ? std::string() : std::string("curl refused the request options");
  }

  static HttpResult ResultOf(Job& job, CURLcode code) {
    // Any complete HTTP reply counts as success here: a 404 comes back with networkError false and
    // status 404.
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
      return HttpResult{false, {}, status, std::move(job.body)};
    }
    // An abort from Write reaches this point as a plain write error, so the flag is what lets the
    // message name the size limit.
    if (job.tooBig || code == CURLE_FILESIZE_EXCEEDED) {
      return Failure("response body larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    }
    return Failure(job.errorBuffer[0] ? std::string(job.errorBuffer)
                                      : std::string(curl_easy_strerror(code)));
  }

  void Run() {
    std::vector<std::unique_ptr<Job>> active;
    for (;;) {
      std::vector<std::unique_ptr<Job>> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        if (stop) break;
        // Swapping empties the queue in one step, so curl calls and callbacks below run without
        // the mutex.
        fresh.swap(incoming);
      }
      for (auto& job : fresh) {
        job->easy = curl_easy_init();
        std::string error = job->easy ? Configure(*job) : std::string("curl_easy_init failed");
        if (error.empty() && curl_multi_add_handle(multi, job->easy) != CURLM_OK) {
          error = "curl_multi_add_handle failed";
        }
        if (!error.empty()) {
          if (job->easy) curl_easy_cleanup(job->easy);
          Deliver(job->done, Failure(std::move(error)));
          continue;
        }
        active.push_back(std::move(job));
      }

      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Both values are copied out first because the message is no longer valid once the handle
        // is removed from the multi handle.
        CURL* easy = msg->easy_handle;
        const CURLcode code = msg->data.result;
        for (auto it = active.begin(); it != active.end(); ++it) {
          if ((*it)->easy != easy) continue;
          // Taking ownership before the erase keeps the body and error buffer alive until the
          // callback has returned.
          std::unique_ptr<Job> job = std::move(*it);
          active.erase(it);
          // Must come before the cleanup, since it reads the status from the easy handle.
          HttpResult result = ResultOf(*job, code);
          curl_multi_remove_handle(multi, easy);
          curl_easy_cleanup(easy);
          Deliver(job->done, std::move(result));
          break;
        }
      }
      // Sleeps until a socket is ready, a transfer's timer is due or Send/the destructor wakes
      // it; the 1 s cap only bounds how long a lost wake-up could cost.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& job : active) {
      curl_multi_remove_handle(multi, job->easy);
      curl_easy_cleanup(job->easy);
      Deliver(job->done, Failure("cancelled"));
    }
  }
};

CurlHttpBackend::CurlHttpBackend() : impl_(std::make_unique<Impl>()) {}

CurlHttpBackend::~CurlHttpBackend() = default;

void CurlHttpBackend::Send(const std::string& url, double timeoutSeconds,
                           std::function<void(HttpResult)> done) {
  if (!impl_->multi) {
    Deliver(done, Failure("curl could not be initialised"));
    return;
  }
  auto job = std::make_unique<Impl::Job>();
  job->url = url;
  job->timeoutMs = TimeoutMillis(timeoutSeconds);
  job->done = std::move(done);
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // The worker starts while the mutex is held, so its first pass waits until the job is queued.
    // If the thread cannot start, `worker` stays empty and a later Send tries again.
    if (!impl_->worker.joinable()) {
      try {
        impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
      } catch (const std::system_error& e) {
        Deliver(job->done, Failure(std::string("no worker thread: ") + e.what()));
        return;
      }
    }
    impl_->incoming.push_back(std::move(job));
  }
  // A wake-up sent while the worker is not polling makes its next poll return at once, so a job
  // queued just before the poll is not left waiting.
  curl_multi_wakeup(impl_->multi);
}

}  // namespace engine
