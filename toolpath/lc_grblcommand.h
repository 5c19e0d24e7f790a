// One line of a G-code job as its text, kept as the job file holds it.
#ifndef LC_GRBLCOMMAND_H
#define LC_GRBLCOMMAND_H

#include <string>
#include <string_view>

// Only the text: what a line says is read by the one reader of a line, MachineLine.
class LC_GrblCommand {
public:
    LC_GrblCommand();
    // The int is not used; keepCase leaves the letters as given (comments always keep theirs).
    LC_GrblCommand(const std::string& line, int unused, bool keepCase);

    std::string toString() const { return m_line; }
    bool isEmpty() const { return m_line.empty(); }

    // Appends text to out as a line is kept: without white space at either end and, unless keepCase is
    // set or the line is a comment, with its letters upper-cased.
    static void appendLine(std::string& out, std::string_view text, bool keepCase);

private:
    std::string m_line;
};

#endif
