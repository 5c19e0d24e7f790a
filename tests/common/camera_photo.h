// A photo of a machine bed for the camera tests and benchmarks: a grey ground with a dark grid every 40 pixels
// and four coloured blocks, so that any shift or distortion shows.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

inline QImage bedPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 196));
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 40, 40), 3));
    for (int x = 0; x < width; x += 40) {
        p.drawLine(x, 0, x, height);
    }
    for (int y = 0; y < height; y += 40) {
        p.drawLine(0, y, width, y);
    }
    p.fillRect(width / 8, height / 8, width / 10, height / 10, QColor(220, 30, 30));
    p.fillRect(width * 6 / 8, height / 8, width / 10, height / 10, QColor(30, 160, 40));
    p.fillRect(width * 6 / 8, height * 6 / 8, width / 10, height / 10, QColor(30, 60, 220));
    p.fillRect(width / 8, height * 6 / 8, width / 10, height / 10, QColor(240, 200, 30));
    return image;
}
