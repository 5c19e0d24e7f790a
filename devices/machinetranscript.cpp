// The transcript of one connection to a machine.
#include "machinetranscript.h"

#include <atomic>
#include <utility>

namespace {
// Atomic, so transcripts made on different threads still get different serials; the first gets 1.
std::atomic<quint64> transcriptSerials{0};
} // namespace

MachineTranscript::MachineTranscript() : id(++transcriptSerials) {}

void MachineTranscript::addTyped(const QString& line) { add({Kind::Typed, line, QString()}); }

void MachineTranscript::addOwn(const QString& line, const QString& why) { add({Kind::Own, line, why}); }

void MachineTranscript::addReply(const QString& answer) { add({Kind::Reply, answer, QString()}); }

void MachineTranscript::add(Entry entry)
{
    entries.push_back(std::move(entry));
    // Each call adds one entry, so dropping one is enough. Counting it keeps later indexes
    // unchanged: after 10001 adds, firstIndex() is 1 and endIndex() 10001.
    if (static_cast<qsizetype>(entries.size()) > kKeptEntries) {
        entries.pop_front();
        ++dropped;
    }
}
