// A scripted GRBL machine for the tests: it speaks GRBL's documented serial protocol on one end of a
// pseudo-terminal pair (a 128-byte receive buffer, "ok", "error:N" and "ALARM:N" replies, the realtime bytes
// "?", "!", "~", 0x18 and 0x85, status reports, and its banner after a reset).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QSerialPort>
#include <QStringList>

class GrblPeer : public QObject {
    Q_OBJECT
public:
    // GRBL's serial receive buffer.
    static constexpr int kReceiveBuffer = 128;
    static constexpr const char* kBanner = "Grbl 1.1h ['$' for help]";

    explicit GrblPeer(const QString& ptyPath, QObject* parent = nullptr);
    bool isOpen() const { return port.isOpen(); }

    // --- What the peer received ---
    QStringList lines;    // every complete line, in order
    QByteArray realtime;  // every realtime byte, in order
    QByteArray raw;       // everything
    int maxBufferUse = 0; // the most bytes waiting in the receive buffer at once
    bool overflowed = false;
    int statusQueries = 0; // "?" bytes received

    // --- Behaviour ---
    // Answer every line at once (default), or keep lines in the buffer until release().
    void setAutoAnswer(bool on) { autoAnswer = on; }
    // Answers the oldest n held lines.
    void release(int n);
    int heldLines() const { return static_cast<int>(held.size()); }
    int bufferUse() const;
    // Exact replies (each its own line) for an exact received line, instead of the machine's own.
    void setReply(const QString& line, const QStringList& replies) { scripted.insert(line, replies); }
    void setState(const QString& word) { state = word; }
    QString getState() const { return state; }
    void setPosition(double x, double y, double z, double a);
    // Reports with three axes only, as machines without a fourth do.
    void setThreeAxes(bool on) { threeAxes = on; }
    // The next status reports after a jog line say "Jog" this many times, then the previous state.
    void setJogReports(int count) { jogReports = count; }
    // After a reset the machine is locked until "$X" or "$H".
    void setAlarmAfterReset(bool on) { alarmAfterReset = on; }
    // Whether the laser or spindle is switched on by the modal state (M3 or M4 without M5 since).
    bool beamOn() const { return spindleWord != QLatin1String("M5"); }
    QString spindleModal() const { return spindleWord; }
    void sendLine(const QString& line);
    void close() { port.close(); }

private:
    void onReadyRead();
    void takeByte(char byte);
    void answer(const QString& line);
    QString statusReport();

    QSerialPort port;
    QByteArray partial;
    QList<QString> held;
    QMap<QString, QStringList> scripted;
    bool autoAnswer = true;
    QString state = QStringLiteral("Idle");
    QString stateBeforeJog;
    QString stateBeforeHold;
    double position[4] = {0, 0, 0, 0};
    bool threeAxes = false;
    int jogReports = 1;
    int jogReportsLeft = 0;
    bool alarmAfterReset = false;
    QString spindleWord = QStringLiteral("M5");
};
