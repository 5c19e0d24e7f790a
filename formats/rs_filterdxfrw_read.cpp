// DXF filter: dxflib reads the file on a thread of its own while the calling thread builds the drawing.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include <dl_dxf.h>

#include "rs_filterdxfrw.h"

namespace {

// Events go over in batches of this many; at most this many batches wait, which bounds the memory of a read
// that runs ahead of the building.
constexpr std::size_t DxfEventsPerBatch = 1024;
constexpr std::size_t DxfBatchesAhead = 4;

} // namespace

struct RS_FilterDXFRW::ReadEvent {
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
        // An entity the filter takes no callback for: text holds its DXF type.
        Skipped,
        EndEntity,
        EndSequence,
    };
    Kind kind = Kind::EndEntity;
    DL_Attributes attributes;
    RecordState record;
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

// Takes dxflib's callbacks on the reading thread and hands them to the building thread in batches. Without a
// thread of its own (none could be started) it hands each batch to the building at once.
class RS_FilterDXFRW::Recorder : public DL_CreationAdapter {
public:
    using Batch = std::vector<ReadEvent>;

    explicit Recorder(RS_FilterDXFRW* direct) : inline_(direct) { batch.reserve(DxfEventsPerBatch); }

    // --- Reading side ---
    void processCodeValuePair(unsigned int groupCode, const std::string& groupValue) override
    {
        track.take(groupCode, groupValue);
        if (groupCode == 0 && track.finishedUntaken()) {
            push(ReadEvent::Kind::Skipped).text = track.finished.type;
        }
    }
    void addComment(const std::string& comment) override { push(ReadEvent::Kind::Comment).text = comment; }
    void setVariableVector(const std::string& key, double v1, double v2, double v3, int code) override
    {
        ReadEvent& e = push(ReadEvent::Kind::VariableVector);
        e.text = key;
        e.vector[0] = v1;
        e.vector[1] = v2;
        e.vector[2] = v3;
        e.code = code;
    }
    void setVariableString(const std::string& key, const std::string& value, int code) override
    {
        ReadEvent& e = push(ReadEvent::Kind::VariableString);
        e.text = key;
        e.value = value;
        e.code = code;
    }
    void setVariableInt(const std::string& key, int value, int code) override
    {
        ReadEvent& e = push(ReadEvent::Kind::VariableInt);
        e.text = key;
        e.number = value;
        e.code = code;
    }
    void setVariableDouble(const std::string& key, double value, int code) override
    {
        ReadEvent& e = push(ReadEvent::Kind::VariableDouble);
        e.text = key;
        e.vector[0] = value;
        e.code = code;
    }
    void addLayer(const DL_LayerData& data) override { push(ReadEvent::Kind::Layer).data = data; }
    void addBlock(const DL_BlockData& data) override { push(ReadEvent::Kind::Block).data = data; }
    void endBlock() override { push(ReadEvent::Kind::EndBlock); }
    void addLine(const DL_LineData& data) override { push(ReadEvent::Kind::Line).data = data; }
    void addArc(const DL_ArcData& data) override { push(ReadEvent::Kind::Arc).data = data; }
    void addCircle(const DL_CircleData& data) override { push(ReadEvent::Kind::Circle).data = data; }
    void addEllipse(const DL_EllipseData& data) override { push(ReadEvent::Kind::Ellipse).data = data; }
    void addPolyline(const DL_PolylineData& data) override { push(ReadEvent::Kind::Polyline).data = data; }
    void addVertex(const DL_VertexData& data) override { push(ReadEvent::Kind::Vertex).data = data; }
    void addSpline(const DL_SplineData& data) override { push(ReadEvent::Kind::Spline).data = data; }
    void addControlPoint(const DL_ControlPointData& data) override { push(ReadEvent::Kind::ControlPoint).data = data; }
    void addFitPoint(const DL_FitPointData& data) override { push(ReadEvent::Kind::FitPoint).data = data; }
    void addKnot(const DL_KnotData& data) override { push(ReadEvent::Kind::Knot).data = data; }
    void addInsert(const DL_InsertData& data) override { push(ReadEvent::Kind::Insert).data = data; }
    void endEntity() override { push(ReadEvent::Kind::EndEntity); }
    void endSequence() override { push(ReadEvent::Kind::EndSequence); }

    // Runs dxflib over the file and hands over what is left; the outcome waits for the building side.
    void read(const std::string& path)
    {
        bool opened = false;
        std::exception_ptr error;
        try {
            DL_Dxf reader;
            opened = reader.in(path, this);
            handOver();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(mutex);
        readOk = opened;
        failure = error;
        finished = true;
        changed.notify_all();
    }

    // --- Building side ---
    // The next batch in file order, the one given back for reuse; false once the reading is over and every
    // batch is taken.
    bool next(Batch& taken)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (taken.capacity() > 0) {
            taken.clear();
            spare.push_back(std::move(taken));
            taken = Batch();
        }
        changed.wait(lock, [this] { return !ready.empty() || finished; });
        if (ready.empty()) {
            return false;
        }
        taken = std::move(ready.front());
        ready.pop_front();
        changed.notify_all();
        return true;
    }
    // The building side gave up: what is read from here on is dropped. The reading is not broken off inside
    // dxflib, whose reading would leave its file open.
    void stop()
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopped = true;
        changed.notify_all();
    }
    bool opened() const { return readOk; }
    std::exception_ptr error() const { return failure; }
    const RecordTrack& records() const { return track; }

