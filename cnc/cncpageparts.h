// The pieces the parts of the CNC job page share: the context of its texts, its event-bus subscriptions, its control
// and icon buttons, its captioned button rows, its axis readings, the probe's results and speed choices.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "fluevent.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "pagelayout.h"

namespace CncPage {
constexpr const char* Context = "MainCNCWorkflow";
// The control panel's width.
constexpr int PanelWidth = 400;
// A reading not known yet.
constexpr double NoReading = std::numeric_limits<double>::quiet_NaN();
// The probe speed choices, in the combo box's order.
inline const char* const ProbeSpeeds[3] = {QT_TRANSLATE_NOOP("MainCNCWorkflow", "Low"),
                                           QT_TRANSLATE_NOOP("MainCNCWorkflow", "Medium"),
                                           QT_TRANSLATE_NOOP("MainCNCWorkflow", "Fast")};

inline QString text(const char* source) { return QCoreApplication::translate(Context, source); }

// The bus invokes the receiver's method (Q_INVOKABLE) for each event of the topic, as long as the receiver lives.
inline void subscribe(QObject* receiver, const char* topic, const char* method)
{
    auto* event = new FluEvent(QLatin1String(topic), QLatin1String(method), receiver);
    event->registerAndInit();
}

inline FluPushButton* controlButton(QWidget* parent)
{
    auto* button = new FluPushButton(parent);
    FluScale::setFixedHeight(button, 32);
    return button;
}

inline FluToolButton* iconButton(QWidget* parent, int side, FluToolButtonType::ButtonMode type)
{
    auto* button = new FluToolButton(parent);
    FluScale::setFixedSize(button, side, side);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setButtonType(type);
    return button;
}

// A reading of one axis (the gap after its colon), or a dash while it is not known.
inline QString reading(const char* axis, const char* gap, double value)
{
    if (std::isnan(value))
        return QLatin1String(axis) + QLatin1Char(':') + QLatin1String(gap) + QChar(0x2013);
    return QString::asprintf("%s:%s%.3f", axis, gap, value);
}

// A probe's result beside its button: nothing known until it probed.
inline QString probeText(double x, double y) { return reading("X", "", x) + u'\n' + reading("Y", "", y); }

// A bold caption over one row of buttons, 32 high, from column first on.
inline FluVBoxLayout* captionedRow(QWidget* owner, FluText*& caption, std::initializer_list<FluPushButton**> buttons,
                                   int first)
{
    auto* group = pageVbox(nullptr, 16);
    caption = pageBoldText(owner);
    group->addWidget(caption);
    auto* row = pageGrid(8);
    for (FluPushButton** button : buttons) {
        *button = controlButton(owner);
        row->addWidget(*button, 0, first++);
    }
    group->addLayout(row);
    return group;
}
} // namespace CncPage
