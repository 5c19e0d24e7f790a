// The link library's dynamic symbol table as binutils reads it: what the library exports, names demangled.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "bounded_run.h"

struct LibrarySymbol {
    std::string kind; // nm's letter: "T" for a function in the library's code
    std::string name; // demangled, with its parameters: "VT_Open(int, int, char*)"
};

// How long reading the library's symbol table may take.
constexpr int kSymbolTableBoundMs = 30000;

// The library's defined dynamic symbols; none, with a failure that shows what nm printed, when nm cannot read them.
inline std::vector<LibrarySymbol> librarySymbols()
{
    const BoundedRun table = runBounded(QStringLiteral("nm"),
                                        {QStringLiteral("--dynamic"), QStringLiteral("--defined-only"),
                                         QStringLiteral("--demangle"), QStringLiteral(TK_VELTRALINK_LIBRARY)},
                                        kSymbolTableBoundMs);
    if (!table.succeeded()) {
        ADD_FAILURE() << "nm reading the link library's symbols " << table.report();
        return {};
    }
    std::vector<LibrarySymbol> symbols;
    for (const QString& line : table.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Address, kind, name; the name may hold spaces.
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 3) {
            symbols.push_back({words.at(1).toStdString(), words.mid(2).join(QLatin1Char(' ')).toStdString()});
        }
    }
    return symbols;
}
