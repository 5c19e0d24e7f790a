// dxflib's side of a DXF import: the file read on a thread of its own, its callbacks handed over as events, in file
// order, to the thread that builds the drawing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include <dl_creationadapter.h>

#include "lc_dxfrecordtrack.h"

class LC_DxfRecorder : public DL_CreationAdapter {
public:
    // One callback, with the attributes and the handed-over record it came with.
    struct Event {
        enum class Kind : std::uint8_t {
            Comment,
            VariableVector,
            VariableString,
            VariableInt,
            VariableDouble,
            Layer,
            Block,
            EndBlock,
            Line,
            Arc,
            Circle,
            Ellipse,
            Polyline,
            Vertex,
            Spline,
            ControlPoint,
            FitPoint,
            Knot,
            Insert,
            // An entity without a callback of its own: text holds its DXF type.
            Skipped,
            EndEntity,
            EndSequence,
        };
        Kind kind = Kind::EndEntity;
        DL_Attributes attributes;
        LC_DxfRecordTrack::Record record;
        std::variant<std::monostate, DL_LayerData, DL_BlockData, DL_LineData, DL_ArcData, DL_CircleData, DL_EllipseData,
                     DL_PolylineData, DL_VertexData, DL_SplineData, DL_ControlPointData, DL_FitPointData, DL_KnotData,
                     DL_InsertData>
            data;
        // A comment, a variable's name or a skipped entity's type; a text variable's value.
        std::string text;
        std::string value;
        double vector[3] = {0.0, 0.0, 0.0};
        int number = 0;
        int code = 0;
    };
    using Replay = std::function<void(const Event&)>;
    // What the reading found beside the events: whether the file opened, and its sections, end marker and layouts.
    struct Outcome {
        bool opened = false;
        LC_DxfRecordTrack records;
    };

    // Reads the file with dxflib on a thread of its own while this thread replays its events in file order; without
    // a thread to be had, on this thread as it goes. The reader's exceptions, and the replay's, are passed on.
    static Outcome read(const std::string& path, const Replay& replay);

    void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override;
    void addComment(const std::string& comment) override;
    void setVariableVector(const std::string& key, double v1, double v2, double v3, int code) override;
    void setVariableString(const std::string& key, const std::string& value, int code) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void setVariableDouble(const std::string& key, double value, int code) override;
    void addLayer(const DL_LayerData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addPolyline(const DL_PolylineData& data) override;
    void addVertex(const DL_VertexData& data) override;
    void addSpline(const DL_SplineData& data) override;
    void addControlPoint(const DL_ControlPointData& data) override;
    void addFitPoint(const DL_FitPointData& data) override;
    void addKnot(const DL_KnotData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void endEntity() override;
    void endSequence() override;

private:
    using Batch = std::vector<Event>;

    // With direct, each batch is replayed at once on the reading thread.
    explicit LC_DxfRecorder(const Replay* direct);

    // Runs dxflib over the file and hands over what is left; the outcome waits for the building side.
    void run(const std::string& path);
    // The building side's next batch in file order, the one given back for reuse; false once the reading is over
    // and every batch is taken.
    bool next(Batch& taken);
    // The building side gave up: what is read from here on is dropped. The reading is not broken off inside
    // dxflib, whose reading would leave its file open.
    void stop();
    Event& push(Event::Kind kind);
    void handOver();

    const Replay* const direct;
    LC_DxfRecordTrack track;
    Batch batch;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> ready;
    std::vector<Batch> spare;
    bool stopped = false;
    bool finished = false;
    bool readOk = false;
    std::exception_ptr failure;
};
