// What the CNC page's top view shows: the pixels tinted like the program at the work origin (blue) or like the head's
// marker (cyan), antialiased edges over the grey work area included.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdlib>

inline int topViewTintCount(QWidget& view, bool cyan)
{
    const QImage shown = view.grab().toImage();
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            const bool blueish = c.blue() > c.red() + 60;
            const bool greenish = c.green() > c.red() + 60;
            count += blueish && (cyan ? greenish && std::abs(c.green() - c.blue()) < 40 : c.blue() > c.green() + 50);
        }
    }
    return count;
}
