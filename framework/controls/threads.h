// Worker threads that hand their user-interface work to the user-interface thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace korvane {

class TThread {
public:
    // Stops and waits for a thread before any part of it is destroyed: Execute may still be using
    // members of the subclass, whose destructor runs before this class's.
    struct Deleter {
        void operator()(TThread* t) const {
            t->Terminate();
            t->WaitFor();
            delete t;
        }
    };
    template <class T>
    using Ptr = std::unique_ptr<T, Deleter>;

    // A thread created running starts once its constructor has finished: create threads through
    // New<T>(...), which starts them. Creation failures throw std::system_error.
    template <class T, class... A>
    static Ptr<T> New(A&&... args) {
        Ptr<T> t(new T(std::forward<A>(args)...));
        if (!t->TThread::FSuspended) t->Start();
        return t;
    }

    explicit TThread(bool createSuspended);
    // Asks the thread to terminate and waits for it to end. A subclass whose Execute uses its own
    // members must be released through Deleter (New does so) or wait in its own destructor.
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    // Starts a thread created suspended; harmless when it runs already.
    void Start();
    void Terminate() { FTerminated = true; }
    bool Terminated() const { return FTerminated; }
    bool Finished() const { return FFinished; }
    // Waits until Execute has returned; on the user-interface thread it keeps serving the
    // thread's Synchronize calls meanwhile. Returns ReturnValue.
    int WaitFor();
    int ReturnValue() const { return FReturnValue; }
    // What escaped Execute, if anything.
    std::exception_ptr FatalException() const { return FFatal; }

protected:
    virtual void Execute() = 0;
    // Runs `call` on the user-interface thread and waits until it has run.
    void Synchronize(const std::function<void()>& call);
    void SetReturnValue(int v) { FReturnValue = v; }

private:
    void Run();

    bool FSuspended;
    std::thread FThread;
    std::atomic<bool> FTerminated{false};
    std::atomic<bool> FFinished{false};
    std::atomic<bool> FStarted{false};
    int FReturnValue = 0;
    std::exception_ptr FFatal;
    std::mutex FMutex;
    std::condition_variable FDone;
};

}  // namespace korvane
