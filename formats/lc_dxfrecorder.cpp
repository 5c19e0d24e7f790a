// dxflib reads a DXF file on a thread of its own while the calling thread builds the drawing from its callbacks.
#include "lc_dxfrecorder.h"

#include <system_error>
#include <thread>
#include <utility>

#include <dl_dxf.h>

namespace {

// Events go over in batches of this many; at most this many batches wait, which bounds the memory of a read
// that runs ahead of the building.
constexpr std::size_t DxfEventsPerBatch = 1024;
// Counting the batch being filled and the one being replayed, up to six exist at once, so about 6
// x 1024 = 6144 events are held at the peak.
constexpr std::size_t DxfBatchesAhead = 4;

} // namespace

// With a replay given, full batches are run through it on the reading thread itself; with null
// they go through the queue to next().
LC_DxfRecorder::LC_DxfRecorder(const Replay* direct) : direct(direct) { batch.reserve(DxfEventsPerBatch); }

LC_DxfRecorder::Outcome LC_DxfRecorder::read(const std::string& path, const Replay& replay)
{
    // Parsing the text is about half of an import and needs nothing of the drawing: it runs beside the building,
    // which stays on this thread, as the drawing wants.
    LC_DxfRecorder recorder(nullptr);
    std::thread reading;
    try {
        // The thread holds references to the recorder and the path, so each way out of this
        // function from here on joins it first.
        reading = std::thread([&recorder, &path] { recorder.run(path); });
    } catch (const std::system_error&) {
        // No thread to be had: the reading builds as it goes, on this thread.
        LC_DxfRecorder onThisThread(&replay);
        // Replay runs inside run() here, so what it throws is caught there and comes back through
        // failure, just like an error of the reading.
        onThisThread.run(path);
        if (onThisThread.failure) {
            std::rethrow_exception(onThisThread.failure);
        }
        return {onThisThread.readOk, onThisThread.track};
    }
    try {
        Batch taken;
        while (recorder.next(taken)) {
            for (const Event& e : taken) {
                replay(e);
            }
        }
    } catch (...) {
        // The reader may be waiting in handOver() for room in the queue; without the stop the join
        // would never return.
        recorder.stop();
        reading.join();
        throw;
    }
    // The track is written without the lock while the file is read, so it may only be looked at
    // after the join.
    reading.join();
    if (recorder.failure) {
        std::rethrow_exception(recorder.failure);
    }
    return {recorder.readOk, recorder.track};
}

void LC_DxfRecorder::processCodeValuePair(unsigned int groupCode, const std::string& groupValue)
{
    // The track must see the pair first: a group code 0 opens the next record, and the question
    // below is about the one it ends.
    track.take(groupCode, groupValue);
    if (groupCode == 0 && track.finishedUntaken()) {
        push(Event::Kind::Skipped).text = track.finished.type;
    }
}

void LC_DxfRecorder::addComment(const std::string& comment) { push(Event::Kind::Comment).text = comment; }

void LC_DxfRecorder::setVariableVector(const std::string& key, double v1, double v2, double v3, int code)
{
    Event& e = push(Event::Kind::VariableVector);
    e.text = key;
    e.vector[0] = v1;
    e.vector[1] = v2;
    e.vector[2] = v3;
    e.code = code;
}

void LC_DxfRecorder::setVariableString(const std::string& key, const std::string& value, int code)
{
    Event& e = push(Event::Kind::VariableString);
    e.text = key;
    e.value = value;
    e.code = code;
}

void LC_DxfRecorder::setVariableInt(const std::string& key, int value, int code)
{
    Event& e = push(Event::Kind::VariableInt);
    e.text = key;
    e.number = value;
    e.code = code;
}

void LC_DxfRecorder::setVariableDouble(const std::string& key, double value, int code)
{
    Event& e = push(Event::Kind::VariableDouble);
    e.text = key;
    e.vector[0] = value;
    e.code = code;
}

void LC_DxfRecorder::addLayer(const DL_LayerData& data) { push(Event::Kind::Layer).data = data; }