private:
    ReadEvent& push(ReadEvent::Kind kind)
    {
        if (batch.size() == DxfEventsPerBatch) {
            handOver();
        }
        ReadEvent& e = batch.emplace_back();
        e.kind = kind;
        e.attributes = attributes;
        e.record = track.finished;
        return e;
    }

    void handOver()
    {
        if (batch.empty()) {
            return;
        }
        if (inline_ != nullptr) {
            for (const ReadEvent& e : batch) {
                inline_->replay(e);
            }
            batch.clear();
            return;
        }
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [this] { return ready.size() < DxfBatchesAhead || stopped; });
        if (stopped) {
            batch.clear();
            return;
        }
        ready.push_back(std::move(batch));
        if (spare.empty()) {
            batch = Batch();
            batch.reserve(DxfEventsPerBatch);
        } else {
            batch = std::move(spare.back());
            spare.pop_back();
        }
        changed.notify_all();
    }

    RS_FilterDXFRW* const inline_;
    RecordTrack track;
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

bool RS_FilterDXFRW::readFile(const std::string& path)
{
    // Parsing the text is about half of an import and needs nothing of the drawing: it runs beside the building,
    // which stays on this thread, as the drawing wants.
    Recorder recorder(nullptr);
    std::thread reading;
    try {
        reading = std::thread([&recorder, &path] { recorder.read(path); });
    } catch (const std::system_error&) {
        // No thread to be had: the reading builds as it goes, on this thread.
        Recorder direct(this);
        direct.read(path);
        track.sawSection = direct.records().sawSection;
        track.sawEof = direct.records().sawEof;
        track.paperEntities = direct.records().paperEntities;
        if (direct.error()) {
            std::rethrow_exception(direct.error());
        }
        return direct.opened();
    }
    try {
        Recorder::Batch batch;
        while (recorder.next(batch)) {
            for (const ReadEvent& e : batch) {
                replay(e);
            }
        }
    } catch (...) {
        recorder.stop();
        reading.join();
        throw;
    }
    reading.join();
    track.sawSection = recorder.records().sawSection;
    track.sawEof = recorder.records().sawEof;
    track.paperEntities = recorder.records().paperEntities;
    if (recorder.error()) {
        std::rethrow_exception(recorder.error());
    }
    return recorder.opened();
}

void RS_FilterDXFRW::replay(const ReadEvent& e)
{
    using Kind = ReadEvent::Kind;
    attributes = e.attributes;
    track.finished = e.record;
    switch (e.kind) {
    case Kind::Comment:
        addComment(e.text);
        break;
    case Kind::VariableVector:
        setVariableVector(e.text, e.vector[0], e.vector[1], e.vector[2], e.code);
        break;
    case Kind::VariableString:
        setVariableString(e.text, e.value, e.code);
        break;
    case Kind::VariableInt:
        setVariableInt(e.text, e.number, e.code);
        break;
    case Kind::VariableDouble:
        setVariableDouble(e.text, e.vector[0], e.code);
        break;
    case Kind::Layer:
        addLayer(std::get<DL_LayerData>(e.data));
        break;
    case Kind::Block:
        addBlock(std::get<DL_BlockData>(e.data));
        break;
    case Kind::EndBlock:
        endBlock();
        break;
    case Kind::Line:
        addLine(std::get<DL_LineData>(e.data));
        break;
    case Kind::Arc:
        addArc(std::get<DL_ArcData>(e.data));
        break;
    case Kind::Circle:
        addCircle(std::get<DL_CircleData>(e.data));
        break;
    case Kind::Ellipse:
        addEllipse(std::get<DL_EllipseData>(e.data));
        break;
    case Kind::Polyline:
        addPolyline(std::get<DL_PolylineData>(e.data));
        break;
    case Kind::Vertex:
        addVertex(std::get<DL_VertexData>(e.data));
        break;
    case Kind::Spline:
        addSpline(std::get<DL_SplineData>(e.data));
        break;
    case Kind::ControlPoint:
        addControlPoint(std::get<DL_ControlPointData>(e.data));
        break;
    case Kind::FitPoint:
        addFitPoint(std::get<DL_FitPointData>(e.data));
        break;
    case Kind::Knot:
        addKnot(std::get<DL_KnotData>(e.data));
        break;
    case Kind::Insert:
        addInsert(std::get<DL_InsertData>(e.data));
        break;
    case Kind::Skipped:
        finishPending();
        // A layout's entities are no part of the drawing.
        if (!inPaperSpace()) {
            noteSkipped(e.text);
        }
        break;
    case Kind::EndEntity:
        endEntity();
        break;
    case Kind::EndSequence:
        endSequence();
        break;
    }
}
