// An environment variable set for the length of a test and given back its old value
// (or unset again) afterwards, on POSIX and on Windows.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value.c_str());
    }
    ~ScopedEnv() { old_ ? set(old_->c_str()) : unset(); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
#ifdef _WIN32
    void set(const char* value) { _putenv_s(name_, value); }
    void unset() { _putenv_s(name_, ""); }
#else
    void set(const char* value) { setenv(name_, value, 1); }
    void unset() { unsetenv(name_); }
#endif
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace test_support
