// Multi-line text: alignment codes, line placement, and transformations of the record and its lines.
#include "rs_mtext.h"

#include <cmath>

#include <QString>

#include "rs_graphicview.h"
#include "rs_math.h"

namespace {
// Lines arrive built at this height; the pitch between lines is this times 5/3 times the spacing factor.
constexpr double MTextNominalHeight = 9.0;
// At spacing factor 1 the pitch is 9 * 5 / 3 = 15, the same 15 that updateAddLine uses for the
// height of the whole block.
constexpr double MTextPitchRatio = 5.0 / 3.0;
// "\A" + digit + ";" at the start of the text sets the vertical alignment.
constexpr std::size_t MTextAlignmentCodeLength = 4;
} // namespace

RS_MTextData::RS_MTextData(const RS_Vector& insertion, double textHeight, double textWidth, VAlign v, HAlign h,
                           MTextDrawingDirection direction, MTextLineSpacingStyle spacingStyle, double spacingFactor,
                           const std::string& content, const std::string& styleName, double rotation,
                           RS2::UpdateMode mode)
    : insertionPoint(insertion),
      height(textHeight),
      width(textWidth),
      valign(v),
      halign(h),
      drawingDirection(direction),
      lineSpacingStyle(spacingStyle),
      lineSpacingFactor(spacingFactor),
      text(content),
      style(styleName),
      angle(rotation),
      updateMode(mode)
{}

RS_MText::RS_MText(RS_EntityContainer* parentContainer, const RS_MTextData& d)
    : RS_EntityContainer(parentContainer, true), data(d)
{
    // The record is already copied, but its text may still carry an alignment code. This call
    // strips it, and the code then overrides the valign passed in the record.
    setText(d.text);
}

RS_Entity* RS_MText::clone() const
{
    auto* copy = new RS_MText(*this);
    copy->initId();
    return copy;
}

void RS_MText::setText(const std::string& text)
{
    data.text = text;
    // The length is checked first so that the four characters can be read. "\A1;Hello" leaves
    // "Hello" with 2 - 1 = 1, the middle alignment; a digit above 2 leaves the text untouched.
    if (text.size() >= MTextAlignmentCodeLength && text[0] == '\\' && text[1] == 'A' && text[3] == ';' && text[2] >= '0'
        && text[2] <= '2') {
        // \A0; bottom, \A1; middle, \A2; top.
        data.valign = static_cast<RS_MTextData::VAlign>(2 - (text[2] - '0'));
        data.text = text.substr(MTextAlignmentCodeLength);
    }
    if (data.updateMode == RS2::Update) {
        update();
    }
}

int RS_MText::getNumberOfLines() const
{
    // Empty text counts as one line, and a trailing line feed adds an empty last line: "a\n" gives
    // 2.
    return 1 + static_cast<int>(QString::fromStdString(data.text).count(QChar('\n')));
}

void RS_MText::setAlignment(int n)
{
    // The remainder picks the column and the rounded-up third picks the row: 5 gives remainder 2
    // and row 2, centre and middle. Dividing by 3.0 matters, since a whole-number division would
    // round down first.
    switch (n % 3) {
    case 0:
        data.halign = RS_MTextData::HAlignRight;
        break;
    case 2:
        data.halign = RS_MTextData::HAlignCenter;
        break;
    default:
        data.halign = RS_MTextData::HAlignLeft;
        break;
    }
    const int row = static_cast<int>(std::ceil(n / 3.0));
    data.valign =
        row == 3 ? RS_MTextData::VAlignBottom : (row == 2 ? RS_MTextData::VAlignMiddle : RS_MTextData::VAlignTop);
}

int RS_MText::getAlignment() const
{
    // The enums are plain 32-bit values, so a record can hold one above the named range; such a
    // record reports top left. Otherwise this reverses setAlignment: middle and centre give 1 * 3
    // + 1 + 1 = 5.
    if (data.valign > RS_MTextData::VAlignBottom || data.halign > RS_MTextData::HAlignRight) {
        return 1;
    }
    return static_cast<int>(data.valign) * 3 + static_cast<int>(data.halign) + 1;
}

