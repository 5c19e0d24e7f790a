// Polygon booleans, offsets and open-path clipping in drawing units, on an integer grid chosen by a precision.
#pragma once

#include <vector>

namespace Clip {

struct PointD {
    double x = 0.0;
    double y = 0.0;

    PointD() = default;
    PointD(double px, double py) : x(px), y(py) {}
    bool operator==(const PointD& o) const { return x == o.x && y == o.y; }
    bool operator!=(const PointD& o) const { return !(*this == o); }
};

using PathD = std::vector<PointD>;
using PathsD = std::vector<PathD>;

// Which regions count as filled when paths overlap or wind.
enum class FillRule { EvenOdd, NonZero, Positive, Negative };
enum class ClipType { None, Intersection, Union, Difference, Xor };
// Corner shape of an offset.
enum class JoinType { Square, Bevel, Round, Miter };
// Polygon: closed outline offset to one side; Joined: closed path offset to both sides;
// Butt, Square, Round: open path offset to both sides with that end cap.
enum class EndType { Polygon, Joined, Butt, Square, Round };

// Precision p puts coordinates on a grid of 1 / scale, scale being the power of two above 10^p
// (precision 2: a grid of 1/128).
constexpr int kDefaultPrecision = 2;
// A grid of 1/16384 mm: offsets that keep their distance to well within a thousandth of a millimetre, on beds of
// metres.
constexpr int kFinePrecision = 4;
constexpr int kMinPrecision = -8;
constexpr int kMaxPrecision = 8;
constexpr double kDefaultMiterLimit = 2.0;

// The grid scale of a precision; 0 when the precision is outside [kMinPrecision, kMaxPrecision].
double ScaleForPrecision(int precision);

// Collects subject, open subject and clip paths and clips them on the grid of its precision.
//
// Closed results: outer outlines counter-clockwise (positive area), holes clockwise.
// Open results: the pieces of the open subjects that lie in the result region, ordered by the subject they
// come from (in the order subjects were added), then along that subject; each piece runs in its subject's
// direction. Scan lines added bottom to top, each left to right, so come back bottom to top, left to right.
class ClipperD {
public:
    explicit ClipperD(int precision = kDefaultPrecision);

    void AddSubject(const PathsD& paths);
    void AddOpenSubject(const PathsD& paths);
    void AddClip(const PathsD& paths);
    void Clear();

    // False (and empty results) when the precision is invalid, a coordinate is not finite or too large for
    // the grid, or the clipping itself failed. ClipType::None gives empty results.
    bool Execute(ClipType clipType, FillRule fillRule, PathsD& closedResult);
    bool Execute(ClipType clipType, FillRule fillRule, PathsD& closedResult, PathsD& openResult);

    int precision() const { return precision_; }
    double scale() const { return scale_; }

private:
    int precision_;
    double scale_;
    bool inputError_ = false;
    PathsD subjects_;
    PathsD openSubjects_;
    PathsD clips_;
};

// Offsets paths by delta (positive grows closed outlines, negative shrinks them; open paths and Joined use
// |delta|). A miter longer than miterLimit × |delta| is squared off (limits below 2 act as 2). arcTolerance
// is the largest distance of round joins' and ends' chords from the true arc, in drawing units; 0 picks one
// from the size of delta, coarser for larger offsets.
// Empty on invalid input (see ClipperD::Execute).
PathsD InflatePaths(const PathsD& paths, double delta, JoinType joinType, EndType endType,
                    double miterLimit = kDefaultMiterLimit, int precision = kDefaultPrecision,
                    double arcTolerance = 0.0);

PathsD Union(const PathsD& subjects, FillRule fillRule, int precision = kDefaultPrecision);
PathsD Union(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision = kDefaultPrecision);
PathsD Intersect(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision = kDefaultPrecision);
PathsD Difference(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision = kDefaultPrecision);
PathsD Xor(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision = kDefaultPrecision);

// Cleans closed outlines on the grid of the precision: drops vertices within distance of a neighbour or of the line
// through their neighbours, again until none is; an outline left with fewer than three vertices is dropped.
// Empty on invalid input (see ClipperD::Execute) or a negative distance.
PathsD CleanPaths(const PathsD& paths, double distance, int precision = kDefaultPrecision);

// Drops vertices that lie within epsilon of the line through their neighbours, the nearest first.
// Open paths keep their end points; closed paths keep at least three points.
PathD SimplifyPath(const PathD& path, double epsilon, bool isClosedPath = true);
PathsD SimplifyPaths(const PathsD& paths, double epsilon, bool isClosedPath = true);

// Signed area: positive for counter-clockwise outlines (y up).
double Area(const PathD& path);
double Area(const PathsD& paths);
bool IsPositive(const PathD& path);

} // namespace Clip
