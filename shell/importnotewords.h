// What a file's reader says it left out, or why it could not read the file, in the interface's language.
#pragma once

#include <QString>

// The readers below the window write their notes in English, a line each, in the fixed wording of a few forms
// (an element and what became of it, the kinds of entities not taken, the layers hidden in the file, ...). Each
// form is a text of the catalogue with its places (%1, ...) for what the file gave: names, numbers and quoted
// values stay as written, the reader's own words in a place are turned through their own forms. A line of no
// known form stays as the reader wrote it.
class ImportNoteWords {
public:
    ImportNoteWords() = delete;

    // The notes, line by line, in the interface's language.
    static QString translated(const QString& notes);
    // One line; *known, when given, says whether a form took the whole line.
    static QString translatedLine(const QString& line, bool* known = nullptr);
    // Why a reader could not read a file, in the same way: the path and the system's own words stay as given.
    static QString failure(const QString& reason, bool* known = nullptr);
};
