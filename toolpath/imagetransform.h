// Brightness, contrast and a whitening band near white applied to an 8-bit grey picture, for the trace preview.
#pragma once

#include <QImage>
#include <QThread>

// The trace view calls run() directly on its own thread; notify() reaches it before run() returns.
class ImageTransform : public QThread {
    Q_OBJECT
public:
    explicit ImageTransform(QObject* parent = nullptr);

    void setImage(const QImage& image) { picture = image; }
    // Added to every grey level.
    void setBright(float value) { brightness = value; }
    // Every grey level is multiplied by it first.
    void setContrast(float value) { contrast = value; }
    // Levels closer to 255 than this are folded back below it, which lightens the near-white band.
    void setWhiten(float value) { whiten = value; }
    QImage getImage() const { return picture; }

    // Adjusts the picture in place; a missing or coloured picture is left alone and nothing is signalled.
    void run() override;

signals:
    void notify();

private:
    QImage picture;
    float brightness = 0.0f;
    float contrast = 1.0f;
    float whiten = 0.0f;
};
