// The installed design dialogs.
#include "designdialogs.h"

#include <atomic>

namespace {
// One atomic pointer for the whole process, read and replaced without a lock; install null before
// the dialogs are destroyed.
std::atomic<DesignDialogs*> installedDesignDialogs{nullptr};
} // namespace

DesignDialogs::~DesignDialogs() = default;

DesignDialogs* DesignDialogs::get() { return installedDesignDialogs.load(); }

void DesignDialogs::install(DesignDialogs* dialogs) { installedDesignDialogs.store(dialogs); }
