// One milling tool of the tool library: what identifies it and what it cuts with.
#pragma once

#include <QString>

#include "lc_millcut.h"

struct CncTool {
    // Places after the point a length in inches is shown to, in fields and captions alike, and a feed in inches
    // per minute.
    static constexpr int InchDecimals = 4;
    static constexpr int InchFeedDecimals = 2;

    int number = 0;
    QString name;
    double diameter = 0.0;     // mm
    double lineSpace = 0.0;    // mm between neighbouring passes
    double cutDepth = 0.0;     // mm of depth per pass (the step-down)
    int rpm = 0;               // spindle turns per minute
    double feedRate = 0.0;     // mm/min
    double incisionRate = 0.0; // mm/min going down into the material
    QString comment;

    // "#102 End Mill (3.175 mm)": how the library and the toolpath forms list it, its diameter in the unit shown
    // (mmPerUnit millimetres to one unit of that name), never broken from its unit where the caption wraps.
    QString caption(double mmPerUnit = 1.0, const QString& unit = QStringLiteral("mm")) const
    {
        // Inches to the four places the length fields show them to.
        const QString shown =
            mmPerUnit == 1.0 ? QString::number(diameter) : QString::number(diameter / mmPerUnit, 'f', InchDecimals);
        return QStringLiteral("#%1 %2 (%3\u00A0%4)").arg(QString::number(number), name, shown, unit);
    }

    // What a toolpath made with it keeps and a job cuts with.
    LC_MillCut cut() const
    {
        LC_MillCut c;
        c.number = number;
        c.name = name.toStdString();
        c.diameter = diameter;
        c.feedRate = feedRate;
        c.plungeRate = incisionRate;
        return c;
    }

    bool operator==(const CncTool& other) const
    {
        return number == other.number && name == other.name && diameter == other.diameter
            && lineSpace == other.lineSpace && cutDepth == other.cutDepth && rpm == other.rpm
            && feedRate == other.feedRate && incisionRate == other.incisionRate && comment == other.comment;
    }
};
