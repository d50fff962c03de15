// Timed routines: C++20 coroutines a component runs on the main thread between
// frames. A routine waits with
//   co_await wait_seconds{0.5};  // scaled time
//   co_await next_frame{};
//   co_await end_of_frame{};     // after this frame has been drawn
// and is owned by the component that started it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace bq {

enum class wait_kind { none, seconds, next_frame, end_of_frame };

class routine {
 public:
  struct promise_type {
    wait_kind kind = wait_kind::none;
    double seconds = 0;

    routine get_return_object() {
      return routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using handle = std::coroutine_handle<promise_type>;

  routine() = default;
  explicit routine(handle h) : h_(h) {}
  routine(routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  routine& operator=(routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~routine() {
    if (h_) h_.destroy();
  }
  handle release() { return std::exchange(h_, {}); }

 private:
  handle h_;
};

template <wait_kind K>
struct basic_wait {
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(routine::handle h) const noexcept {
    h.promise().kind = K;
    h.promise().seconds = seconds;
  }
  void await_resume() const noexcept {}
};

struct wait_seconds : basic_wait<wait_kind::seconds> {
  explicit wait_seconds(double s) : basic_wait{s} {}
};
struct next_frame : basic_wait<wait_kind::next_frame> {};
struct end_of_frame : basic_wait<wait_kind::end_of_frame> {};

}  // namespace bq
