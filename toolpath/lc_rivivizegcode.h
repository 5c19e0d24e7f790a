// G-code job writer: prints the drawing walk's moves as the GRBL job text for laser heads and the mill.
#pragma once

#include <array>
#include <optional>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "lc_device.h"
#include "lc_exportcontent.h"
#include "lc_gcodetext.h"
#include "lc_grblcommand.h"
#include "lc_jobsink.h"
#include "lc_jobplacement.h"
#include "lc_jobwalk.h"
#include "lc_gcodetimer.h"
#include "lc_rasterchain.h"
#include "lc_stock.h"
#include "rs.h"
#include "rs_vector.h"

class RS_EngraveConfig;
class RS_Graphic;

// One writer serves one job: create, generate(), savedFile(), getEstimatedTime(), delete; or create,
// saveJob() (the job straight into its file, in one buffer of memory), getEstimatedTime(), delete.
//
// LC_JobWalk decides what is cut and in which order; this writer prints each move as a line, keeping the words
// in force, the position as written and the time. It reads the machine and stock settings from the copies it
// holds, never from the live process-wide objects, so it may run on an export thread while the user edits:
// take the copies (and a copy of the drawing, see LC_DrawingSnapshot) on the GUI thread, then hand them over.
class LC_RivivIzeGCode : private LC_JobSink {
public:
    static constexpr double OverscanTime = 0.025; // s the head runs on beyond fill and image rows
    static constexpr double ZFeed = 500.0;        // mm/min of Z feed moves
    static constexpr double Tolerance = 1e-10;    // positions closer than this are equal
    static constexpr int WordDecimals = 3;        // decimals of X, Y, A, I, J, F and S words
    // A drawing's layers are cut in the order of the engrave-layer list, each layer's shapes by drawing order.
    static constexpr LC_JobWalk::LayerOrder JobOrder = LC_JobWalk::LayerOrder::EngraveList;

    // What the job engraves. The camera-alignment target walks its layers in the order it meets them and leaves
    // its fill layers (the marks) empty; each layer brings the head to Z0 under absolute coordinates with a Z
    // axis, and the job ends where its last cut does, with no return or finish move.
    enum class Subject { Drawing, AlignTarget };

    // Copies of the current machine and stock settings, taken on the calling thread.
    LC_RivivIzeGCode();
    LC_RivivIzeGCode(const LC_Device::Settings& device, const LC_Stock::Settings& stock,
                     Subject subject = Subject::Drawing);
    ~LC_RivivIzeGCode() override;
    LC_RivivIzeGCode(const LC_RivivIzeGCode&) = delete;
    LC_RivivIzeGCode& operator=(const LC_RivivIzeGCode&) = delete;

    // --- Life cycle ---
    // Builds the whole job into the kept lines.
    void generate(RS_Graphic* graphic);
    void write(RS_Graphic* graphic);
    // Writes every kept line followed by "\n" and forgets them. False when the file could not be written
    // completely; a file that may hold an older or partial job is removed then, so that nobody streams it by
    // mistake.
    bool savedFile(const std::string& path);
    // Builds the job straight into the file at path, with the same outcome as generate() and savedFile().
    bool saveJob(RS_Graphic* graphic, const std::string& path);
    // Why the last savedFile() or saveJob() failed: a job that cuts nothing is never saved (NothingToWrite), nor
    // a mill's job with a layer at 0 % power that mills (SpindleStopped).
    const std::string& saveError() const;
    LC_FileFailure saveFailure() const;
    // What the last job found to cut in the drawing.
    const LC_ExportContent& content() const { return found; }
    double getEstimatedTime() const { return estimatedTime; }
    // How far the walk of the drawing has come (0 to 1), told on the writing thread.
    void setProgress(LC_JobWalk::Progress progress) { walk.setProgress(std::move(progress)); }
    // Lines kept, or written by saveJob().
    std::size_t lineCount() const { return text.lineCount(); }
    // The kept lines as the line model, for inspection.
    std::vector<LC_GrblCommand> commands() const { return text.commands(); }
    // Where the last job runs: what its X and Y words count from (the machine's zero, the work zero, the head)
    // and from which of its output points.
    LC_JobPlacement placement() const;
    // Where the drawing's job runs, as a job written now would.
    LC_JobPlacement placementOf(RS_Graphic& graphic) const;
    // The box of every X and Y point the last job sends the head to (arcs and circles whole), counted as
    // placement() says; false when it moves nowhere in X and Y, or its Y words are a rotary axis' degrees.
    bool movesBox(RS_Vector& min, RS_Vector& max) const;

    // Where the head stands as the job begins and where the job leaves it, in output points: the origin, or
    // where the frame of a job placed from the head begins; the end invalid where the head stays at the last cut.
    // placed, when given, takes where the job runs (placementOf).
    std::pair<RS_Vector, RS_Vector> headEnds(RS_Graphic& graphic, LC_JobPlacement* placed = nullptr) const;

    RS_Vector convertToGCode(const RS_Vector& p) const;
    static std::string numGCode(double value);

    // --- The image raster chain as the walk builds it, for inspection ---
    using ColorSegment = LC_RasterChain::Segment;
    void extractSegment(int* pixels, int width, int height, RS_EngraveConfig* layer);
    int getPixelColor(int* pixels, int width, int height, int x, int y, RS_EngraveConfig* layer) const;
    void addSegment(int x, int y, int power);
    const std::vector<ColorSegment>& rasterSegments() const { return rasterSegmentList; }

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
    void millTool(const LC_MillCut& tool) override;
    void beam(bool on) override;
    bool picture(const Picture& picture) override;

