// Outlines as lists of points, read from a painter path or from the potrace command-line tool's SVG, and
// compared point by point, for the tests that check our traces against that tool.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QPainterPath>
#include <QPointF>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

// One subpath: its start, then per segment the points given ('L' one, 'C' three).
struct Subpath {
    QPointF start;
    // One letter per segment, while points runs on without breaks, so a reader has to walk the two
    // together: kinds L, C go with four points, the first for the line and the next three for the
    // curve.
    std::vector<char> kinds;
    std::vector<QPointF> points;
};

// Flattens Qt's element list into one entry per move. A non-empty painter path begins with a move
// element, so out.back() exists by the time a line or curve arrives; an empty path gives an empty
// list.
inline std::vector<Subpath> subpathsOf(const QPainterPath& path)
{
    std::vector<Subpath> out;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            out.push_back({QPointF(e.x, e.y), {}, {}});
        } else if (e.isLineTo()) {
            out.back().kinds.push_back('L');
            out.back().points.emplace_back(e.x, e.y);
        } else if (e.isCurveTo()) {
            out.back().kinds.push_back('C');
            // Qt stores a cubic as one curve element followed by two data elements: both control
            // points, then the end point.
            for (int k = 0; k < 3; ++k) {
                const QPainterPath::Element d = path.elementAt(i + k);
                out.back().points.emplace_back(d.x, d.y);
            }
            // Steps over the two data elements just read; the loop's own increment passes the
            // first.
            i += 2;
        }
    }
    return out;
}

// The outlines of the command-line tool's SVG: relative moves, lines and curves in 1/unit pixel.
inline std::vector<Subpath> subpathsOfSvg(const QString& svg, double unit)
{
    std::vector<Subpath> out;
    // The leading space keeps an attribute such as id from matching as d.
    const QRegularExpression pathData(" d=\"([^\"]*)\"");
    // A minus sign starts a new number even without a separator, so "10-5" reads as 10 and -5.
    const QRegularExpression token("[MmLlCcZz]|-?\\d+(?:\\.\\d+)?");
    QRegularExpressionMatchIterator paths = pathData.globalMatch(svg);
    while (paths.hasNext()) {
        const QString d = paths.next().captured(1);
        QChar command;
        std::vector<double> numbers;
        // Kept in the file's own units and divided only on output: with unit 10, a first "m 10 20"
        // stores the start (1, 2) and leaves current at (10, 20).
        QPointF current;
        // Every complete group of numbers is one segment of the command in force.
        auto flush = [&] {
            const QChar c = command.toLower();
            const std::size_t need = c == 'c' ? 6 : 2;
            while (numbers.size() >= need) {
                if (c == 'm') {
                    const QPointF p =
                        command == 'M' ? QPointF(numbers[0], numbers[1]) : current + QPointF(numbers[0], numbers[1]);
                    out.push_back({p / unit, {}, {}});
                    current = p;
                    command = command == 'M' ? QChar('L') : QChar('l'); // further pairs are lines
                } else if (c == 'l') {
                    current += QPointF(numbers[0], numbers[1]);
                    out.back().kinds.push_back('L');
                    out.back().points.push_back(current / unit);
                } else if (c == 'c') {
                    // All three pairs count from the curve's start, so current moves only
                    // afterwards: from (10, 20), "c 1 0 2 1 3 3" gives (11, 20), (12, 21) and (13,
                    // 23) before scaling.
                    for (int k = 0; k < 3; ++k) {
                        out.back().points.push_back((current + QPointF(numbers[2 * k], numbers[2 * k + 1])) / unit);
                    }
                    out.back().kinds.push_back('C');
                    current += QPointF(numbers[4], numbers[5]);
                }
                numbers.erase(numbers.begin(), numbers.begin() + static_cast<long>(need));
            }
        };
        QRegularExpressionMatchIterator tokens = token.globalMatch(d);
        while (tokens.hasNext()) {
            const QString t = tokens.next().captured(0);
            if (t.at(0).isLetter()) {
                flush();
                command = t.at(0);
                if (command.toLower() == 'z') {
                    numbers.clear();
                }
            } else {
                numbers.push_back(t.toDouble());
                // Running after every number means at most one group is ever pending, so the
                // switch from move to line takes effect before the next pair is complete.
                flush();
            }
        }
    }
    return out;
}

// Takes both lists by value because it sorts them: outlines are paired by start point, top to
// bottom and then left to right, whatever order each source lists them in.
inline void expectSameOutlines(std::vector<Subpath> ours, std::vector<Subpath> theirs, double tolerance)
{
    auto byStart = [](const Subpath& a, const Subpath& b) {
        return std::make_pair(a.start.y(), a.start.x()) < std::make_pair(b.start.y(), b.start.x());
    };
    std::sort(ours.begin(), ours.end(), byStart);
    std::sort(theirs.begin(), theirs.end(), byStart);
    // A failed ASSERT leaves this function, which keeps the indexing below within both lists; the
    // caller carries on.
    ASSERT_EQ(ours.size(), theirs.size());
    for (std::size_t k = 0; k < ours.size(); ++k) {
        SCOPED_TRACE("outline " + std::to_string(k));
        EXPECT_NEAR(ours[k].start.x(), theirs[k].start.x(), tolerance);
        EXPECT_NEAR(ours[k].start.y(), theirs[k].start.y(), tolerance);
        ASSERT_EQ(ours[k].kinds, theirs[k].kinds);
        ASSERT_EQ(ours[k].points.size(), theirs[k].points.size());
        for (std::size_t i = 0; i < ours[k].points.size(); ++i) {
            EXPECT_NEAR(ours[k].points[i].x(), theirs[k].points[i].x(), tolerance) << i;
            EXPECT_NEAR(ours[k].points[i].y(), theirs[k].points[i].y(), tolerance) << i;
        }
    }
}
