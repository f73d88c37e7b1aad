#pragma once
// The owner thread's event loop without Qt: calls posted from any thread run
// on the thread that calls RunFor / RunUntil, in order.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace cw::test {

class OwnerLoop {
public:
    using Clock = std::chrono::steady_clock;

    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> fn) { Post(std::move(fn)); };
    }

    void Post(std::function<void()> fn) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(fn));
        }
        ready_.notify_one();
    }

    // Runs posted calls until the deadline; false if it passed.
    bool RunUntil(const std::function<bool()>& done, Clock::time_point deadline) {
        for (;;) {
            if (done && done()) return true;
            std::function<void()> fn;
            {
                std::unique_lock lock(mutex_);
                if (!ready_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) return done && done();
                fn = std::move(queue_.front());
                queue_.pop_front();
            }
            fn();
        }
    }
    bool RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
        return RunUntil(done, Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(timeoutSeconds)));
    }
    void RunFor(double seconds) { RunUntil({}, seconds); }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace cw::test
