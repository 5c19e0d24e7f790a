// Paths built from an SVG path string, painted through the entity, compared with rsvg-convert's rendering.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include "bounded_run.h"
#include "curves_fakes.h"
#include "rs_bezier.h"
#include "rs_polybezier.h"
#include "svg_raster.h"

namespace {
// Draws one path with both the entity code and rsvg-convert and compares where the ink falls. A
// feeder turns the path string into calls on a path entity, whose contours end up in a drawing,
// while the same string goes into an SVG file for the external program. Both pictures share size,
// stroke width and a flipped y axis, so their ink masks can be laid over each other. Our side is
// drawn twice, by whole contour and by single piece. Without the program the test is skipped.
constexpr int ImageWidth = 320;
constexpr int ImageHeight = 260;
// Used by our painter and written into the SVG; different widths would upset the comparison of
// pixel counts.
constexpr double StrokeWidth = 2.0;

// Every command letter, absolute and relative, with a second contour after a close.
const char* const AllCommands =
    "M 20 20 L 60 20 H 100 V 60 C 120 60 140 100 120 120 S 80 140 60 120 Q 40 100 20 130 T 30 180 "
    "A 60 40 30 0 1 110 200 l 20 -10 h 20 v -20 c 10 0 20 10 20 20 s 10 20 20 20 q 10 -25 20 0 t 20 0 "
    "a 25 25 0 1 0 -10 -40 Z m 150 100 v 40 a 10 10 0 0 0 20 0 A 30 15 -20 0 1 290 110 t 0 -40 "
    "Q 260 20 230 30 z";

// Feeds an SVG path string to a path's commands (numbers and letters only, the form our files use).
class PathFeeder {
public:
    // Takes a copy of the string, so the feeder does not depend on the caller's text staying
    // alive.
    explicit PathFeeder(const std::string& d) : text(d) {}

    // Reads a command letter when there is one, otherwise repeats the last command with the next
    // numbers, as SVG allows. It returns void because FAIL() below needs that.
    void feed(RS_Polybezier& path)
    {
        // Zero matches no case, so a string that starts with a number ends in the default branch.
        char command = 0;
        // The comma operator skips separators before the end test, so trailing blanks end the loop
        // instead of reaching the switch.
        while (skipSpace(), pos < text.size()) {
            // The cast matters because isalpha is undefined for negative char values.
            if (std::isalpha(static_cast<unsigned char>(text[pos]))) {
                command = text[pos++];
            }
            switch (command) {
            case 'M':
                path.moveTo(point());
                // Further pairs after a move are lines: "M 0 0 5 5" moves to (0, 0) and then draws
                // to (5, 5). The relative form below does the same with 'l'.
                command = 'L';
                break;
            case 'm':
                path.moveToR(point());
                command = 'l';
                break;
            case 'L':
                path.lineTo(point());
                break;
            case 'l':
                path.lineToR(point());
                break;
            case 'H':
                path.horizontalLineTo(number());
                break;
            case 'h':
                path.horizontalLineToR(number());
                break;
            case 'V':
                path.verticalLineTo(number());
                break;
            case 'v':
                path.verticalLineToR(number());
                break;
            case 'C': {
                // The points are read into named variables because the order in which call
                // arguments are evaluated is unspecified; declarators in one statement run left to
                // right. Only the last point may be read inside the call.
                const RS_Vector a = point(), b = point();
                path.cubicTo(a, b, point());
                break;
            }
            case 'c': {
                const RS_Vector a = point(), b = point();
                path.cubicToR(a, b, point());
                break;
            }
            case 'S': {
                const RS_Vector a = point();
                path.smoothCubicTo(a, point());
                break;
            }
            case 's': {
                const RS_Vector a = point();
                path.smoothCubicToR(a, point());
                break;
            }
            case 'Q': {
                const RS_Vector a = point();
                path.quadTo(a, point());
                break;
            }
            case 'q': {
                const RS_Vector a = point();
                path.quadToR(a, point());
                break;
            }
            case 'T':
                path.smoothQuadTo(point());
                break;
            case 't':
                // In the test string this follows q once, where the control point is reflected,
                // and an arc once, where there is none to reflect and the piece comes out
                // straight.
                path.smoothQuadToR(point());
                break;
            case 'A':
            case 'a': {
                // Seven numbers in the order radii, axis rotation, two flags, end point. The flags
                // are read as ordinary numbers, so they need a separator after them; the compact
                // SVG form "01110" would be read as one number.
                const double rx = number(), ry = number(), angle = number();
                const int large = static_cast<int>(number()), sweep = static_cast<int>(number());
                if (command == 'A') {
                    path.arcTo(rx, ry, angle, large, sweep, point());
                } else {
                    path.arcToR(rx, ry, angle, large, sweep, point());
                }
                break;
            }
            case 'Z':
                path.closePath();
                break;
            case 'z':
                // Closes like 'Z'; the separate call lets the path remember which letter was used.
                path.closePathR();
                break;
            default:
                // FAIL() leaves only this function, so the test body goes on with whatever
                // contours were built so far.
                FAIL() << "unexpected command " << command;
                return;
            }
        }
    }

private:
    void skipSpace()
    {
        // Commas count as blanks, so "10,20" and "10 20" read the same. The length test comes
        // first to keep the index within the text.
        while (pos < text.size() && (std::isspace(static_cast<unsigned char>(text[pos])) || text[pos] == ',')) {
            ++pos;
        }
    }
    double number()
    {
        skipSpace();
        char* end = nullptr;
        const double v = std::strtod(text.c_str() + pos, &end);
        // strtod reports where it stopped as a pointer; subtracting the start of the text turns it
        // back into an index.
        pos = static_cast<std::size_t>(end - text.c_str());
        return v;
    }
    RS_Vector point()
    {
        // x is stored first, since two number() calls as arguments could run in either order and
        // swap the coordinates.
        const double x = number();
        return RS_Vector(x, number());
    }

