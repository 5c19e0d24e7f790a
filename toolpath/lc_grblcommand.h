// One G-code line as text, with an on-demand view of the line as letter-and-number words.
#ifndef LC_GRBLCOMMAND_H
#define LC_GRBLCOMMAND_H

#include <map>
#include <string>
#include <string_view>
#include <vector>

class LC_GrblCommand {
public:
    // One word of a line: a letter and its value.
    class Element {
    public:
        Element();
        Element(char letter, float number);
        // Letter = first character; number = the longest leading numeric part of the rest (0 when none).
        // An empty text gives the empty element.
        explicit Element(const std::string& text);

        char getCommand() const { return m_letter; }
        float getNumber() const { return m_number; }
        // Letter followed by the number in the default stream format (6 significant digits).
        std::string toString() const;
        bool equals(const Element* other) const;

    private:
        char m_letter;
        float m_number;
    };

    LC_GrblCommand();
    // The int is not used; keepCase leaves the letters as given (comments always keep theirs).
    LC_GrblCommand(const std::string& line, int unused, bool keepCase);
    explicit LC_GrblCommand(const std::vector<Element>& elements);
    LC_GrblCommand(const Element& first, const LC_GrblCommand& rest);

    std::string toString() const { return m_line; }
    bool isEmpty() const { return m_line.empty(); }
    bool isGrblCommand() const;

    void buildHelper();
    bool justBuild() const { return !m_elements.empty(); }
    void deleteHelper() { m_elements.clear(); }
    void add(const Element& element);
    Element getElement(char letter) const;

    Element g() const { return getElement('G'); }
    Element t() const { return getElement('T'); }
    Element s() const { return getElement('S'); }
    Element p() const { return getElement('P'); }
    Element x() const { return getElement('X'); }
    Element y() const { return getElement('Y'); }
    Element z() const { return getElement('Z'); }
    Element i() const { return getElement('I'); }
    Element j() const { return getElement('J'); }
    Element f() const { return getElement('F'); }
    Element r() const { return getElement('R'); }
    Element m() const { return getElement('M'); }

    bool isSetWCO() const;
    bool isPause() const;
    bool isAbsoluteCoord() const;
    bool isRelativeCoord() const;
    bool isLinearMovement() const;
    bool isArcMovement() const;
    bool isMovement() const;
    bool isCW(bool defaultValue) const;
    bool isM3() const;
    bool isM4() const;
    bool isM5() const;
    bool isLaserON() const;
    bool isLaserOFF() const;

    // Appends text to out as a line is kept: without white space at either end and, unless keepCase is
    // set or the line is a comment, with its letters upper-cased.
    static void appendLine(std::string& out, std::string_view text, bool keepCase);

    static std::string& trim(std::string& text);
    static std::string& ltrim(std::string& text);
    static std::string& rtrim(std::string& text);

private:
    bool hasWord(char letter) const;
    bool hasWord(char letter, float number) const;

    std::string m_line;
    std::map<char, Element> m_elements;
};

#endif
