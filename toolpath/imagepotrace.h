// Traces the dark pixels of a grey picture into outlines with potrace, for the trace preview.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QThread>

#include <memory>

class LC_Potrace;

// The trace view calls run() directly on its own thread; notify() reaches it before run() returns.
class ImagePotrace : public QThread {
    Q_OBJECT
public:
    explicit ImagePotrace(QObject* parent = nullptr);
    ~ImagePotrace() override;

    // Not owned: it must live until run() has returned.
    void setImage(const QImage* image) { picture = image; }
    // Grey levels below it are traced.
    void setThreshold(int value) { threshold = value; }
    // Speckles of up to this many pixels are dropped.
    void setTurdSize(int value) { turdSize = value; }
    // Corner threshold: lower keeps more corners, higher rounds more.
    void setAlphaMax(double value) { alphaMax = value; }
    // Outer outlines and holes alike, in pixels of the traced picture, y growing downward.
    QPainterPath getPath() const { return path; }

    // On failure the message is logged, nothing is signalled and the last path stays.
    void run() override;

signals:
    void notify();

private:
    const QImage* picture = nullptr;
    int threshold = 128;
    int turdSize = 0;
    double alphaMax = 1.0;
    QPainterPath path;
    // The thresholded picture of the last run, kept while picture and threshold stay: a new speckle size or
    // corner threshold only traces again.
    std::unique_ptr<LC_Potrace> bitmap;
    qint64 bitmapPicture = 0;
    int bitmapThreshold = -1;
};