    // The drawing's box and what the job holds, with what it cuts of it.
    LC_JobWalk::Plan planJob(RS_Graphic& graphic);
    // The last plan makes no file: it cuts nothing, or mills with the spindle stopped.
    bool refused() const;
    void writePlan(RS_Graphic& graphic, const LC_JobWalk::Plan& held);

    // --- Frame ---
    // The header, with the bounds of what the job holds; a current-position job's measured from where it starts.
    void writeFileHeader(const LC_JobWalk::Plan& held);
    // Where a job that is not in machine coordinates starts, in output points: where its frame starts.
    RS_Vector startCorner(const LC_JobWalk::Plan& held, const RS_Vector& drawingMin) const;
    void writeFileEnd();
    // Up to the height the head travels at in X and Y (absolute words in force); nothing for a laser head.
    void liftToTravelHeight();
    // The return to the start (current position) or to the finish position, in absolute words.
    void writeEndMoves();
    // Where those moves end, from the job's start; invalid when there are none.
    RS_Vector endPoint(const RS_Vector& start) const;
    void setDistanceMode(bool relative);
    // The layer lowers the head by its Z offset around its cuts.
    bool lowersZ(const RS_EngraveConfig& layer) const;

    // --- Move primitives: each prints one line ---
    void gcodePathMoveTo(const RS_Vector& p, const Feed& feed);
    void gcodePathLineTo(const RS_Vector& p, const Feed& feed);
    void gcodePathFastMoveTo(const RS_Vector& p);
    void gcodePathCircle(const RS_Vector& start, double radius, const Feed& feed);
    void gcodePathArcTo(const Arc& arc, const Feed& feed);
    // Z as a travel, or at a feed (mm/min): a laser's beam off, a mill's spindle at power (percent).
    void gcodePathZTo(double z, bool atFeed, double feed = ZFeed, int power = 0);
    // A mill's spindle started at power (percent), and the dwell it takes to reach that speed.
    void spinUp(int power);
    // "M5": the spindle (or a laser without PWM) off.
    void spindleOff();

    // --- Words ---
    // The job's time is that of the lines it holds, as the machine reads them.
    void printLine(const std::string& line)
    {
        text.line(line);
        timer.line(line);
    }
    bool isLaser() const { return !device.mills(); }
    bool machineCoordinates() const;
    // G2/G3 keep arcs only through a mapping that keeps circles circles, and cannot carry G53.
    bool arcsAsArcs() const;
    // X and Y (or A) words of a move to p, where they change; relative words are measured from the position as
    // written.
    void appendAxisWords(std::string& line, const RS_Vector& p);
    // X and Y (or A) words of a move to p, both always.
    void appendBothAxisWords(std::string& line, const RS_Vector& p);
    void appendPowerWord(std::string& line, int power);
    // The S value text of a power (percent).
    const std::string& powerWord(int power);
    std::string zWord(double z);
    void resetWrittenPosition();
    // The head is sent to p (output point), or over the whole of an arc from the current position.
    void reach(const RS_Vector& p);
    void reachArc(const Arc& arc);
    // Appends the word text of value and returns the value the text stands for.
    double appendRounded(std::string& line, double value) const;
    // The word value of an output y: mm, or degrees on a rotary axis.
    double yTarget(double y) const { return geometry.lengthToDegree(y); }

    LC_Device::Settings device;
    LC_MachineGeometry geometry;
    LC_Stock::Settings stock;
    Subject subject = Subject::Drawing;
    int originMode = RS2::CutOriginAbsolute;
    LC_JobWalk walk;
    LC_GCodeText text;
    std::string scratch; // the line being printed
    // The S word text of each power from 0 to 100 %, once made.
    std::array<std::string, 101> powerWords;

    RS_Graphic* graphic = nullptr;
    // The low corner of the drawing's visible entities, and what the job found to cut, as planJob() left them.
    RS_Vector drawingMin;
    LC_ExportContent found;
    std::string nothingReason;
    // A layer at 0 % power mills: its cutter would enter the stock with the spindle stopped.
    bool spindleStopped = false;
    RS_Vector jobStart{false}; // output point
    double scale = 1.0;
    RS_Vector currentPosition{false};
    // The box of the points reached (output points); invalid while the job moves nowhere.
    RS_Vector reachedMin{false};
    RS_Vector reachedMax{false};
    int lastSpeed = -1;
    int lastPower = -1;
    // The power (percent) a mill's spindle was started at and has had the time to reach; NotReady after it was
    // switched off or given another speed.
    static constexpr int NotReady = -1;
    int spindleReady = NotReady;
    // The tool the job last changed to; none before its first toolpath.
    std::optional<LC_MillCut> toolIn;
    double currentZ = 2.2250738585072014e-308;
    double estimatedTime = 0.0;
    // Times the moves at the machine's limits.
    LC_GCodeTimer timer;
    std::vector<ColorSegment> rasterSegmentList;

    // The machine's distance mode as last written (G90/G91), and the position as the written words put the head
    // there, in word units (X mm, Y mm or A degrees, Z mm); relative words are taken from it so that rounding
    // never adds up over a job.
    bool relativeMode = false;
    double writtenX = 0.0;
    double writtenY = 0.0;
    double writtenZ = 0.0;
};
