// A scope in which images cloned on this thread share their source's pixels.
#include "lc_sharedpicturescope.h"

namespace {
// Scopes may nest (a snapshot inside a snapshot's caller); per thread, since clones on workers are not affected.
thread_local int sharedPictureScopes = 0;
} // namespace

LC_SharedPictureScope::LC_SharedPictureScope() { ++sharedPictureScopes; }

LC_SharedPictureScope::~LC_SharedPictureScope() { --sharedPictureScopes; }

bool LC_SharedPictureScope::active() { return sharedPictureScopes > 0; }
