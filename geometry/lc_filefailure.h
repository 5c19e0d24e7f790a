// Why a file could not be written or read, in the kinds a user is told apart.
#pragma once

// The system's own words travel beside it (a result's or filter's error text); this is what the user can act on.
enum class LC_FileFailure {
    None,           // it worked
    DiskFull,       // no space left on the disk (or the user's quota)
    ReadOnly,       // the disk or folder refuses writing: mounted read-only, or no permission
    NoFolder,       // the folder (or a folder on the way) does not exist
    PictureMissing, // a picture of the drawing could not be read, so it cannot be embedded
    NotAProject,    // the file read holds no project: other bytes, or a project cut short or damaged
    NothingToWrite, // the drawing holds nothing the export writes, so no file was made
    NothingToRead,  // the file holds no shape the drawing takes, so the drawing was left as it was
    SpindleStopped, // a mill's job would cut with the spindle at 0 %, so no file was made
    Other,          // anything else: only the error text says what
};
