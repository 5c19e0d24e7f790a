// A scope in which images cloned on this thread share their source's pixels instead of reading their file again.
#pragma once

// A job's snapshot is taken on the GUI thread: read again from their files, the pictures of a large raster would
// hold the window for the length of a whole decode each. The copy shares the pixels its source holds, or the
// decode still under way (shallow until one side writes), and builds its own outline. Elsewhere a clone reads
// its file again, as it always did.
class LC_SharedPictureScope {
public:
    LC_SharedPictureScope();
    ~LC_SharedPictureScope();
    LC_SharedPictureScope(const LC_SharedPictureScope&) = delete;
    LC_SharedPictureScope& operator=(const LC_SharedPictureScope&) = delete;

    // Whether one is alive on the calling thread.
    static bool active();
};
