// The text of a G-code job: its lines, each ended by "\n", kept in one buffer or written through it to a file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lc_filefailure.h"
#include "lc_grblcommand.h"

// A line is kept as the line model keeps it (LC_GrblCommand::appendLine), once, in the bytes of the job file:
// a raster of millions of lines costs its file size and no more.
//
// Kept mode (the default) holds the whole job until saveTo(); file mode (openFile) sends the lines to the file
// as the buffer fills, so that a job of any size needs one buffer of memory.
class LC_GCodeText {
public:
    LC_GCodeText() = default;
    // A file still open is closed and removed: a job that was not finished must not be streamed.
    ~LC_GCodeText();
    LC_GCodeText(const LC_GCodeText&) = delete;
    LC_GCodeText& operator=(const LC_GCodeText&) = delete;

    // Appends one line, trimmed and upper-cased unless it is a comment. A line may hold line breaks of its own
    // (a user script): it stays one line.
    void line(std::string_view text);
    std::size_t lineCount() const { return lines; }
    // The kept lines, as the line model; empty in file mode.
    std::vector<LC_GrblCommand> commands() const;

    // Writes the kept lines to path and forgets them. False when the file could not be written completely; a
    // file that may hold an older or a partial job is removed then.
    bool saveTo(const std::string& path);

    // From now on the lines go to the file at path (created, or truncated); lines kept so far are dropped.
    // False, with the error set, when it cannot be opened: the lines are then counted and dropped.
    bool openFile(const std::string& path);
    // Ends file mode. False when the file did not open or any write failed: no file is left then.
    bool closeFile();
    // Why the last save or file failed, for the user.
    const std::string& error() const { return failure; }
    // Its kind, for the user.
    LC_FileFailure failureKind() const { return kind; }

private:
    void send(const char* data, std::size_t size);
    void fail(const std::string& reason, int systemError);

    std::string buffer;
    // Offsets in the buffer of line breaks inside a line (scripts), which end no line.
    std::vector<std::size_t> innerBreaks;
    std::size_t lines = 0;
    bool toFile = false;
    std::FILE* file = nullptr;
    std::string filePath;
    std::string failure;
    LC_FileFailure kind = LC_FileFailure::None;
};
