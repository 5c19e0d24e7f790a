// One G-code line as text, with an on-demand view of the line as letter-and-number words.
#include "lc_grblcommand.h"

#include <cctype>
#include <charconv>
#include <locale>
#include <sstream>

namespace {

const char kCommentStart = ';';
const char kSystemCommandStart = '$';
const char kInlineCommentOpen = '(';
const char kInlineCommentClose = ')';
const char* const kWhiteSpace = " \t\n\v\f\r";

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the longest leading decimal number of text; false when it starts with none.
// Locale-independent: a G-code file never uses a decimal comma.
bool leadingNumber(const char* begin, const char* end, float& value)
{
    if (begin < end && *begin == '+')
        ++begin;
    const char* digits = begin;
    if (digits < end && *digits == '-')
        ++digits;
    if (digits < end && *digits == '.')
        ++digits;
    if (digits >= end || !std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    float parsed = 0.0f;
    const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    if (result.ec != std::errc())
        return false;
    value = parsed;
    return true;
}

bool isUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// ASCII only: a G-code line must not change with the user's locale.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

LC_GrblCommand::Element::Element() : m_letter(0), m_number(0.0f) {}

LC_GrblCommand::Element::Element(char letter, float number) : m_letter(letter), m_number(number) {}

LC_GrblCommand::Element::Element(const std::string& text) : m_letter(0), m_number(0.0f)
{
    if (text.empty())
        return;
    m_letter = text[0];
    float value = 0.0f;
    if (leadingNumber(text.data() + 1, text.data() + text.size(), value))
        m_number = value;
}

std::string LC_GrblCommand::Element::toString() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << m_letter << m_number;
    return out.str();
}

bool LC_GrblCommand::Element::equals(const Element* other) const
{
    return other && other->m_letter == m_letter && other->m_number == m_number;
}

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

LC_GrblCommand::LC_GrblCommand(const std::vector<Element>& elements)
{
    for (const Element& element : elements) {
        m_line += element.toString();
        m_line += ' ';
    }
    for (char& c : m_line)
        c = upperAscii(c);
    trim(m_line);
}

LC_GrblCommand::LC_GrblCommand(const Element& first, const LC_GrblCommand& rest)
    : m_line(first.toString() + " " + rest.m_line)
{}

bool LC_GrblCommand::isGrblCommand() const { return !m_line.empty() && m_line[0] == kSystemCommandStart; }

void LC_GrblCommand::buildHelper()
{
    if (!m_elements.empty() || isGrblCommand())
        return;

    std::string normalised;
    normalised.reserve(m_line.size());
    std::string numberText;
    char pendingLetter = 0;
    bool inComment = false;
    char previous = 0;

    // A word whose number text holds no number (X followed by a letter, a lone "-") is dropped
    // rather than read as zero, so a malformed line never looks like a move to 0.
    auto closeWord = [&]() {
        if (pendingLetter != 0) {
            float value = 0.0f;
            if (leadingNumber(numberText.data(), numberText.data() + numberText.size(), value))
                add(Element(pendingLetter, value));
        }
        numberText.clear();
    };

    for (char c : m_line) {
        if (c == kCommentStart)
            break;
        if (c == kInlineCommentOpen)
            inComment = true;
        if (!inComment) {
            if (c == ' ') {
                if (previous != ' ')
                    normalised += c;
            } else {
                normalised += c;
                if (isUpperLetter(c)) {
                    closeWord();
                    pendingLetter = c;
                }
                if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')
                    numberText += c;
            }
        }
        if (c == kInlineCommentClose)
            inComment = false;
        previous = c;
    }
    m_line = normalised;
    closeWord();
}

void LC_GrblCommand::add(const Element& element) { m_elements.emplace(element.getCommand(), element); }

LC_GrblCommand::Element LC_GrblCommand::getElement(char letter) const
{
    const auto it = m_elements.find(letter);
    return it == m_elements.end() ? Element() : it->second;
}

bool LC_GrblCommand::hasWord(char letter) const { return m_elements.count(letter) != 0; }

bool LC_GrblCommand::hasWord(char letter, float number) const
{
    const auto it = m_elements.find(letter);
    return it != m_elements.end() && it->second.getNumber() == number;
}

bool LC_GrblCommand::isSetWCO() const { return hasWord('G', 92.0f); }

bool LC_GrblCommand::isPause() const { return hasWord('G', 4.0f); }

bool LC_GrblCommand::isAbsoluteCoord() const { return hasWord('G', 90.0f); }

bool LC_GrblCommand::isRelativeCoord() const { return hasWord('G', 91.0f); }

bool LC_GrblCommand::isLinearMovement() const
{
    return !m_elements.empty() && !isSetWCO() && (hasWord('X') || hasWord('Y') || hasWord('Z')) && !hasWord('I')
        && !hasWord('J') && !hasWord('R');
}

bool LC_GrblCommand::isArcMovement() const
{
    return !m_elements.empty() && !isSetWCO() && (hasWord('I') || hasWord('J') || hasWord('R'));
}

bool LC_GrblCommand::isMovement() const { return isLinearMovement() || isArcMovement(); }

bool LC_GrblCommand::isCW(bool defaultValue) const
{
    if (hasWord('G', 2.0f))
        return true;
    if (hasWord('G', 3.0f))
        return false;
    return defaultValue;
}

bool LC_GrblCommand::isM3() const { return hasWord('M', 3.0f); }

bool LC_GrblCommand::isM4() const { return hasWord('M', 4.0f); }

bool LC_GrblCommand::isM5() const { return hasWord('M', 5.0f); }

bool LC_GrblCommand::isLaserON() const { return isM3() || isM4(); }

bool LC_GrblCommand::isLaserOFF() const { return isM5(); }

std::string& LC_GrblCommand::trim(std::string& text) { return ltrim(rtrim(text)); }

std::string& LC_GrblCommand::ltrim(std::string& text)
{
    text.erase(0, text.find_first_not_of(kWhiteSpace));
    return text;
}

std::string& LC_GrblCommand::rtrim(std::string& text)
{
    const auto last = text.find_last_not_of(kWhiteSpace);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}
