// The camera-alignment target: reading its SVG file into a drawing of its own, and its place on the machine.
#include "lc_cameraaligntarget.h"

#include <charconv>
#include <cstring>
#include <vector>

#include <tinyxml2.h>

#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_graphic.h"
#include "rs_polybezier.h"

namespace {
// The style text that marks a filled shape.
constexpr const char* FilledStyle = "stroke:none;";
// Letters that end a point of a path: the commands the reader knows.
constexpr const char* PathCommands = "CLMQZz";

// A number at the start of text, as a C-locale reader takes it: leading blanks and a plus sign allowed, anything
// after the number ignored. False when no number starts the text.
bool leadingNumber(const std::string& text, double& value)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin < end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r')) {
        ++begin;
    }
    // from_chars takes a minus sign but no plus, so the plus is stepped over here.
    if (begin < end && *begin == '+') {
        ++begin;
    }
    const auto [stop, error] = std::from_chars(begin, end, value);
    // A number out of double's range counts as none; text after the number does not matter, so
    // "12mm" gives 12.
    return error == std::errc() && stop != begin;
}

// The numbers of text split at each separator, up to the first piece that is no number.
std::vector<double> numberList(const std::string& text, char separator)
{
    std::vector<double> numbers;
    std::size_t from = 0;
    // The test includes the end of the text, so an empty text or a trailing separator yields one
    // last empty piece, which ends the list.
    while (from <= text.size()) {
        std::size_t to = text.find(separator, from);
        if (to == std::string::npos) {
            to = text.size();
        }
        double value = 0.0;
        if (!leadingNumber(text.substr(from, to - from), value)) {
            break;
        }
        numbers.push_back(value);
        from = to + 1;
    }
    return numbers;
}

// A coordinate of a path point: an empty or unreadable text is 0.
double pointNumber(const std::string& text)
{
    double value = 0.0;
    return leadingNumber(text, value) ? value : 0.0;
}

double attributeNumber(const tinyxml2::XMLElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text != nullptr ? pointNumber(text) : 0.0;
}
} // namespace

// Both layers start with the same speed and power; only the mode tells them apart until
// setEngrave() sets them separately.
LC_CameraAlignTarget::LC_CameraAlignTarget(int speed, int power)
    : graphic(std::make_unique<RS_Graphic>()), cutConfig(CutLayerId), fillConfig(FillLayerId)
{
    graphic->newDoc();
    cutConfig.mode = RS2::EngraveLine;
    cutConfig.speed = speed;
    cutConfig.maxPower = power;
    fillConfig.mode = RS2::EngraveFill;
    fillConfig.speed = speed;
    fillConfig.maxPower = power;
}

// The shapes point at the layers: they go first.
LC_CameraAlignTarget::~LC_CameraAlignTarget() { graphic.reset(); }

LC_CameraAlignTarget::Result LC_CameraAlignTarget::perpare(const std::string& svgPath)
{
    // Starting from the identity keeps a second reading from turning y over twice. The matrix must
    // be ready before parseSVGElement() runs, since the shapes are mapped as they are read: (3, 4)
    // becomes (3, -4).
    parseMatrix.reset();
    parseMatrix.scale(RS_Vector(1.0, -1.0));

    Result result;
    tinyxml2::XMLDocument document;
    if (document.LoadFile(svgPath.c_str()) != tinyxml2::XML_SUCCESS) {
        result.error = "The camera alignment target could not be read: " + svgPath;
        const char* why = document.ErrorStr();
        if (why != nullptr && *why != '\0') {
            result.error += std::string(" (") + why + ")";
        }
        return result;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr) {
        result.error = "The camera alignment target holds no drawing: " + svgPath;
        return result;
    }
    if (const char* box = root->Attribute("viewBox")) {
        // "0 0 120 80" gives a width of 120 and a height of 80.
        const std::vector<double> numbers = numberList(box, ' ');
        // Only the size counts; a box of fewer numbers keeps what it lacks.
        if (numbers.size() > 2) {
            viewBox.width = numbers[2];
        }
        if (numbers.size() > 3) {
            viewBox.height = numbers[3];
        }
        viewBox.x = 0.0;
        viewBox.y = 0.0;
    }
    parseSVGElement(root);
    wasLoaded = true;
    result.done = true;
    return result;
}

LC_CameraAlignTarget::Result LC_CameraAlignTarget::notLoaded()
{
    Result result;
    result.error = "The camera alignment target was not read, so there is nothing to engrave.";
    return result;
}

