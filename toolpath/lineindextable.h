// For every parsed G-code point, by its line number, the indexes of the view pieces drawn for it.
#pragma once

#include <QList>

#include <vector>

// Built in one go from the owner of every piece: a million-line program needs a few bytes per line here, where a
// list per point would need a heap block each.
class LineIndexTable {
public:
    LineIndexTable() = default;
    // Entry k lists, in the order they were made, the pieces whose owner is k; owners outside 0 .. entries - 1
    // belong to no entry.
    LineIndexTable(const std::vector<int>& pieceOwners, qsizetype entries);

    qsizetype size() const { return static_cast<qsizetype>(firsts.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    // The pieces of one point; empty outside the table.
    QList<int> at(qsizetype entry) const;
    QList<int> operator[](qsizetype entry) const { return at(entry); }
    QList<QList<int>> toList() const;

private:
    // Where each entry's pieces start in pieces; one more than there are entries.
    std::vector<int> firsts{0};
    std::vector<int> pieces;
};
