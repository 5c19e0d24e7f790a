// Where the lines a machine gets take its head on its axes, as the firmware reads them: the box of the cuts a job
// burns and of the corners a frame's jogs reach. Shared by the devices suite and the main window's road tests.
#pragma once

#include <QLatin1String>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <optional>

namespace machinelines {
// The box of the points added, none before the first.
struct Extent {
    std::optional<QRectF> box;
    void add(QPointF p)
    {
        if (!box) {
            box = QRectF(p, p);
            return;
        }
        box->setLeft(std::min(box->left(), p.x()));
        box->setRight(std::max(box->right(), p.x()));
        box->setTop(std::min(box->top(), p.y()));
        box->setBottom(std::max(box->bottom(), p.y()));
    }
};

// Follows the lines as GRBL moves: G90 and G91 stay in force, G53 counts the line's words from the machine's zero,
// other absolute words from the work zero; relative words from where the head stands. Jogs ("$J=") read alike.
// Keeps the box of the cuts (G1) and of the corners the jogs reach.
class MachineReader {
public:
    MachineReader(QPointF head, QPointF workOffset) : at(head), offset(workOffset) {}

    void read(QString line)
    {
        // Comments say nothing to the machine.
        line = line.section(u';', 0, 0);
        const bool jog = line.startsWith(QLatin1String("$J="));
        if (jog)
            line = line.mid(3);
        static const QRegularExpression word(QStringLiteral("([A-Z])\\s*([-+]?[0-9]*\\.?[0-9]+)"));
        bool machineWords = false;
        bool moves = false;
        bool cuts = false;
        std::optional<double> x;
        std::optional<double> y;
        for (auto it = word.globalMatch(line.toUpper()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QChar letter = m.captured(1).at(0);
            const double value = m.captured(2).toDouble();
            if (letter == u'G') {
                const int g = static_cast<int>(value);
                relative = g == 91 ? true : (g == 90 ? false : relative);
                machineWords = machineWords || g == 53;
                moves = moves || g == 0 || g == 1;
                cuts = cuts || g == 1;
            } else if (letter == u'X') {
                x = value;
            } else if (letter == u'Y') {
                y = value;
            }
        }
        if ((!x && !y) || (!jog && !moves))
            return;
        const QPointF from = at;
        const QPointF zero = machineWords ? QPointF() : offset;
        if (relative) {
            at += QPointF(x.value_or(0.0), y.value_or(0.0));
        } else {
            at = QPointF(x ? *x + zero.x() : at.x(), y ? *y + zero.y() : at.y());
        }
        // A frame goes round its corners; how the head came to the first is no part of it.
        if (jog) {
            jogs.add(at);
        } else if (cuts) {
            burns.add(from);
            burns.add(at);
        }
    }

    Extent burns;
    Extent jogs;

private:
    QPointF at;
    QPointF offset;
    bool relative = false;
};
} // namespace machinelines
