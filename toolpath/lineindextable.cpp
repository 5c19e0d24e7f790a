// For every parsed G-code point, by its line number, the indexes of the view pieces drawn for it.
#include "lineindextable.h"

LineIndexTable::LineIndexTable(const std::vector<int>& pieceOwners, qsizetype entries)
    : firsts(static_cast<std::size_t>(entries) + 1, 0)
{
    auto owned = [entries](int owner) { return owner >= 0 && owner < entries; };
    // Count per entry, then place every piece after the ones before it (a stable counting sort).
    for (const int owner : pieceOwners) {
        if (owned(owner)) {
            ++firsts[static_cast<std::size_t>(owner) + 1];
        }
    }
    for (std::size_t k = 1; k < firsts.size(); ++k) {
        firsts[k] += firsts[k - 1];
    }
    pieces.resize(static_cast<std::size_t>(firsts.back()));
    std::vector<int> next(firsts.begin(), firsts.end() - 1);
    for (std::size_t piece = 0; piece < pieceOwners.size(); ++piece) {
        const int owner = pieceOwners[piece];
        if (owned(owner)) {
            pieces[static_cast<std::size_t>(next[static_cast<std::size_t>(owner)]++)] = static_cast<int>(piece);
        }
    }
}

QList<int> LineIndexTable::at(qsizetype entry) const
{
    if (entry < 0 || entry >= size()) {
        return {};
    }
    const auto from = pieces.begin() + firsts[static_cast<std::size_t>(entry)];
    const auto to = pieces.begin() + firsts[static_cast<std::size_t>(entry) + 1];
    return QList<int>(from, to);
}

QList<QList<int>> LineIndexTable::toList() const
{
    QList<QList<int>> list;
    list.reserve(size());
    for (qsizetype k = 0; k < size(); ++k) {
        list.append(at(k));
    }
    return list;
}