    std::string text;
    std::size_t pos = 0;
};

QString outputDir()
{
    // mkpath also creates missing parent directories and succeeds when the directory already
    // exists.
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    return QString(TK_TEST_OUTPUT_DIR);
}

QImage blankImage()
{
    QImage img(ImageWidth, ImageHeight, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be filled before painting; white matches
    // the background rectangle in the SVG.
    img.fill(Qt::white);
    return img;
}

// Our rendering: the drawing's y axis points up, so the view flips it as the canvas does.
QImage renderOurs(RS_EntityContainer& drawing, bool flattened)
{
    QImage img = blankImage();
    QPainter qp(&img);
    qp.setRenderHint(QPainter::Antialiasing, true);
    CurvesTestPainter painter(&qp);
    painter.strokeWidth = StrokeWidth;
    CurvesTestView view(ImageWidth, ImageHeight);
    for (RS_Entity* e : drawing) {
        // Either the contour paints itself in one go, or its children are painted one by one. The
        // cast below relies on the drawing holding nothing but path contours.
        if (!flattened) {
            view.drawEntity(&painter, e);
            continue;
        }
        for (RS_Entity* piece : *static_cast<RS_EntityContainer*>(e)) {
            if (piece->rtti() == RS2::EntityBezier) {
                view.drawEntity(&painter, piece);
            } else {
                view.drawEntity(&painter, piece); // the closing line
            }
        }
    }
    // Ends painting before img is returned; otherwise qp would still be active on it when the
    // return value is made.
    qp.end();
    return img;
}

// Writes the path into an SVG, has rsvg-convert turn it into a PNG and loads that. A null image
// means failure. With height 260 the group's transform takes y to 260 - y, so the path's start
// (20, 20) lands at row 240.
QImage renderWithRsvg(const QString& rsvg, const std::string& d)
{
    // The group flips y so that the path's numbers mean the same points as in the drawing.
    const QString svg = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">"
                                "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>"
                                "<g transform=\"translate(0,%2) scale(1,-1)\">"
                                "<path d=\"%3\" fill=\"none\" stroke=\"black\" stroke-width=\"%4\" "
                                "stroke-linejoin=\"round\" stroke-linecap=\"round\"/></g></svg>")
                            .arg(ImageWidth)
                            .arg(ImageHeight)
                            .arg(QString::fromStdString(d))
                            .arg(StrokeWidth);
    const QString svgFile = outputDir() + "/path_all_commands.svg";
    const QString pngFile = outputDir() + "/path_rsvg.png";
    QFile f(svgFile);
    if (!f.open(QIODevice::WriteOnly)) {
        return QImage();
    }
    f.write(svg.toUtf8());
    // Closing flushes the text to disk before the other process opens the file.
    f.close();
    const BoundedRun drawn = runBounded(rsvg, {"-o", pngFile, svgFile}, 30000);
    if (!drawn.succeeded()) {
        // ADD_FAILURE records the error without returning, which a function with a return value
        // needs; the null image then stops the test.
        ADD_FAILURE() << "rsvg-convert drawing " << svgFile.toStdString() << " " << drawn.report();
        return QImage();
    }
    // Brings the loaded picture to the pixel format our own images use. A PNG that could not be
    // read stays null.
    return QImage(pngFile).convertToFormat(QImage::Format_ARGB32);
}
} // namespace

