// A line of text turned into glyph outlines from a font file, placed left to right on one baseline.
#include "rs_text.h"

#include <cmath>
#include <memory>
#include <utility>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_character.h"
#include "rs_font.h"
#include "rs_group.h"
#include "rs_math.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

namespace {

// A space gets no glyph; it only advances the pen in update().
constexpr char32_t SpaceCode = 32;
constexpr char32_t LineFeedCode = 10;
constexpr char32_t MaxCodePoint = 0x10FFFF;
// The DXF paragraph alignment prefix "\A<digit>;" and the valign each digit selects.
constexpr std::size_t AlignmentCodeLength = 4;
// Bold outlines are united on a grid of 1/128 drawing units.
constexpr int BoldUnionPrecision = 2;

} // namespace

RS_TextData::RS_TextData(const RS_Vector& insertion, const RS_Vector& second, double h, double wRel, VAlign va,
                         HAlign ha, TextGeneration generation, const std::string& t, const std::string& s, double a,
                         double size, bool b, bool i, RS2::UpdateMode mode)
    : insertionPoint(insertion),
      secondPoint(second),
      height(h),
      widthRel(wRel),
      valign(va),
      halign(ha),
      textGeneration(generation),
      text(t),
      style(s),
      angle(a),
      fontSize(size),
      bold(b),
      italic(i),
      updateMode(mode)
{}

RS_Text::RS_Text(RS_EntityContainer* parent, const RS_TextData& d) : RS_EntityContainer(parent, true), data(d)
{
    // Goes through setText() so that an alignment prefix is taken off here too. In Update mode the
    // glyphs are built before the constructor returns.
    setText(d.text);
}

RS_Entity* RS_Text::clone() const
{
    auto* copy = new RS_Text(*this);
    copy->initId();
    return copy;
}

void RS_Text::setText(const std::string& t)
{
    data.text = t;
    // The length is tested first, which makes the four index accesses valid. "\A1;Hello" sets the
    // valign numbered 1 + 1 = 2 and leaves "Hello" as the text; with any other digit the prefix
    // stays part of the text.
    if (t.size() >= AlignmentCodeLength && t[0] == '\\' && t[1] == 'A' && t[3] == ';' && t[2] >= '0' && t[2] <= '2') {
        data.valign = static_cast<RS_TextData::VAlign>(t[2] - '0' + 1);
        data.text = t.substr(AlignmentCodeLength);
    }
    // In other modes the caller has to run update() before there are outlines.
    if (data.updateMode == RS2::Update) {
        update();
    }
}

// Each pass of the loop takes one code point or one broken sequence, so any byte string gives a
// result and damage stays local. The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
std::vector<char32_t> RS_Text::decodeUtf8(const std::string& text)
{
    std::vector<char32_t> out;
    // A code point takes at least one byte, so the output never outgrows this.
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t cp = 0;
        // Bounds of the second byte rule out overlong forms, surrogates and code points above U+10FFFF.
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            cp = b0 & 0x0F;
            // E0 80 would encode a value that fits in two bytes, and ED A0 would begin the
            // surrogate D800. Likewise F0 80 is too long a form, and F4 90 would begin 0x110000,
            // above the last code point.
            if (b0 == 0xE0) {
                lo = 0xA0;
            } else if (b0 == 0xED) {
                hi = 0x9F;
            }
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            cp = b0 & 0x07;
            if (b0 == 0xF0) {
                lo = 0x90;
            } else if (b0 == 0xF4) {
                hi = 0x8F;
            }
        } else {
            // A stray continuation byte or a byte that never starts a sequence.
            out.push_back(ReplacementCharacter);
            ++i;
            continue;
        }
        // Counts the bytes accepted so far, the lead byte included, so the outer loop always
        // advances by at least one.
        std::size_t used = 1;
        bool complete = true;
        for (; used < length; ++used) {
            if (i + used >= n) {
                complete = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + used]);
            // The narrowed bounds hold for the second byte alone; later ones may be any
            // continuation byte.
            const unsigned char low = used == 1 ? lo : 0x80;
            const unsigned char high = used == 1 ? hi : 0xBF;
            if (b < low || b > high) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        // A broken sequence gives one replacement for the bytes it took; the byte that broke it starts afresh.
        out.push_back(complete && cp <= MaxCodePoint ? cp : ReplacementCharacter);
        // In E2 82 41 the third byte breaks the sequence: used is 2, one replacement is written,
        // and 41 is read next as the letter A.
        i += used;
    }
    return out;
}

int RS_Text::getNumberOfLines() const
{
    // Line feeds separate lines, so an empty text counts as one line and a feed at the end adds
    // another.
    int lines = 1;
    for (char32_t c : decodeUtf8(data.text)) {
        if (c == LineFeedCode) {
            ++lines;
        }
    }
    return lines;
}

