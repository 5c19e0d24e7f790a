// The one window installed in each role the pages reach the main window in: the main window installs itself in
// every role for its lifetime; a page test installs a fake of the role its page uses.
#pragma once

#include <atomic>

template <typename Role> class InstalledWindow {
public:
    // Null before the main window is made and after it is gone.
    static Role* get() { return installed.load(); }
    static void install(Role* window) { installed.store(window); }
    // Only when it is the installed one: a window that goes after another was installed leaves that one.
    static void uninstall(Role* window) { installed.compare_exchange_strong(window, nullptr); }

private:
    static inline std::atomic<Role*> installed{nullptr};
};