TEST(PolybezierRender, AllCommandKindsMatchAnIndependentSvgRenderer)
{
    const QString rsvg = QStandardPaths::findExecutable("rsvg-convert");
    if (rsvg.isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed; the SVG comparison is skipped";
    }

    RS_EntityContainer drawing;
    auto* path = new RS_Polybezier(&drawing);
    // The path's parent is the drawing, so the move after the first close hands the finished
    // contour over there. The path itself is added afterwards as the second contour.
    PathFeeder(AllCommands).feed(*path);
    drawing.addEntity(path);
    drawing.update();
    ASSERT_EQ(drawing.count(), 2u); // two contours

    const QImage reference = renderWithRsvg(rsvg, AllCommands);
    ASSERT_FALSE(reference.isNull()) << "rsvg-convert failed";
    // The masks are compared using our width and height, so a reference of another size would be
    // read wrongly.
    ASSERT_EQ(reference.size(), QSize(ImageWidth, ImageHeight));

    const QImage exact = renderOurs(drawing, false);
    const QImage flat = renderOurs(drawing, true);
    // Saved before the comparisons, so the pictures are there to look at when one fails.
    exact.save(outputDir() + "/path_ours.png");
    flat.save(outputDir() + "/path_ours_flattened.png");

    const auto ref = svgraster::inkMask(reference);
    const int refPixels = svgraster::countSet(ref);
    // Guards against a nearly blank reference, which would make the comparisons below meaningless.
    ASSERT_GT(refPixels, 1000);
    for (const QImage* mine : {&exact, &flat}) {
        const auto m = svgraster::inkMask(*mine);
        const char* which = mine == &exact ? "exact" : "flattened";
        // Anti-aliasing differs between the renderers, so the stroke may be a little heavier or lighter.
        EXPECT_NEAR(svgraster::countSet(m), refPixels, refPixels * 0.25) << which;
        // Checked in both directions: first our ink against the reference, then the reference
        // against ours, so neither an extra nor a missing stroke goes unnoticed.
        EXPECT_EQ(svgraster::strayPixels(m, ref, ImageWidth, ImageHeight), 0) << which;
        EXPECT_EQ(svgraster::strayPixels(ref, m, ImageWidth, ImageHeight), 0) << which;
    }

    // A picture of where the two differ: ours red, the reference blue, both black.
    svgraster::overlay(svgraster::inkMask(exact), ref, ImageWidth, ImageHeight).save(outputDir() + "/path_overlay.png");
}
