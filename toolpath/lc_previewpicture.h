// A picture of a job preview as its runs burn it: the grey each pixel burns, where the picture lies, and which
// points of the preview's line strip are its runs, line by line in the order the job burns them.
#pragma once

#include <QImage>
#include <vector>

struct LC_PreviewPicture {
    // The lines a picture is burnt in, first to last: rows from the bottom, columns from the left, or the
    // diagonals of pixels whose column and row add up to the line's number.
    enum Lines { Rows, Columns, Diagonals };

    // One 8-bit grey per pixel, white where nothing burns; row 0 is the picture's bottom row.
    QImage grey;
    // The lower-left corner in drawing millimetres, and the picture's pixels per millimetre.
    double left = 0.0;
    double bottom = 0.0;
    double pixelsPerMm = 1.0;
    Lines lines = Rows;
    // The strip's points of the picture's runs: from firstPoint up to, not including, endPoint.
    int firstPoint = 0;
    int endPoint = 0;
    // For each line in the order burnt, the strip point after its last run.
    std::vector<int> lineEnds;

    // The lines whose runs all lie among the strip's first points.
    int linesWithin(int points) const;
    // Every point index moved on by offset, for a strip appended after offset points.
    void shift(int offset);
};
