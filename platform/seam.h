#pragma once
// One slot per replaceable service (message boxes, paths, screens, ...).
//
// Production code asks `Seam<Interface>::get()` for the service; unless a test
// has installed a stand-in, that is the Qt-bound default the interface itself
// provides through `Interface::defaultBinding()`. Tests install scripted
// implementations with `ScopedSeam`, which puts the previous binding back when
// the test ends, also when the test fails with an exception.
//
// A slot is installed on the GUI thread and may be read on any thread: the
// file layer's seams (FileWriteSeam, FileSystemSync, ScratchDisk) are read
// on the writer threads, as the writes they stand in for run there, and
// ThreadStarts (platform/thread_start.h) on any thread that starts one. A
// binding installed is seen whole by every read after it. A binding read on
// another thread is called there, so it must be safe to call there, and it
// must outlive the work that may read it: a test that installs one lets its
// writes end (framework::SaveQueue::FinishAll, the preferences' and the
// exports' own waits) before the binding goes. Every other slot is read on
// the GUI thread only.

#include <atomic>

namespace platform {

template <class Interface>
class Seam {
public:
    // The installed binding, or the interface's default binding.
    static Interface& get() {
        Interface* const installed = installed_.load(std::memory_order_acquire);
        return installed ? *installed : Interface::defaultBinding();
    }
    // Installs `binding` (nullptr: back to the default); returns the previous one.
    static Interface* install(Interface* binding) {
        return installed_.exchange(binding, std::memory_order_acq_rel);
    }
    static bool overridden() { return installed_.load(std::memory_order_acquire) != nullptr; }

private:
    inline static std::atomic<Interface*> installed_{nullptr};
};

// Installs a binding for the lifetime of the guard.
template <class Interface>
class ScopedSeam {
public:
    explicit ScopedSeam(Interface& binding) : previous_(Seam<Interface>::install(&binding)) {}
    ~ScopedSeam() { Seam<Interface>::install(previous_); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

private:
    Interface* previous_;
};

// A test binding that installs itself while it lives:
//   using ScopedScriptedPrompt = platform::Installed<ScriptedPrompt, UserPrompt>;
template <class Binding, class Interface>
class Installed : public Binding {
public:
    Installed() : scope_(*this) {}

private:
    ScopedSeam<Interface> scope_;
};

}  // namespace platform
