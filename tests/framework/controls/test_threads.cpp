// Worker threads hand their user-interface work over with Synchronize.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/controls/threads.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Runs FCalls rounds on the worker; in each, one Synchronize records the thread and the round's
// index, and a second reads how many rounds are recorded, so the worker can tell whether the first
// call had finished before Synchronize returned. ranOn and order are touched only inside
// synchronized calls; the atomics are read by the test thread.
class TCounter : public TThread {
public:
    explicit TCounter(int calls) : TThread(false), FCalls(calls) {}
    std::vector<std::thread::id> ranOn;  // touched on the user-interface thread only
    std::vector<int> order;
    std::atomic<int> seenByWorker{0};
    std::atomic<bool> inOrder{true};

protected:
    void Execute() override {
        for (int i = 0; i < FCalls; ++i) {
            Synchronize([this, i] {
                ranOn.push_back(std::this_thread::get_id());
                order.push_back(i);
            });
            // The call has run before Synchronize returned.
            int now = 0;
            Synchronize([&] { now = static_cast<int>(order.size()); });
            // In round i exactly i + 1 entries must exist; any other count clears inOrder.
            if (now != i + 1) inOrder = false;
            seenByWorker = i + 1;
        }
    }

private:
    int FCalls;
};

// The test thread pumps messages until the worker finishes, so every synchronized call runs here;
// WaitFor then joins the thread.
TEST(Threads, SynchronizedCallsRunOnTheUserInterfaceThreadInOrder) {
    UseHeadless();
    auto worker = TThread::New<TCounter>(200);
    while (!worker->Finished()) Application->HandleMessage();
    worker->WaitFor();
    EXPECT_TRUE(worker->inOrder);
    ASSERT_EQ(worker->order.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(worker->order[i], i);
    for (auto id : worker->ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Threads, WaitForOnTheUserInterfaceThreadKeepsServingSynchronize) {
    UseHeadless();
    auto worker = TThread::New<TCounter>(20);
    worker->WaitFor();  // would deadlock if the calls were not served while waiting
    EXPECT_EQ(worker->order.size(), 20u);
}

class TSleeper : public TThread {
public:
    // Passing true keeps Execute from running until Start is called.
    TSleeper() : TThread(true) {}
    std::atomic<bool> ran{false};

protected:
    void Execute() override {
        ran = true;
        while (!Terminated()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // 7 is the value WaitFor returns once Execute ends.
        SetReturnValue(7);
    }
};

TEST(Threads, SuspendedUntilStartedAndDestructorWaits) {
    auto t = TThread::New<TSleeper>();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(t->ran);
    t->Start();
    while (!t->ran) std::this_thread::yield();
    t->Terminate();
    EXPECT_EQ(t->WaitFor(), 7);
    t.reset();  // joins without hanging
}

class TThrower : public TThread {
public:
    TThrower() : TThread(false) {}

protected:
    // The exception leaves Execute; WaitFor still returns and FatalException keeps it for
    // rethrowing.
    void Execute() override { throw Exception("worker failed"); }
};

TEST(Threads, AnExceptionInExecuteIsKeptNotFatal) {
    auto t = TThread::New<TThrower>();
    t->WaitFor();
    ASSERT_TRUE(t->FatalException());
    EXPECT_THROW(std::rethrow_exception(t->FatalException()), Exception);
}

}  // namespace
