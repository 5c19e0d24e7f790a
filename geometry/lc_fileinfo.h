// Path helper: normalised separators, lower-cased file name, base name and suffix.
#pragma once

#include <string>

class LC_FileInfo {
public:
    LC_FileInfo() = default;
    explicit LC_FileInfo(std::string const& path);

    static std::string convertSeparator(std::string const& path);

    std::string const& filePath() const { return path; }
    // After the last "/", lower-cased.
    std::string fileName() const;
    // fileName() without its last "." and what follows.
    std::string completeBaseName() const;
    // After the last "." of the whole path, lower-cased; the whole path when it has no ".".
    std::string suffix() const;

private:
    std::string path;
};
