// Page 1 of the camera alignment wizard: frame the target on the material, focus, cut it and stop; and the four
// target points in work millimetres that the clicked markers are paired with.
#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>
#include <memory>

class CameraAlignProducePrivate;

class CameraAlignProduce : public QWidget {
    Q_OBJECT
public:
    explicit CameraAlignProduce(QWidget* parent = nullptr);
    ~CameraAlignProduce() override;

    // The target's marker centres in work millimetres: (minX, minY), (maxX, minY), (maxX, maxY), (minX, maxY).
    // Empty when no target was read.
    QList<QPointF> getProducePoints() const;
    // The path of the target's job in the cache directory.
    static QString jobPath();
    // The target file where the program ships it; empty when it is missing.
    static QString targetPath();
    // Why the target cannot be framed or cut.
    static QString targetMissingText();
    // Which target maker every call to the facade names: the G-code one, unless the current device is the
    // vendor's controller.
    static bool alignIsGCode();

public slots:
    void onBtnFrameClicked();
    void onBtnFocusClicked();
    void onBtnProduceStartClicked();
    void onBtnProduceStopClicked();

private:
    void createConnections();
    std::unique_ptr<CameraAlignProducePrivate> d;
};

// The picture beside the instructions: what the cut target looks like.
class SampleImage : public QWidget {
    Q_OBJECT
public:
    explicit SampleImage(QWidget* parent = nullptr);
    // The width and height of text in the widget's font at 13 pixels, laid out on one line or wrapped.
    QSize measureContent(const QString& text) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
