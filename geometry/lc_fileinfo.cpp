// Splitting of file paths with either separator into name, base name and suffix.
#include "lc_fileinfo.h"

#include <algorithm>

namespace {

std::string fileInfoLower(std::string s)
{
    // Only the ASCII letters A to Z change, whatever the locale, so the bytes of UTF-8 characters
    // beyond ASCII pass through intact.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
    return s;
}

} // namespace

LC_FileInfo::LC_FileInfo(std::string const& p) : path(convertSeparator(p)) {}

std::string LC_FileInfo::convertSeparator(std::string const& p)
{
    std::string out = p;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::string LC_FileInfo::fileName() const
{
    const auto slash = path.rfind('/');
    // The constructor has already turned backslashes into slashes, so "C:\Jobs\Part.DXF" gives
    // "part.dxf".
    return fileInfoLower(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::string LC_FileInfo::completeBaseName() const
{
    std::string name = fileName();
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".cfg" gives an empty name.
    const auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string LC_FileInfo::suffix() const
{
    const auto dot = path.rfind('.');
    return fileInfoLower(dot == std::string::npos ? path : path.substr(dot + 1));
}
