// Vendor controller job writer: prints the drawing walk's moves as the job calls of the Veltra controllers.
#pragma once

#include <cstddef>
#include <string>

#include "lc_device.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_jobplacement.h"
#include "lc_jobsink.h"
#include "lc_jobwalk.h"
#include "lc_veltrarecord.h"
#include "rs_vector.h"

class LC_VeltraOutput;
class RS_EngraveConfig;
class RS_Graphic;

// One writer serves one job: create, setFileName(), setGenerateFile(), generate(), getEstimatedTime(), delete.
//
// LC_JobWalk decides what is cut and in which order (layers as the drawing first meets them, each shape its own
// array block that opens with its own travel); this writer turns each move into a job call and keeps the time.
// Nothing of the job is kept in memory: every call goes out as it is made. Calls are checked as they go: the
// first one refused ends the job there, and error() says which it was.
//
// It reads the machine settings from the copy it holds, so it may run on an export thread on a copy of the
// drawing (see LC_VeltraJob).
class LC_RivivIzeVeltra : private LC_JobSink {
public:
    static constexpr double OverscanTime = 0.025; // s the head runs on beyond picture rows
    // Pictures are dithered with this mode whatever their layer's: the controllers burn at one power per layer.
    static constexpr RS2::DitheringMode JobDithering = RS2::DitherNewsprint;
    // Layers go out in the order the drawing first meets them, each layer's shapes as they are met.
    static constexpr LC_JobWalk::LayerOrder JobOrder = LC_JobWalk::LayerOrder::FirstMet;

    // What the job engraves. The camera-alignment target leaves its fill layers (the marks) empty: each gets its
    // layer records and its block end, and nothing between.
    enum class Subject { Drawing, AlignTarget };

    // A copy of the current machine settings, taken on the calling thread.
    LC_RivivIzeVeltra();
    explicit LC_RivivIzeVeltra(const LC_Device::Settings& device, Subject subject = Subject::Drawing);
    ~LC_RivivIzeVeltra() override;
    LC_RivivIzeVeltra(const LC_RivivIzeVeltra&) = delete;
    LC_RivivIzeVeltra& operator=(const LC_RivivIzeVeltra&) = delete;

    void setFileName(const std::string& path) { fileName = path; }
    // True: the job goes to the file; false: it is streamed to the controller on the open link.
    void setGenerateFile(bool toFile) { generateFile = toFile; }

    // Writes the whole job through the link library, holding the link for this thread from the job's start to
    // its end. False when the job did not get through whole; a job file that was begun is then removed.
    bool generate(RS_Graphic* graphic);
    bool write(RS_Graphic* graphic);
    // The same job, its calls handed to output.
    bool write(RS_Graphic* graphic, LC_VeltraOutput& output);

    // What a job of the drawing cuts, as the walk's plan counts it: a job of nothing is neither written nor streamed.
    LC_ExportContent contentOf(RS_Graphic& graphic) const;
    // The process box the job's header gives (mm, low and high), counted as placementOf() says: machine points,
    // or distances from the head or the user origin. False when the job holds nothing.
    bool processBox(RS_Graphic& graphic, RS_Vector& low, RS_Vector& high);
    // Where the drawing's job runs: what its moves count from, and from which of its output points.
    LC_JobPlacement placementOf(RS_Graphic& graphic);
    // The same of the job last written or boxed.
    const LC_JobPlacement& placement() const { return placed; }

    // Why the job did not get through. A job that would cut nothing is not begun, as a file or on the link
    // (NothingToWrite).
    const std::string& error() const { return failure; }
    LC_FileFailure errorKind() const { return failureKind; }
    // What the last job found to cut in the drawing.
    const LC_ExportContent& content() const { return found; }
    // Seconds, truncated.
    long getEstimatedTime() const { return static_cast<long>(estimatedTime); }
    double estimatedSeconds() const { return estimatedTime; }
    // Calls handed on and taken.
    std::size_t callCount() const { return calls; }

    RS_Vector convertToVeltra(const RS_Vector& p) const { return walk.map(p); }

private:
    // The plan of what the job holds, the drawing's borders brought up to date first.
    LC_JobWalk::Plan planOf(RS_Graphic& graphic) const;
    // The plan's process box (output points) and where the job starts from.
    void place(const LC_JobWalk::Plan& held, RS_Vector& lo, RS_Vector& hi);
    // The job of the plan, its calls handed to output.
    bool writePlan(const LC_JobWalk::Plan& held, LC_VeltraOutput& output);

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

    // --- Records ---
    // Hands one call on unless the job has already stopped; false once it has.
    bool put(LC_VeltraRecord::Call call, double a = 0.0, double b = 0.0, double c = 0.0, double d = 0.0);
    void writeFileHeader(const RS_Vector& lo, const RS_Vector& hi);
    void writeLayerHeader(const RS_Vector& lo, const RS_Vector& hi, const RS_EngraveConfig& layer);
    void writeEntityHeader(const RS_Vector& lo, const RS_Vector& hi);
    // A travel (MoveTo) or cut (LineTo) to an output point, timed at speed.
    void veltraPath(LC_VeltraRecord::Call move, const RS_Vector& p, int speed);
    // An output point as the job gives it: from the job's start point, except in absolute coordinates.
    RS_Vector jobPoint(const RS_Vector& p) const { return placed.jobPoint(p); }

    LC_Device::Settings device;
    Subject subject = Subject::Drawing;
    int originMode = RS2::CutOriginAbsolute;
    // Where the job being written runs, once it is placed.
    LC_JobPlacement placed;
    LC_JobWalk walk;
    std::string fileName;
    bool generateFile = true;

    LC_VeltraOutput* output = nullptr;
    std::size_t calls = 0;
    bool started = false; // the job's start was taken
    bool stopped = false;
    std::string failure;
    LC_FileFailure failureKind = LC_FileFailure::Other;
    LC_ExportContent found;

    RS_Vector startPoint{0.0, 0.0};
    RS_Vector currentPosition{false};
    RS_Vector layerMin{false}; // output corners of the layer being written
    RS_Vector layerMax{false};
    bool inRows = false;
    bool beamOn = false;
    double estimatedTime = 0.0;
};
