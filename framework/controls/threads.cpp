/*
 * Runs Execute on a std::thread and lets other threads wait for it to end. Run records any
 * exception that escapes, sets FFinished under FMutex and notifies FDone. WaitFor then waits on
 * that condition and joins. On the main thread the wait runs in 5 ms steps with
 * Application->CheckSynchronize between them, so a worker blocked in Synchronize can still finish.
 */
#include "framework/controls/threads.h"

#include "framework/controls/forms.h"

namespace korvane {

TThread::TThread(bool createSuspended) : FSuspended(createSuspended) {}

TThread::~TThread() {
    Terminate();
    if (FStarted) WaitFor();
    if (FThread.joinable()) FThread.join();
}

void TThread::Start() {
    // exchange lets a second Start return without creating a second std::thread. If thread
    // creation throws, the flag is reset so Start can be called again.
    if (FStarted.exchange(true)) return;
    try {
        FThread = std::thread([this] { Run(); });
    } catch (...) {
        FStarted = false;
        throw;
    }
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        FFatal = std::current_exception();
    }
    {
        std::lock_guard lock(FMutex);
        FFinished = true;
    }
    FDone.notify_all();
    // Wakes a user-interface thread that waits in its message loop for this thread to end.
    if (Application->HasDisplay()) Application->Display().Wake();
}

int TThread::WaitFor() {
    if (!FStarted) return FReturnValue;
    if (Application->InMainThread()) {
        std::unique_lock lock(FMutex);
        while (!FFinished) {
            // The mutex is released while synchronized calls run, so Run can set FFinished during
            // a call without waiting for the loop.
            lock.unlock();
            Application->CheckSynchronize();
            lock.lock();
            FDone.wait_for(lock, std::chrono::milliseconds(5), [&] { return FFinished.load(); });
        }
    } else {
        std::unique_lock lock(FMutex);
        FDone.wait(lock, [&] { return FFinished.load(); });
    }
    if (FThread.joinable()) FThread.join();
    return FReturnValue;
}

void TThread::Synchronize(const std::function<void()>& call) { Application->Synchronize(call); }

}  // namespace korvane