void RS_Text::setAlignment(int a)
{
    // The columns repeat every three codes: 1 left, 2 centre, 3 right. Code 5 has remainder 2 and
    // is centred.
    switch (a % 3) {
    case 2:
        data.halign = RS_TextData::HAlignCenter;
        break;
    case 0:
        data.halign = RS_TextData::HAlignRight;
        break;
    default:
        data.halign = RS_TextData::HAlignLeft;
        break;
    }
    // Rows of three: top, middle, baseline, bottom.
    const int row = static_cast<int>(std::ceil(a / 3.0)) - 2;
    // The division must be done in floating point for the rounding up to work. Codes 1 to 3 give
    // -1 (top), 4 to 6 give 0, 7 to 9 give 1 and 10 to 12 give 2.
    switch (row) {
    case 0:
        data.valign = RS_TextData::VAlignMiddle;
        break;
    case 1:
        data.valign = RS_TextData::VAlignBaseline;
        break;
    case 2:
        data.valign = RS_TextData::VAlignBottom;
        break;
    default:
        data.valign = RS_TextData::VAlignTop;
        break;
    }
    // Codes 13 to 15 stand outside the grid and must come last, because they replace what the two
    // switches have just set.
    if (a > 12) {
        data.valign = RS_TextData::VAlignBaseline;
        if (a == 13) {
            data.halign = RS_TextData::HAlignFit;
        } else if (a == 14) {
            data.halign = RS_TextData::HAlignAligned;
        } else if (a == 15) {
            data.halign = RS_TextData::HAlignMiddle;
        }
    }
}

int RS_Text::getAlignment() const
{
    const int h = data.halign;
    // Reverses setAlignment() for the twelve grid codes. The sums count on left, centre and right
    // being 0, 1 and 2: middle centre is 1 + 4 = 5.
    if (h >= RS_TextData::HAlignLeft && h <= RS_TextData::HAlignRight) {
        switch (data.valign) {
        case RS_TextData::VAlignBaseline:
            return h + 7;
        case RS_TextData::VAlignBottom:
            return h + 10;
        case RS_TextData::VAlignMiddle:
            return h + 4;
        case RS_TextData::VAlignTop:
            return h + 1;
        default:
            break;
        }
    }
    // These three ignore the vertical alignment, as setAlignment() always pairs them with the
    // baseline. Anything not recognised is reported as 1, top left.
    switch (data.halign) {
    case RS_TextData::HAlignAligned:
        return 14;
    case RS_TextData::HAlignMiddle:
        return 15;
    case RS_TextData::HAlignFit:
        return 13;
    default:
        return 1;
    }
}

std::string RS_Text::getFontErrorMessage() const
{
    // Reports on the last build: update() clears the flag before it tries the font and sets it
    // again when loading fails.
    if (!fontError) {
        return std::string();
    }
    return "cannot open font file \"" + data.style + "\"";
}

void RS_Text::update()
{
    // Outlines are built only into an empty container. Once there, they already carry every move,
    // rotation and scaling, which a new layout from the insertion point would lose, so the call is
    // just passed on to them.
    if (count() > 0) {
        RS_EntityContainer::update();
        return;
    }
    clear();
    fontError = false;
    RS_Font font(data.style);
    if (!font.loadFont()) {
        // A project from another machine may name a font this one lacks: build nothing, keep the record.
        fontError = true;
        calculateBorders();
        return;
    }
    // Size and style are set before the spacings and letters are asked for, so that both come from
    // the font as configured.
    font.setFontSize(data.fontSize);
    font.setBold(data.bold);
    font.setItalic(data.italic);

    RS_Vector pen = data.insertionPoint;
    const RS_Vector letterStep(font.getLetterSpacing(), 0.0);
    const RS_Vector wordStep(font.getWordSpacing(), 0.0);

    for (char32_t code : decodeUtf8(data.text)) {
        if (code == SpaceCode) {
            pen += wordStep;
            continue;
        }
        // The unique_ptr holds the glyph until the container takes it. A bold glyph is never
        // handed over: only its united outlines are kept, and it is freed at the end of the pass.
        auto glyph = std::make_unique<RS_Character>(this, font.findLetter(code));
        glyph->update();
        double advance = 0.0;
        if (data.bold) {
            addBoldGlyph(glyph.get(), pen, advance);
        } else {
            glyph->move(pen);
            // Measured from the pen to the right edge, so the gap left of the glyph is included.
            // With the pen at 20 and the edge at 26 the advance is 6, and a letter spacing of 1
            // puts the next pen at 27.
            advance = glyph->getMax().x - pen.x;
            addEntity(glyph.release());
        }
        // The negative spacing cancels the letter step added below: with a spacing of 1 the pen
        // moves by -1 + 1 = 0. The -1 that addBoldGlyph() reports for a glyph without outlines
        // ends up here as well.
        if (advance < 0.0) {
            // A glyph left of its pen origin takes no room.
            advance = -font.getLetterSpacing();
        }
        pen += RS_Vector(advance, 0.0);
        pen += letterStep;
    }
    calculateBorders();
}

