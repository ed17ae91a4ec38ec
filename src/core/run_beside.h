#pragma once
// Work handed to another processor while the caller goes on, on a thread that Qt's global pool
// keeps: no thread is made and destroyed for each piece of work (which costs a fresh stack and
// its page faults every time). Where no pool thread is free, the work is done at once, here.

#include <QThreadPool>

#include <chrono>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

// The result of work run beside. Like std::async's, it waits for the work when it goes, so the
// work may use what the caller holds.
template <class Result>
class Beside {
public:
    Beside() = default;
    explicit Beside(std::future<Result> result)
        : Pending(std::move(result))
    {
    }
    Beside(Beside&&) noexcept = default;
    Beside& operator=(Beside&& other) noexcept
    {
        Wait();
        Pending = std::move(other.Pending);
        return *this;
    }
    ~Beside() { Wait(); }

    bool Started() const { return Pending.valid(); }
    // Whether the work is done (or was never started): Get() then returns at once.
    bool Done() const { return !Pending.valid() || Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    void Wait()
    {
        if (Pending.valid())
            Pending.wait();
    }
    // The work's result, or what it threw.
    Result Get() { return Pending.get(); }

private:
    std::future<Result> Pending;
};

template <class Work>
Beside<std::invoke_result_t<Work>> RunBeside(Work work)
{
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Work>()>>(std::move(work));
    Beside<std::invoke_result_t<Work>> result(task->get_future());
    if (!QThreadPool::globalInstance()->tryStart([task] { (*task)(); }))
        (*task)();
    return result;
}