// Walks the tree depth first. An element that is neither circle nor path adds nothing itself, but
// its children are still visited.
void LC_CameraAlignTarget::parseSVGElement(const tinyxml2::XMLElement* element)
{
    const char* name = element->Name();
    const bool circle = std::strcmp(name, "circle") == 0;
    const bool path = std::strcmp(name, "path") == 0;
    if (circle || path) {
        bool stroked = true;
        parseStyle(element->Attribute("style"), stroked);
        RS_Matrix own;
        parseTransform(element->Attribute("transform"), &own);
        // The left matrix acts first: the element's own transform works in the file's coordinates,
        // and y is turned over after it. With matrix(1,0,0,1,10,5) the point (2, 3) goes to (12,
        // 8) and then to (12, -8); the other order would give (12, 2).
        const RS_Matrix combined = own * parseMatrix;
        RS_EngraveConfig* layer = stroked ? &cutConfig : &fillConfig;
        if (circle) {
            parseCircle(element, combined, layer);
        } else {
            parsePath(element, combined, layer);
        }
    }
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        parseSVGElement(child);
    }
}

void LC_CameraAlignTarget::parseCircle(const tinyxml2::XMLElement* element, const RS_Matrix& matrix,
                                       RS_EngraveConfig* layer)
{
    const RS_Vector centre(attributeNumber(element, "cx"), attributeNumber(element, "cy"));
    const double r = attributeNumber(element, "r");
    // Only the centre moves: the radius is the file's.
    RS_EllipseData data;
    data.center = matrix.map(centre);
    // The major axis is given relative to the centre, so it is not mapped; with a ratio of 1 the
    // ellipse is a circle of radius r.
    data.majorP = RS_Vector(r, 0.0);
    data.ratio = 1.0;
    data.angle1 = 0.0;
    // A circle sweeps a whole turn.
    data.angle2 = RS_Const::TwoPi;
    data.reversed = false;
    auto* ellipse = new RS_Ellipse(graphic.get(), data);
    ellipse->setEngraveConfig(layer);
    graphic->addEntity(ellipse);
}

void LC_CameraAlignTarget::parsePath(const tinyxml2::XMLElement* element, const RS_Matrix& matrix,
                                     RS_EngraveConfig* layer)
{
    // Remembers where this path's shapes begin, so the loop at the end leaves earlier shapes
    // alone: with 5 entities present it starts at index 5.
    const unsigned before = graphic->count();
    auto* shape = new RS_Polybezier(graphic.get());
    const char* d = element->Attribute("d");
    if (d == nullptr) {
        d = "";
    }
    const int length = static_cast<int>(std::strlen(d));
    // Reads the next point and moves pos along, so that the loop's ++pos lands behind the point.
    // In "M1,2L3,4" the first point leaves pos at 3, just before the L, and the loop goes on with
    // the L at 4.
    const auto point = [&](int& pos) {
        double x = 0.0;
        double y = 0.0;
        parsePathParams(d, pos, x, y);
        return matrix.map(RS_Vector(x, y));
    };
    for (int pos = 0; pos < length; ++pos) {
        switch (d[pos]) {
        case 'M':
            shape->moveTo(point(pos));
            break;
        case 'L':
            shape->lineTo(point(pos));
            break;
        case 'Q': {
            // The control point is read in a statement of its own: C++ does not fix the order in
            // which arguments are evaluated, and two reads inside one call could swap the points.
            const RS_Vector control = point(pos);
            shape->quadTo(control, point(pos));
            break;
        }
        case 'C': {
            // As for Q, the points are read one by one in file order; only the end point is read
            // inside the call.
            const RS_Vector c1 = point(pos);
            const RS_Vector c2 = point(pos);
            shape->cubicTo(c1, c2, point(pos));
            break;
        }
        case 'Z':
        case 'z':
            shape->setClosed(true);
            shape->closePath();
            break;
        // Blanks and letters that are no known command are stepped over one character at a time.
        default:
            break;
        }
    }
    shape->update();
    shape->setEngraveConfig(layer);
    graphic->addEntity(shape);
    // A second "M" splits the path before it off as a shape of its own: it belongs to the same layer.
    for (unsigned k = before; k < graphic->count(); ++k) {
        RS_Entity* split = graphic->entityAt(static_cast<int>(k));
        // Only shapes without a layer are given this one; a layer already set stays.
        if (split != nullptr && split->getEngraveConfig(false) == nullptr) {
            split->setEngraveConfig(layer);
        }
    }
}

void LC_CameraAlignTarget::parseStyle(const char* style, bool& stroked)
{
    // A shape without a style counts as stroked and goes to the cut layer. The semicolon is part
    // of the match.
    stroked = style == nullptr || std::strstr(style, FilledStyle) == nullptr;
}

