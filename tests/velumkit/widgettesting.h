// Shared by the widget tests: synthetic input, pixel reading, a hand-driven animation clock and the theme fixture.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QDeadlineTimer>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "appsetup.h"
#include "flutheme.h"

namespace WidgetTesting {
inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void click(QWidget* widget, QPoint pos = QPoint(2, 2))
{
    sendMouse(widget, QEvent::MouseButtonPress, pos);
    sendMouse(widget, QEvent::MouseButtonRelease, pos);
}

inline void sendEnter(QWidget* widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &event);
}

inline void sendLeave(QWidget* widget)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

// The colour a paint of `over` leaves on an opaque `backdrop`.
inline QColor composite(const QColor& over, const QColor& backdrop)
{
    const double a = over.alphaF();
    auto mix = [a](int top, int bottom) { return static_cast<int>(top * a + bottom * (1.0 - a) + 0.5); };
    return QColor(mix(over.red(), backdrop.red()), mix(over.green(), backdrop.green()),
                  mix(over.blue(), backdrop.blue()));
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Each channel lies between those of a and b (a blend of the two, as antialiased edges give).
inline bool between(const QColor& c, const QColor& a, const QColor& b, int tolerance = 2)
{
    auto inside = [tolerance](int v, int x, int y) {
        return v >= std::min(x, y) - tolerance && v <= std::max(x, y) + tolerance;
    };
    return inside(c.red(), a.red(), b.red()) && inside(c.green(), a.green(), b.green())
        && inside(c.blue(), a.blue(), b.blue());
}

inline QColor pixel(const QImage& image, QPoint at) { return QColor(image.pixel(at)).toRgb(); }

inline QString describe(const QColor& c) { return c.name(QColor::HexArgb); }

// Count of pixels close to a colour inside a rectangle.
inline int countNear(const QImage& image, const QColor& colour, QRect area, int tolerance = 24)
{
    int count = 0;
    area = area.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (near(pixel(image, QPoint(x, y)), colour, tolerance))
                ++count;
    return count;
}

// Fills the widget's background with one colour, so painted looks are read against a known backdrop.
inline void setBackdrop(QWidget* widget, const QColor& colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
}

// The page colour the rendered sheets are shown on in each theme.
inline QColor themeBackdrop(FluThemeType::ThemeMode theme)
{
    return theme == FluThemeType::Dark ? QColor(0x2B, 0x2B, 0x2B) : QColor(Qt::white);
}

// Processes events until the condition holds or the time is up; the time only matters for a broken run.
template <typename Condition> bool waitUntil(Condition condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Animations advance only when a test says so, so their middle and end are reached without waiting.
// Qt starts and stops its animation timer through a chain of queued calls, hence the rounds of event
// processing around each step.
class ManualAnimationClock : public QAnimationDriver {
public:
    ManualAnimationClock() { install(); }
    ~ManualAnimationClock() override { uninstall(); }
    void advanceBy(qint64 ms)
    {
        settle();
        m_elapsed += ms;
        advance();
        settle();
    }
    static void settle()
    {
        for (int round = 0; round < kQueuedRounds; ++round)
            QCoreApplication::processEvents();
    }
    qint64 elapsed() const override { return m_elapsed; }

protected:
    // Time counts from the start of the animations that made the clock run.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    static constexpr int kQueuedRounds = 3;
    qint64 m_elapsed = 0;
};

// Light theme before and after each test, with the library's fonts registered.
class ThemedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureFluApplication();
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    }
    void TearDown() override { FluTheme::getInstance()->setThemeMode(FluThemeType::Light); }
};
} // namespace WidgetTesting
