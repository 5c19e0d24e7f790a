// Fuzz target: any bytes as a G-code file, loaded line by line into a parser as the job pages do, made into view
// segments and read back through the index; each line's words read as the machine reads them, and timed.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include <QByteArray>
#include <QList>
#include <QString>

#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "lc_gcodetimer.h"
#include "machineline.h"

namespace {

// Touches what a preview reads of the pieces.
void readBack(GCodeViewParse& view)
{
    const QList<LineSegment*>& lines = view.getLines();
    int asked = -2;
    for (qsizetype k = 0; k < lines.size(); k += 97) {
        lines[k]->contains(lines[k]->getEnd());
        if (lines[k]->getLineNumber() != asked) {
            asked = lines[k]->getLineNumber();
            view.getLinesIndexes().at(asked);
        }
    }
    view.getResolution();
    view.getMinLength();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const float nan = std::numeric_limits<float>::quiet_NaN();

    GCodeParser parser;
    parser.setTraverseSpeed(2000);
    parser.reset(QVector3D(nan, nan, 0));
    LC_GCodeTimer timer(LC_MotionLimits(), 2000.0);
    QList<QString> lines;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) {
            continue;
        }
        lines.append(line);
        parser.addCommand(line);
        parser.getCommandNumber();
        MachineLine::isJog(line);
        MachineLine::settingOf(line);
        timer.line(std::string_view(raw.constData(), static_cast<std::size_t>(raw.size())));
    }
    timer.seconds();
    GCodeViewParse view;
    view.getLinesFromParser(&parser, 0.0, true);
    readBack(view);
    // The same parser again (duplicated pieces), then degree chords from a fresh parser.
    view.getLinesFromParser(&parser, 0.0, true);
    readBack(view);
    GCodeViewParse degrees;
    degrees.toObjRedux(lines, 7.5, true);
    readBack(degrees);
    return 0;
}