void LC_CameraAlignTarget::parseTransform(const char* text, RS_Matrix* matrix)
{
    if (text == nullptr || matrix == nullptr || std::strstr(text, "matrix") == nullptr) {
        return;
    }
    const std::string all(text);
    const std::size_t open = all.find('(');
    const std::size_t close = all.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return;
    }
    // Takes what stands between the brackets: in "matrix(1,0)" they are at 6 and 10, which leaves
    // the 3 characters "1,0". Only commas separate numbers, though a blank after a comma is
    // skipped by leadingNumber().
    const std::vector<double> n = numberList(all.substr(open + 1, close - open - 1), ',');
    // Six numbers or none: a shorter list is no matrix, and the shape keeps its place.
    if (n.size() < 6) {
        return;
    }
    matrix->setMatrix(n[0], n[1], n[2], n[3], n[4], n[5]);
}

void LC_CameraAlignTarget::parsePathParams(const char* d, int& pos, double& x, double& y)
{
    std::string xText;
    std::string yText;
    bool inY = false;
    // pos stands on the command letter for the first point and on the blank between points for a
    // later one; either way the text begins one further on.
    int at = pos + 1;
    for (; d[at] != '\0' && d[at] != ' '; ++at) {
        const char c = d[at];
        // The loop condition has already ruled out the terminating zero, which strchr would
        // otherwise find as well. Letters outside the list are kept as part of the number, so
        // "1e2,3" reads as 100 and 3.
        if (std::strchr(PathCommands, c) != nullptr) {
            // The walk reads this letter next.
            --at;
            break;
        }
        if (c == ',') {
            inY = true;
        } else {
            (inY ? yText : xText) += c;
        }
    }
    pos = at;
    // A point without a comma has only an x, and its y becomes 0.
    x = pointNumber(xText);
    y = pointNumber(yText);
}

void LC_CameraAlignTarget::setDeviceMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
{
    deviceMatrix.setMatrix(m11, m12, m21, m22, dx, dy);
}

void LC_CameraAlignTarget::setDeviceRect(double x, double y, double width, double height)
{
    deviceRect = {x, y, width, height};
    // Uses the view box size, so the target must be read first. A 100 x 80 target in a 400 x 300
    // area moves by (150, 110).
    centringMatrix.move(RS_Vector((width - viewBox.width) / 2.0, (height - viewBox.height) / 2.0));
}

void LC_CameraAlignTarget::setEngrave(double, double cutSpeed, double cutPower, double fillSpeed, double fillPower,
                                      double, bool)
{
    // The shapes hold pointers to these two configurations, so new values reach shapes that were
    // read earlier. The casts cut toward zero: 99.9 becomes 99.
    cutConfig.speed = static_cast<int>(cutSpeed);
    cutConfig.maxPower = static_cast<int>(cutPower);
    fillConfig.speed = static_cast<int>(fillSpeed);
    fillConfig.maxPower = static_cast<int>(fillPower);
}

// Multiplied anew on each call, so border and marks follow the latest centring and device matrix.
RS_Matrix LC_CameraAlignTarget::outputMatrix() const { return centringMatrix * deviceMatrix; }

void LC_CameraAlignTarget::getBorder(double& x1, double& y1, double& x2, double& y2) const
{
    // Maps two opposite corners without sorting them: a mirroring device matrix can make x1 larger
    // than x2. For the 100 x 80 target centred in 400 x 300, an identity device matrix gives (150,
    // 110) and (250, 190).
    const RS_Vector a = map(RS_Vector(viewBox.x, viewBox.y));
    const RS_Vector b = map(RS_Vector(viewBox.x + viewBox.width, viewBox.y + viewBox.height));
    x1 = a.x;
    y1 = a.y;
    x2 = b.x;
    y2 = b.y;
}

void LC_CameraAlignTarget::getPoints(double& x1, double& y1, double& x2, double& y2) const
{
    // The inset is taken before mapping, so it is in the drawing's mm and is scaled and turned
    // with the target. In the same example the marks are (10, 10) and (90, 70) in the drawing, and
    // (160, 120) and (240, 180) on the machine.
    const RS_Vector a = map(RS_Vector(viewBox.x + MarkInset, viewBox.y + MarkInset));
    const RS_Vector b = map(RS_Vector(viewBox.x + viewBox.width - MarkInset, viewBox.y + viewBox.height - MarkInset));
    x1 = a.x;
    y1 = a.y;
    x2 = b.x;
    y2 = b.y;
}
