// The four cells of the chat's picture grids: cell k (1 to 4) at row (k - 1) / 2, column (k - 1) % 2.
#pragma once

namespace ChatCells {
constexpr int kCount = 4;
// Between the cells of a grid.
constexpr int kSpacing = 10;

constexpr int row(int index) { return index / 2; }
constexpr int column(int index) { return index % 2; }
// How many cells a count of pictures shows: 1 to 3 as asked, any other count all four.
constexpr int shown(int count) { return count >= 1 && count <= 3 ? count : kCount; }
} // namespace ChatCells
