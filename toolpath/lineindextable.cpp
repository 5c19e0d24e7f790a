// For every parsed G-code point, by its line number, the indexes of the view pieces drawn for it.
#include "lineindextable.h"

void LineIndexTable::countOwner(int owner, qsizetype entries)
{
    if (owner >= 0 && owner < entries) {
        ++firsts[static_cast<std::size_t>(owner) + 1];
    }
}

void LineIndexTable::countsToStarts()
{
    for (std::size_t k = 1; k < firsts.size(); ++k) {
        firsts[k] += firsts[k - 1];
    }
    pieces.resize(static_cast<std::size_t>(firsts.back()));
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
