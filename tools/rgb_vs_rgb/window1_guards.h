#pragma once
// The window's guard flags held for a scope: set on entry, cleared on every
// way out, also an exception, so that a failed step leaves no flag stuck.

#include <utility>

namespace tools {

template <class T>
class FlagScope {
public:
    FlagScope(T& flag, T on, T off) : flag_(flag), off_(off) { flag_ = on; }
    ~FlagScope() { flag_ = off_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    T& flag_;
    T off_;
};

}  // namespace tools
