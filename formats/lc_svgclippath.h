// A clip path of an SVG file, built for one element that refers to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QRectF>
#include <QTransform>

#include <libxml/tree.h>

#include "clipperd.h"
#include "lc_svgxml.h"

class LC_SvgImportState;

// What an element's clip path does to what it draws.
struct LC_SvgClipOutcome {
    enum class Kind {
        Whole,   // nothing: the reference leads to no clip path, or back into the one being built, as if the
                 // element had none
        Region,  // cut to the region, which may be empty
        LeftOut, // left out: no region can be built
    };
    Kind kind = Kind::Whole;
    Clip::PathsD region;
    // Why it is left out; empty when the import tells it already.
    std::string reason;
};

// One clip path being built for an element. Read only while it is built: a clip path in the file draws nothing.
struct LC_SvgClipBuild {
    const xmlNode* clipPath = nullptr;
    // The clipped element's user space, to drawing millimetres, and the box of what it draws there (an empty box
    // at the origin for nothing).
    QTransform userSpace;
    QRectF box;
    // The area each child covers, in drawing millimetres.
    std::vector<Clip::PathsD> parts;
    // What the clip path shows once it is read whole.
    std::optional<Clip::PathsD> region;
    // Why no region can be built (text, references too deep); empty for a reason already told.
    std::optional<std::string> cannotBuild;
};

// Its children are read in that element's user space (or box), each adding the area it covers; the region is
// what they show together.
class LC_SvgClipPath {
public:
    // Reads one element of the file in the clipped element's context.
    using Load = std::function<void(xmlNode*)>;

    // The clip path reference names for element, which draws in userSpace within box there.
    static LC_SvgClipOutcome build(LC_SvgImportState& import, const xmlNode* element, const LC_SvgReference& reference,
                                   const QTransform& userSpace, const QRectF& box, const Load& load);
    // The areas parts[from...] together, as one part: what a clip path shows once its children are read.
    static void joinParts(std::vector<Clip::PathsD>& parts, std::size_t from);
};
