#pragma once
// One slot per replaceable service (message boxes, paths, screens, ...).
//
// Production code asks `Seam<Interface>::get()` for the service; unless a test
// has installed a stand-in, that is the Qt-bound default the interface itself
// provides through `Interface::defaultBinding()`. Tests install scripted
// implementations with `ScopedSeam`, which puts the previous binding back when
// the test ends, also when the test fails with an exception.
//
// The slots are used on the GUI thread only.

namespace platform {

template <class Interface>
class Seam {
public:
    // The installed binding, or the interface's default binding.
    static Interface& get() {
        return installed_ ? *installed_ : Interface::defaultBinding();
    }
    // Installs `binding` (nullptr: back to the default); returns the previous one.
    static Interface* install(Interface* binding) {
        Interface* previous = installed_;
        installed_ = binding;
        return previous;
    }
    static bool overridden() { return installed_ != nullptr; }

private:
    inline static Interface* installed_ = nullptr;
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
