#pragma once
// Every line the log writes at error or exception level fails the test that is running, so a
// view that misses a part, or any other fault that is only logged, cannot pass unseen. A test
// that provokes errors on purpose (bad input, a broken file, a failing service) holds an
// ExpectedErrorLog for as long as they may come; lines from any thread count.
#include <atomic>

namespace TestSupport {

class ExpectedErrorLog {
public:
    ExpectedErrorLog() { ++holders(); }
    ~ExpectedErrorLog() { --holders(); }
    ExpectedErrorLog(const ExpectedErrorLog&) = delete;
    ExpectedErrorLog& operator=(const ExpectedErrorLog&) = delete;

    static bool Active() { return holders().load() > 0; }

private:
    static std::atomic<int>& holders() {
        static std::atomic<int> count{0};
        return count;
    }
};

}  // namespace TestSupport
