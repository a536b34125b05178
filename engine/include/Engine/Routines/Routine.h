#pragma once
// Routines: work that runs over several frames, written as C++20 coroutines and owned by a
// component.
//
//     Engine::Routine BlinkCo() {
//         for (int i = 0; i < 3; ++i) {
//             Hide();
//             co_await Engine::WaitForSeconds{0.2f};   // game time: stands still at time scale 0
//             Show();
//             co_await Engine::NextFrame{};
//         }
//         co_await OtherCo();                       // runs OtherCo to its end, all it waits for included
//     }
//     StartRoutine(BlinkCo());                      // the first step runs inside this call
//
// Rules:
// - The first step runs synchronously inside Component::StartRoutine (and inside the co_await
//   of a nested routine). Each later step runs in the routine phase of a frame, after Update;
//   WaitForEndOfFrame resumes after drawing. Every wait lasts at least until the next frame,
//   except the end-of-frame wait, which can end in the frame it was asked in.
// - Routines due in one frame resume in the order they were started.
// - A routine that waits for another resumes at once when that one ends (in the same frame);
//   when the awaited routine is stopped instead, the waiter goes on in the next routine phase.
// - StopRoutine / StopAllRoutines end routines without running them further; all routines of
//   a component end when its object is deactivated or destroyed. Disabling the component alone
//   leaves them running.
// - An exception thrown out of a routine ends that routine only; it is logged with its type
//   and message through Services::Log().WriteException, and whoever waited for it goes on.
// - Only the awaitables below can be awaited inside a routine.
// - A lambda used as a routine must not capture: its captures live in the lambda object, which
//   is gone after the first step. Pass what it needs as parameters (they are copied into the
//   routine), as member functions do with `this`.
// - Our compiler (GCC 12) destroys a lambda written inside a co_await expression, and the
//   WaitUntil or WaitWhile holding it, more than once. Such a predicate may capture only what
//   needs no destructor (`this`, references, pointers, numbers), which the awaits below check
//   when they compile. A predicate that owns something (a handle, a string, a shared pointer)
//   is named first and awaited by name:
//       Engine::WaitUntil landed{[flight] { return !flight.IsRunning(); }};
//       co_await landed;
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine {

class Routine;

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForEndOfFrame {};
// Polled once a frame in the routine phase (first in the frame after the wait began). The
// predicate is kept as written, not in a std::function, until the await takes it: see the
// rule on co_await expressions above.
template <typename Predicate>
struct WaitUntil {
    Predicate predicate;
};
template <typename Predicate>
WaitUntil(Predicate) -> WaitUntil<Predicate>;
template <typename Predicate>
struct WaitWhile {
    Predicate predicate;
};
template <typename Predicate>
WaitWhile(Predicate) -> WaitWhile<Predicate>;

namespace Detail {
struct RoutineState;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Routine, Until };

struct Wait {
    Wait() = default;
    Wait(WaitKind k, double s = 0, std::function<bool()> u = {}, std::shared_ptr<RoutineState> r = {})
        : kind(k), seconds(s), until(std::move(u)), routine(std::move(r)) {}
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> until;
    std::shared_ptr<RoutineState> routine;
};

// A wait written inside a co_await expression is destroyed more than once by our compiler.
template <typename Predicate>
constexpr void RequireNothingOwned() {
    static_assert(std::is_trivially_destructible_v<Predicate>,
                  "a wait's predicate written inside co_await captures something with a destructor, which "
                  "this compiler destroys twice: name the wait first and await it by name");
}

// Records what the running routine waits for. False means it goes on at once: the awaited
// routine has already ended. A routine that is being stopped always suspends.
bool Suspend(RoutineState* self, Wait wait);
// Starts a routine owned by the same component as `parent`; its first step runs now.
std::shared_ptr<RoutineState> StartNested(RoutineState* parent, Routine&& child);
}  // namespace Detail

// A started routine, as returned by StartRoutine. Cheap to copy; does not keep it alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : state_(std::move(state)) {}
    // True until the routine has ended, been stopped or thrown.
    bool IsRunning() const;
    void Stop() const;
    std::shared_ptr<Detail::RoutineState> State() const { return state_.lock(); }

private:
    std::weak_ptr<Detail::RoutineState> state_;
};

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        Detail::Wait wait;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(CoHandle h);
        void await_resume() const noexcept {}
    };
    struct NestedAwaiter {
        CoHandle child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(CoHandle h);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Detail::RoutineState* state = nullptr;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame) { return {{Detail::WaitKind::NextFrame}}; }
        WaitAwaiter await_transform(WaitForSeconds w) { return {{Detail::WaitKind::GameSeconds, w.seconds}}; }
        WaitAwaiter await_transform(WaitForSecondsRealtime w) {
            return {{Detail::WaitKind::RealSeconds, w.seconds}};
        }
        WaitAwaiter await_transform(WaitForEndOfFrame) { return {{Detail::WaitKind::EndOfFrame}}; }
        // A wait written inside the co_await expression: see the rule above.
        template <typename Predicate>
        WaitAwaiter await_transform(WaitUntil<Predicate>&& w) {
            Detail::RequireNothingOwned<Predicate>();
            return {{Detail::WaitKind::Until, 0, std::move(w.predicate)}};
        }
        template <typename Predicate>
        WaitAwaiter await_transform(WaitWhile<Predicate>&& w) {
            Detail::RequireNothingOwned<Predicate>();
            return {{Detail::WaitKind::Until, 0, [p = std::move(w.predicate)] { return !p(); }}};
        }
        // A named wait: the predicate is copied into the routine's wait, the name keeps its own.
        template <typename Predicate>
        WaitAwaiter await_transform(WaitUntil<Predicate>& w) {
            return {{Detail::WaitKind::Until, 0, w.predicate}};
        }
        template <typename Predicate>
        WaitAwaiter await_transform(WaitWhile<Predicate>& w) {
            return {{Detail::WaitKind::Until, 0, [p = w.predicate] { return !p(); }}};
        }
        // Waits for a routine started elsewhere (through StartRoutine) to end.
        WaitAwaiter await_transform(const RoutineHandle& started) {
            return {{Detail::WaitKind::Routine, 0, {}, started.State()}};
        }
        // Starts the routine as a nested one of the same component and waits for its end.
        NestedAwaiter await_transform(Routine&& nested) { return {nested.Release()}; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();  // created but never started
    }

    // Hands the coroutine frame to whoever runs it (the engine's scheduler).
    CoHandle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(CoHandle handle) : handle_(handle) {}
    CoHandle handle_;
};

inline bool Routine::WaitAwaiter::await_suspend(CoHandle h) { return Detail::Suspend(h.promise().state, std::move(wait)); }

inline bool Routine::NestedAwaiter::await_suspend(CoHandle h) {
    auto* self = h.promise().state;
    Routine nested(child);
    auto started = Detail::StartNested(self, std::move(nested));
    return Detail::Suspend(self, {Detail::WaitKind::Routine, 0, {}, std::move(started)});
}

}  // namespace Engine