bool RS_Text::addBoldGlyph(RS_Character* glyph, const RS_Vector& pen, double& advance)
{
    // All contours as one subject under the non-zero rule: emboldened pieces that overlap merge, and the counters
    // of o, A or 8, which wind the other way, stay holes.
    Clip::ClipperD clipper(BoldUnionPrecision);
    // The glyph is still at its own origin here. Uniting it before the move gives a letter the
    // same rounding to the grid wherever it stands in the text.
    clipper.AddSubject(LC_ClipperPaths::breakCharacter(glyph));
    Clip::PathsD rings;
    if (!clipper.Execute(Clip::ClipType::Union, Clip::FillRule::NonZero, rings) || rings.empty()) {
        // Nothing to cut: the glyph takes no room.
        advance = -1.0;
        return false;
    }
    // A temporary group that does not own its members: it moves all rings together and gives their
    // common right edge. The polylines have this text as their parent from the start.
    RS_Group outlines(nullptr, false);
    for (const Clip::PathD& ring : rings) {
        auto* outline = new RS_Polyline(this);
        for (const Clip::PointD& p : ring) {
            outline->addVertex(RS_Vector(p.x, p.y, 0.0), 0.0, false);
        }
        outline->setClosed(true);
        outline->endPolyline();
        outlines.addEntity(outline);
    }
    // The group's borders must be current before the move, because the advance is read from them.
    outlines.update();
    outlines.move(pen);
    advance = outlines.getMax().x - pen.x;
    for (RS_Entity* outline : outlines) {
        addEntity(outline);
    }
    // Only empties the list; the polylines now belong to the text and must outlive the group.
    outlines.clear();
    return true;
}

RS_VectorSolutions RS_Text::getRefPoints() const
{
    RS_VectorSolutions refs;
    refs.push_back(data.insertionPoint);
    refs.push_back(data.secondPoint);
    return refs;
}

RS_Vector RS_Text::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    if (dist != nullptr) {
        *dist = data.insertionPoint.distanceTo(coord);
    }
    // The insertion point is the one end point a text offers; the ends of the glyph outlines are
    // not considered.
    return data.insertionPoint;
}

bool RS_Text::hasEndpointsWithinWindow(const RS_Vector&, const RS_Vector&) { return false; }

void RS_Text::move(const RS_Vector& offset)
{
    // The outlines and the two stored points must move together, since update() does not lay out
    // existing glyphs again. The same holds for the other transformations below.
    RS_EntityContainer::move(offset);
    data.insertionPoint.move(offset);
    data.secondPoint.move(offset);
    calculateBorders();
}

void RS_Text::rotate(const RS_Vector& center, const double& angle)
{
    const RS_Vector angleVector(angle);
    RS_EntityContainer::rotate(center, angleVector);
    data.insertionPoint.rotate(center, angleVector);
    data.secondPoint.rotate(center, angleVector);
    // The sum is brought back into a single turn, so repeated rotations do not pile up: 350 and 20
    // degrees give 10.
    data.angle = RS_Math::correctAngle(data.angle + angle);
    calculateBorders();
}

void RS_Text::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    RS_EntityContainer::rotate(center, angleVector);
    data.insertionPoint.rotate(center, angleVector);
    data.secondPoint.rotate(center, angleVector);
    // The vector stands for a direction, from which the added angle is read back.
    data.angle = RS_Math::correctAngle(data.angle + angleVector.angle());
    calculateBorders();
}

void RS_Text::scale(const RS_Vector& center, const RS_Vector& factor)
{
    RS_EntityContainer::scale(center, factor);
    data.insertionPoint.scale(center, factor);
    data.secondPoint.scale(center, factor);
    // The height follows the x factor alone: scaled by (2, 3), a height of 5 becomes 10.
    data.height *= factor.x;
    calculateBorders();
}

void RS_Text::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    RS_EntityContainer::mirror(axisPoint1, axisPoint2);
    data.insertionPoint.mirror(axisPoint1, axisPoint2);
    data.secondPoint.mirror(axisPoint1, axisPoint2);
    // Mirrored glyphs lie on the other side of the insertion point, so left and right alignment
    // change places; centred text keeps its own.
    if (data.halign == RS_TextData::HAlignLeft) {
        data.halign = RS_TextData::HAlignRight;
    } else if (data.halign == RS_TextData::HAlignRight) {
        data.halign = RS_TextData::HAlignLeft;
    } else if (data.halign == RS_TextData::HAlignAligned || data.halign == RS_TextData::HAlignFit) {
        // Text set between two points would now run from the second to the first. Swapping them
        // after the mirroring makes the insertion point the left one again for a mirror across a
        // vertical axis.
        std::swap(data.insertionPoint, data.secondPoint);
    }
    calculateBorders();
}

void RS_Text::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    // Both extreme corners must lie in the window, which means the whole text does. It then moves
    // as one piece; a text only partly inside stays where it is, as its glyphs are never
    // distorted.
    if (getMin().isInWindow(firstCorner, secondCorner) && getMax().isInWindow(firstCorner, secondCorner)) {
        move(offset);
    }
}
