// What the program and the user sent to one connected machine and what it answered, in order, kept for the console
// from the connection on, whether the console was open or not.
#pragma once

#include <QString>
#include <QtGlobal>
#include <deque>

class MachineTranscript {
public:
    enum class Kind { Typed, Own, Reply };
    struct Entry {
        Kind kind = Kind::Typed;
        // The line sent, or the machine's answer.
        QString text;
        // Why the program sent a line of its own.
        QString why;
    };
    // A long session keeps its latest entries; the oldest go first.
    static constexpr qsizetype kKeptEntries = 10000;

    MachineTranscript();

    // Tells one connection's transcript from the next one's.
    quint64 serial() const { return id; }
    void addTyped(const QString& line);
    void addOwn(const QString& line, const QString& why);
    void addReply(const QString& answer);
    // Entries are numbered from the connection's first; those from firstIndex() up to endIndex() are kept.
    qsizetype firstIndex() const { return dropped; }
    qsizetype endIndex() const { return dropped + static_cast<qsizetype>(entries.size()); }
    const Entry& at(qsizetype index) const { return entries.at(static_cast<std::size_t>(index - dropped)); }

private:
    void add(Entry entry);

    quint64 id;
    qsizetype dropped = 0;
    std::deque<Entry> entries;
};
