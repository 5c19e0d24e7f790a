// Job-preview position writer: the drawing walk's moves as the coloured line strip of the job preview.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "lc_device.h"
#include "lc_exportcontent.h"
#include "lc_jobplacement.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"
#include "lc_motionplan.h"
#include "lc_previewpicture.h"
#include "rs_vector.h"

class RS_EngraveConfig;
class RS_Graphic;

// One writer serves one preview: create, generate(), savedPosition(), getEstimatedTime(), delete.
//
// LC_JobWalk decides what is cut and in which order (the order of the job the machine gets, fills without
// overscan); this writer records where the head goes, in drawing millimetres, one colour per point: travels in
// light grey, burns in red (white on a layer at 0 % power), picture runs in the grey their power burns. A G-code
// job's first travel starts, and its last move ends, where the machine's job has them. The
// points form one line strip; where a travel follows a burn or a burn a travel, and before every picture run,
// the point before is repeated in the new colour, so that each piece of the strip has one colour.
//
// Pictures are read by this writer into runs along the layer's scan pattern (rows, columns or diagonals, one way
// or alternating). Nothing of the drawing is changed: the order in which the layers were walked is kept here.
class LC_RivivIzePosition : private LC_JobSink {
public:
    static constexpr std::uint32_t TravelColour = 0xFFD8D8D4;
    static constexpr std::uint32_t BurnColour = 0xFFFF0000;
    static constexpr std::uint32_t NoPowerColour = 0xFFFFFFFF; // burns of a layer at 0 % power
    static constexpr double RasterTravelSpeed = 50.0;          // mm/s of picture runs that do not burn

    // One run of a picture: length pixLen (negative against its line's direction) at power color. Separators step
    // to the next line by one pixel.
    struct ColorSegment {
        enum Kind {
            XSegment,   // along a row
            YSegment,   // along a column
            DSegment,   // along a diagonal
            VSeparator, // one row on
            HSeparator, // one column on
        };
        Kind kind = XSegment;
        int color = 0;
        int pixLen = 1;

        static ColorSegment run(Kind kind, int color, int length, bool reversed)
        {
            return {kind, color, reversed ? -length : length};
        }
        static ColorSegment separator(Kind kind) { return {kind, 0, 1}; }
        bool isSeparator() const { return kind == VSeparator || kind == HSeparator; }
        // Moves the pixel counters along the run, the way the scan quadrant points them.
        void toPositionNumber(int& x, int& y, int quadrant) const;
        // A run that does not burn: timed as a travel.
        bool fast(const RS_EngraveConfig& config) const;
    };

    // A copy of the current machine settings, taken on the calling thread. The device decides the job the
    // preview follows: G-code, or the vendor controller's records.
    LC_RivivIzePosition();
    explicit LC_RivivIzePosition(const LC_Device::Settings& device);
    ~LC_RivivIzePosition() override;
    LC_RivivIzePosition(const LC_RivivIzePosition&) = delete;
    LC_RivivIzePosition& operator=(const LC_RivivIzePosition&) = delete;

    void generate(RS_Graphic* graphic);
    void write(RS_Graphic* graphic) { generate(graphic); }
    // Appends x, y, z of every point to xyz and red, green, blue (0 to 1) to rgb, and empties the writer. Arrays
    // that are empty take the writer's own, so that nothing is copied.
    void savedPosition(std::vector<float>* xyz, std::vector<float>* rgb);
    // The pictures as they burn, their runs' points counted from the writer's first point; handed out once.
    std::vector<LC_PreviewPicture> takePictures() { return std::move(pictures); }
    // Where the job the preview follows runs: its points, drawn where the drawing lies, move by
    // placement().drawingShift() to where the machine will burn them.
    const LC_JobPlacement& placement() const { return placed; }
    // Seconds, truncated.
    long getEstimatedTime() const { return static_cast<long>(estimatedTime); }
    double estimatedSeconds() const { return estimatedTime; }
    // Layer id to its place (from 0) in the preview, which is its place in the job.
    const std::map<int, int>& layerOrder() const { return layerPlaces; }
    // Points recorded and not yet handed out.
    std::size_t pointCount() const { return xyz.size() / 3; }
    // What a preview of the drawing would show, counted as the job it follows counts what it cuts (its plan
    // alone, no points made): a preview of nothing says why as an export of it would.
    LC_ExportContent content(RS_Graphic& graphic) const;

    // --- Picture runs, for inspection ---
    std::vector<ColorSegment> getSegments(const int* pixels, int width, int height,
                                          const RS_EngraveConfig& config) const;
    // Power value of one pixel: its darkness level, or with grey to power a value in the machine's power units
    // between the layer's minimum and maximum.
    int getPixelColor(const int* pixels, int width, int column, int row, int minPower, int maxPower,
                      bool greyToPower) const;
    // The power value of a run at the layer's maximum power: in machine units with grey to power, else the
    // darkest level.
    int fullPowerValue(const RS_EngraveConfig& config) const;
    // The grey a run of power value power burns: white at 0, black at full (the layer's maximum).
    static std::uint32_t formatLaserPower(int power, int full);

private:
    // --- What the walk tells this writer ---
    void beginLayer(const Layer& layer) override;
    void endLayer(const Layer& layer) override;
    void beginBlock(const Block& block) override;
    void endBlock(const Block& block) override;
    void travel(const RS_Vector& to, const Feed& feed) override;
    void cut(const RS_Vector& to, const Feed& feed) override;
    bool arc(const Arc& arc, const Feed& feed) override;
    void circle(const RS_Vector& start, double radius, const Feed& feed) override;
    void plunge(double z, double feed, int power) override;
    void lift(double z) override;
    void beam(bool on) override;
    bool picture(const Picture& picture) override;

    // --- Points ---
    // A travel; a rapid runs at the machine's rates when they are known.
    void positionPathMoveTo(const RS_Vector& p, int speed, bool rapid = false);
    void positionPathLineTo(const RS_Vector& p, int speed, int power);
    void addPoint(const RS_Vector& p, std::uint32_t colour);
    // The last point once more, in a new colour.
    void repeatLast(std::uint32_t colour);
    void imageLine2Line(const Picture& picture);
    // The power value of every darkness level on the layer.
    std::array<int, 256> levelPowers(const RS_EngraveConfig& config) const;
    // The picture's pixels in the grey their runs are coloured, where it lies and how its lines run.
    LC_PreviewPicture burntPicture(const Picture& picture) const;

    LC_Device::Settings device;
    LC_JobPlacement placed;
    int deviceMaxPower = 12000; // the machine's power value at 100 %
    LC_JobWalk walk;
    std::vector<float> xyz;
    std::vector<float> rgb;
    std::map<int, int> layerPlaces;
    std::vector<LC_PreviewPicture> pictures;
    RS_Vector currentPosition{false};
    bool laserOn = false;
    std::uint32_t lastColour = TravelColour;
    double estimatedTime = 0.0;
    // Times the moves at the machine's limits.
    LC_MotionPlan plan;
};
