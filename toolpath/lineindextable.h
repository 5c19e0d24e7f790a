// For every parsed G-code point, by its line number, the indexes of the view pieces drawn for it.
#pragma once

#include <QList>

#include <cstddef>
#include <vector>

// Built in one go from the owner of every piece: a million-line program needs a few bytes per line here, where a
// list per point would need a heap block each.
class LineIndexTable {
public:
    LineIndexTable() = default;
    // Entry k lists, in the order they were made, the pieces whose owner is k, the owner of piece i being ownerOf(i)
    // for pieces 0 .. pieceCount - 1; owners outside 0 .. entries - 1 belong to no entry.
    template <typename OwnerOf> LineIndexTable(std::size_t pieceCount, OwnerOf ownerOf, qsizetype entries);

    qsizetype size() const { return static_cast<qsizetype>(firsts.size()) - 1; }
    bool isEmpty() const { return size() == 0; }
    // The pieces of one point; empty outside the table.
    QList<int> at(qsizetype entry) const;
    QList<int> operator[](qsizetype entry) const { return at(entry); }
    QList<QList<int>> toList() const;

private:
    void countOwner(int owner, qsizetype entries);
    void countsToStarts();

    // Where each entry's pieces start in pieces; one more than there are entries.
    std::vector<int> firsts{0};
    std::vector<int> pieces;
};

template <typename OwnerOf>
LineIndexTable::LineIndexTable(std::size_t pieceCount, OwnerOf ownerOf, qsizetype entries)
    : firsts(static_cast<std::size_t>(entries) + 1, 0)
{
    // Count per entry, then place every piece after the ones before it (a stable counting sort).
    for (std::size_t piece = 0; piece < pieceCount; ++piece) {
        countOwner(ownerOf(piece), entries);
    }
    countsToStarts();
    // The starts move on as the pieces are placed, and are moved back after.
    for (std::size_t piece = 0; piece < pieceCount; ++piece) {
        const int owner = ownerOf(piece);
        if (owner >= 0 && owner < entries) {
            pieces[static_cast<std::size_t>(firsts[static_cast<std::size_t>(owner)]++)] = static_cast<int>(piece);
        }
    }
    for (std::size_t k = firsts.size() - 1; k > 0; --k) {
        firsts[k] = firsts[k - 1];
    }
    firsts[0] = 0;
}