// Works around the origin at the nominal height first: stack, align, scale, then turn and move to
// the insertion point. The shifts use unscaled sizes, so they must come before the scaling.
double RS_MText::updateAddLine(RS_EntityContainer* line, int lineNumber)
{
    const double factor = data.lineSpacingFactor;
    line->move(RS_Vector(0.0, -lineNumber * MTextNominalHeight * factor * MTextPitchRatio));
    // The width read next depends on the line's borders, so they are worked out explicitly when
    // this text does not keep borders up to date by itself.
    if (!isAutoUpdateBorders()) {
        line->forcedCalculateBorders();
    }
    const double w = line->getSize().x;
    if (data.halign == RS_MTextData::HAlignRight) {
        line->move(RS_Vector(-w, 0.0));
    } else if (data.halign == RS_MTextData::HAlignCenter) {
        line->move(RS_Vector(-w / 2.0, 0.0));
    }
    const int n = getNumberOfLines();
    // The unscaled height of all lines together: three lines at factor 1 give 15 * 2 + 9 = 39.
    // Bottom alignment lifts each line by 39, middle by 19.5, and top needs no shift.
    const double block = 15.0 * factor * (n - 1) + MTextNominalHeight;
    if (data.valign == RS_MTextData::VAlignBottom) {
        line->move(RS_Vector(0.0, block));
    } else if (data.valign == RS_MTextData::VAlignMiddle) {
        line->move(RS_Vector(0.0, block / 2.0));
    }
    const double s = data.height / MTextNominalHeight;
    line->scale(RS_Vector(0.0, 0.0), RS_Vector(s, s));
    line->calculateBorders();
    if (line->getSize().x > usedTextWidth) {
        usedTextWidth = line->getSize().x;
    }
    // Adds one full pitch per line at the final height: height 3 and factor 1 add 5.
    usedTextHeight += data.height * factor * MTextPitchRatio;
    // Read before the turn, because afterwards the box would no longer show the line's own lowest
    // edge.
    const double lowest = line->getMin().y;
    // Turning about the origin works because the insertion point is still there; the move has to
    // follow.
    line->rotate(RS_Vector(0.0, 0.0), data.angle);
    line->move(data.insertionPoint);
    line->calculateBorders();
    addEntity(line);
    return lowest;
}

RS_Vector RS_MText::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    if (dist != nullptr) {
        *dist = data.insertionPoint.distanceTo(coord);
    }
    return data.insertionPoint;
}

void RS_MText::move(const RS_Vector& offset)
{
    RS_EntityContainer::move(offset);
    // The record and the placed lines hold the position separately, so both must shift.
    data.insertionPoint.move(offset);
}

void RS_MText::rotate(const RS_Vector& center, const double& angle) { rotate(center, RS_Vector(angle)); }

void RS_MText::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    RS_EntityContainer::rotate(center, angleVector);
    data.insertionPoint.rotate(center, angleVector);
    // The record's angle follows the turn of the lines and is brought back into the normal range.
    data.angle = RS_Math::correctAngle(data.angle + angleVector.angle());
}

void RS_MText::scale(const RS_Vector& center, const RS_Vector& factor)
{
    data.insertionPoint.scale(center, factor);
    data.height *= factor.y;
    data.width *= factor.x;
    update();
}

void RS_MText::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    data.insertionPoint.mirror(axisPoint1, axisPoint2);
    // Noted before the angle changes, so the mirrored text can be kept as readable as it was.
    const bool readable = RS_Math::isAngleReadable(data.angle);
    RS_Vector direction(data.angle);
    // A direction has no position, so it is mirrored about a parallel axis through the origin.
    direction.mirror(RS_Vector(0.0, 0.0), axisPoint2 - axisPoint1);
    bool corrected = false;
    data.angle = RS_Math::makeAngleReadable(direction.angle(), readable, &corrected);
    // Text at angle 0 mirrored across a vertical axis points to half a turn and is set back to 0,
    // so left and right swap. Across a horizontal axis the angle stays 0, and top and bottom swap
    // instead.
    if (corrected) {
        if (data.halign == RS_MTextData::HAlignLeft) {
            data.halign = RS_MTextData::HAlignRight;
        } else if (data.halign == RS_MTextData::HAlignRight) {
            data.halign = RS_MTextData::HAlignLeft;
        }
    } else if (data.valign == RS_MTextData::VAlignTop) {
        data.valign = RS_MTextData::VAlignBottom;
    } else if (data.valign == RS_MTextData::VAlignBottom) {
        data.valign = RS_MTextData::VAlignTop;
    }
    update();
}

void RS_MText::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    // Text is never deformed: it moves when its whole box is inside the window, and otherwise
    // stays put.
    if (getMin().isInWindow(firstCorner, secondCorner) && getMax().isInWindow(firstCorner, secondCorner)) {
        move(offset);
    }
}

void RS_MText::draw(RS_Painter* painter, RS_GraphicView* view, double&)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    for (RS_Entity* e : *this) {
        view->drawEntity(painter, e);
    }
}
