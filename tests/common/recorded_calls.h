// The commands a fake window received, in order, as "name" or "name(a,b,…)" with the numbers in the shortest form
// ("0.1", "-10", "3000"), and the base of the fakes of the main window's roles: installed while they live, each
// records into its own list or into one that fakes of several roles in a test share.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

class RecordedCalls {
public:
    QStringList calls;

    template <typename... Numbers> void record(const char* name, Numbers... numbers)
    {
        QStringList args;
        (args << ... << QString::number(static_cast<double>(numbers), 'g', 12));
        calls << (args.isEmpty() ? QString::fromLatin1(name)
                                 : QStringLiteral("%1(%2)").arg(QLatin1String(name), args.join(QLatin1Char(','))));
    }
    void recordText(const char* name, const QString& text)
    {
        calls << QStringLiteral("%1(%2)").arg(QLatin1String(name), text);
    }
};

template <typename Role> class RecordingFake : public Role {
public:
    explicit RecordingFake(RecordedCalls* shared = nullptr) : log(shared ? *shared : own) { Role::install(this); }
    ~RecordingFake() override { Role::uninstall(this); }

    RecordedCalls own;
    RecordedCalls& log;
    QStringList& calls = log.calls;
};

// Readable failures for the recorded calls.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{' << list.join(QStringLiteral(", ")).toStdString() << '}';
}
