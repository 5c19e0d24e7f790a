// A captioned swatch showing what a dithering mode does to a fixed test picture (a grey ramp and grey patches),
// dithered by the routine image layers use.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

class DitherSamplePrivate;

// The picture of the swatch: drawn at its size when first shown, dithered on every mode change and show.
class DitherSamplePreview : public QWidget {
public:
    explicit DitherSamplePreview(QWidget* parent = nullptr);

    void setDitheringMode(int mode);
    const QImage& testPicture() const { return picture; }
    const QImage& ditheredPicture() const { return dithered; }
    // The grey ramp and patches at a size.
    static QImage drawTestPicture(const QSize& size);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture;
    QImage dithered;
};

class DitherSample : public QWidget {
    Q_OBJECT
public:
    explicit DitherSample(QWidget* parent = nullptr);
    ~DitherSample() override;

    void setImageMode(int mode);
    DitherSamplePreview* preview() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<DitherSamplePrivate> d;
};
