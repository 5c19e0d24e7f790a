// The text of a G-code job: its lines, each ended by "\n", kept in one buffer or written through it to a file.
#include "lc_gcodetext.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "rs_fileio.h"

namespace {
// File mode hands the buffer to the file once it holds this much: large enough for few writes, small
// beside any job worth streaming.
constexpr std::size_t SendSize = std::size_t(1) << 20;

constexpr const char* AnotherFile = "Another job file is still being written.";

// Removes a job file that may hold an older or a partial job; never a directory or a device.
void removeStaleJob(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) {
        std::filesystem::remove(path, ec);
    }
}

std::string systemError(int code) { return std::generic_category().message(code); }
} // namespace

LC_GCodeText::~LC_GCodeText()
{
    if (file != nullptr) {
        std::fclose(file);
        removeStaleJob(filePath);
    }
}

void LC_GCodeText::line(std::string_view text)
{
    const std::size_t at = buffer.size();
    LC_GrblCommand::appendLine(buffer, text, false);
    if (!toFile) {
        for (std::size_t pos = at; pos < buffer.size(); ++pos) {
            if (buffer[pos] == '\n') {
                innerBreaks.push_back(pos);
            }
        }
    }
    buffer += '\n';
    ++lines;
    if (toFile && buffer.size() >= SendSize) {
        send(buffer.data(), buffer.size());
        buffer.clear();
    }
}

std::vector<LC_GrblCommand> LC_GCodeText::commands() const
{
    std::vector<LC_GrblCommand> out;
    if (toFile) {
        return out;
    }
    out.reserve(lines);
    auto inner = innerBreaks.begin();
    std::size_t start = 0;
    for (std::size_t pos = buffer.find('\n'); pos != std::string::npos; pos = buffer.find('\n', pos + 1)) {
        if (inner != innerBreaks.end() && *inner == pos) {
            ++inner;
            continue;
        }
        out.emplace_back(buffer.substr(start, pos - start), 0, true);
        start = pos + 1;
    }
    return out;
}

bool LC_GCodeText::saveTo(const std::string& path)
{
    if (toFile) {
        failure = AnotherFile;
        return false;
    }
    std::string text;
    text.swap(buffer);
    innerBreaks.clear();
    lines = 0;
    openFile(path);
    send(text.data(), text.size());
    return closeFile();
}

bool LC_GCodeText::openFile(const std::string& path)
{
    if (toFile) {
        failure = AnotherFile;
        return false;
    }
    failure.clear();
    kind = LC_FileFailure::None;
    toFile = true;
    buffer.clear();
    innerBreaks.clear();
    filePath = path;
    file = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        const int error = errno;
        fail(path.empty() ? "no file name was given" : systemError(error), path.empty() ? 0 : error);
        // A job file left from an earlier run must not be taken for this one.
        removeStaleJob(path);
        return false;
    }
    return true;
}

bool LC_GCodeText::closeFile()
{
    if (!toFile) {
        return false;
    }
    toFile = false;
    send(buffer.data(), buffer.size());
    buffer.clear();
    if (file == nullptr) {
        return false; // it never opened: the reason is set
    }
    if ((std::fflush(file) != 0 || std::ferror(file) != 0) && failure.empty()) {
        const int error = errno;
        fail(systemError(error), error);
    }
    if (std::fclose(file) != 0 && failure.empty()) {
        const int error = errno;
        fail(systemError(error), error);
    }
    file = nullptr;
    if (!failure.empty()) {
        removeStaleJob(filePath);
        return false;
    }
    return true;
}

void LC_GCodeText::send(const char* data, std::size_t size)
{
    if (file == nullptr || !failure.empty() || size == 0) {
        return;
    }
    if (std::fwrite(data, 1, size, file) != size) {
        const int error = errno;
        fail(systemError(error), error);
    }
}

void LC_GCodeText::fail(const std::string& reason, int systemError)
{
    kind = RS_FileIO::failureOf(systemError);
    failure = "The job file " + filePath + " could not be written: " + reason + ".";
}
