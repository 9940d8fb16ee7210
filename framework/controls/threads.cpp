#include "framework/controls/threads.h"

#include "framework/controls/forms.h"

TThread::TThread(bool createSuspended) : suspended_(createSuspended) {}

TThread::~TThread() {
    Terminate();
    if (started_) WaitFor();
    if (thread_.joinable()) thread_.join();
}

void TThread::Start() {
    if (started_.exchange(true)) return;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (...) {
        started_ = false;
        throw;
    }
}

void TThread::Run() {
    try {
        Execute();
    } catch (...) {
        fatal_ = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    done_.notify_all();
    // Wakes a user-interface thread that waits in its message loop for this thread to end.
    if (Application->HasDisplay()) Application->Display().Wake();
}

int TThread::WaitFor() {
    if (!started_) return returnValue_;
    if (Application->InMainThread()) {
        std::unique_lock lock(mutex_);
        while (!finished_) {
            lock.unlock();
            Application->CheckSynchronize();
            lock.lock();
            done_.wait_for(lock, std::chrono::milliseconds(5), [&] { return finished_.load(); });
        }
    } else {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return finished_.load(); });
    }
    if (thread_.joinable()) thread_.join();
    return returnValue_;
}

void TThread::Synchronize(const std::function<void()>& call) { Application->Synchronize(call); }