void LC_DxfRecorder::addBlock(const DL_BlockData& data) { push(Event::Kind::Block).data = data; }

void LC_DxfRecorder::endBlock() { push(Event::Kind::EndBlock); }

void LC_DxfRecorder::addLine(const DL_LineData& data) { push(Event::Kind::Line).data = data; }

void LC_DxfRecorder::addArc(const DL_ArcData& data) { push(Event::Kind::Arc).data = data; }

void LC_DxfRecorder::addCircle(const DL_CircleData& data) { push(Event::Kind::Circle).data = data; }

void LC_DxfRecorder::addEllipse(const DL_EllipseData& data) { push(Event::Kind::Ellipse).data = data; }

void LC_DxfRecorder::addPolyline(const DL_PolylineData& data) { push(Event::Kind::Polyline).data = data; }

void LC_DxfRecorder::addVertex(const DL_VertexData& data) { push(Event::Kind::Vertex).data = data; }

void LC_DxfRecorder::addSpline(const DL_SplineData& data) { push(Event::Kind::Spline).data = data; }

void LC_DxfRecorder::addControlPoint(const DL_ControlPointData& data) { push(Event::Kind::ControlPoint).data = data; }

void LC_DxfRecorder::addFitPoint(const DL_FitPointData& data) { push(Event::Kind::FitPoint).data = data; }

void LC_DxfRecorder::addKnot(const DL_KnotData& data) { push(Event::Kind::Knot).data = data; }

void LC_DxfRecorder::addInsert(const DL_InsertData& data) { push(Event::Kind::Insert).data = data; }

void LC_DxfRecorder::endEntity() { push(Event::Kind::EndEntity); }

void LC_DxfRecorder::endSequence() { push(Event::Kind::EndSequence); }

void LC_DxfRecorder::run(const std::string& path)
{
    bool opened = false;
    std::exception_ptr error;
    try {
        DL_Dxf reader;
        opened = reader.in(path, this);
        // Hands over the last, partly filled batch: of 2500 events push() has sent 2048, and 452
        // are left for here.
        handOver();
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it is carried over to
        // the calling thread instead.
        error = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex);
    readOk = opened;
    failure = error;
    finished = true;
    changed.notify_all();
}

bool LC_DxfRecorder::next(Batch& taken)
{
    std::unique_lock<std::mutex> lock(mutex);
    // A batch with capacity has been replayed already; it goes back to the reader emptied, with
    // its memory kept. The first call brings a fresh one and skips this.
    if (taken.capacity() > 0) {
        taken.clear();
        spare.push_back(std::move(taken));
        taken = Batch();
    }
    // The queue is looked at before the finished flag counts, so batches still waiting at the end
    // of the file are all taken before false is returned.
    changed.wait(lock, [this] { return !ready.empty() || finished; });
    if (ready.empty()) {
        return false;
    }
    taken = std::move(ready.front());
    ready.pop_front();
    changed.notify_all();
    return true;
}

void LC_DxfRecorder::stop()
{
    std::lock_guard<std::mutex> lock(mutex);
    // This does not break off the parsing: the reader runs on to the end of the file, and
    // handOver() drops its batches.
    stopped = true;
    changed.notify_all();
}

LC_DxfRecorder::Event& LC_DxfRecorder::push(Event::Kind kind)
{
    // A full batch goes before the new event is added, not after, because the caller still fills
    // in the event returned. That reference holds only until the next push.
    if (batch.size() == DxfEventsPerBatch) {
        handOver();
    }
    Event& e = batch.emplace_back();
    e.kind = kind;
    // Attributes and record are copied into the event, since the reader has moved on to later ones
    // by the time it is replayed.
    e.attributes = attributes;
    e.record = track.finished;
    return e;
}

void LC_DxfRecorder::handOver()
{
    if (batch.empty()) {
        return;
    }
    if (direct != nullptr) {
        for (const Event& e : batch) {
            (*direct)(e);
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
        // A returned batch still has its capacity, so a long file settles into reusing a few
        // allocations.
        batch = std::move(spare.back());
        spare.pop_back();
    }
    changed.notify_all();
}
