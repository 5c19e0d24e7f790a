// One line of a G-code job as its text, kept as the job file holds it.
#include "lc_grblcommand.h"

namespace {

const char kCommentStart = ';';

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// ASCII only: a G-code line must not change with the user's locale.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

LC_GrblCommand::LC_GrblCommand() = default;

LC_GrblCommand::LC_GrblCommand(const std::string& line, int /*unused*/, bool keepCase)
{
    appendLine(m_line, line, keepCase);
}

void LC_GrblCommand::appendLine(std::string& out, std::string_view text, bool keepCase)
{
    // By hand rather than with find_first_not_of: job files hold millions of lines.
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && isWhiteSpace(*begin))
        ++begin;
    while (end > begin && isWhiteSpace(end[-1]))
        --end;
    if (begin == end)
        return;
    text = std::string_view(begin, static_cast<std::size_t>(end - begin));
    if (keepCase || text.front() == kCommentStart) {
        out.append(text);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (char c : text)
        *to++ = upperAscii(c);
}
