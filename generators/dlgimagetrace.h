// The image trace dialog: a picture traced to outlines with a live preview, tuned by brightness, contrast and
// whitening (the grey adjustment) and by threshold, speckle size and corner smoothness (the trace). It never
// touches the drawing: commit() hands the values to the facade's trace tool after the modal run.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class DlgImageTracePrivate;
class ImageTraceView;
class QC_ApplicationWindow;

class DlgImageTrace : public QDialog {
    Q_OBJECT
public:
    DlgImageTrace(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~DlgImageTrace() override;

    // The picture to trace; the preview loads it when the dialog is shown.
    void setOriginalPath(const QString& path);
    QString getOriginalPath() const;

    // -60 to 60, 0 leaves the picture as it is.
    float getBright() const;
    // 0.4 to 1.6, 1 leaves the picture as it is.
    float getContrast() const;
    float getWhiten() const;
    // Grey levels below it are traced.
    int getThreshold() const;
    // Speckles of up to this many pixels are dropped: the field truncated toward zero, 0 while unticked.
    int getTurdSize() const;
    // Potrace's corner threshold; the default 1 while unticked.
    double getAlphaMax() const;

    // What the main window does after exec: on 1 (accepted) the picture is traced into the drawing; checkImage
    // fits the outlines over the selected picture, else they cover the page. Any other result adds nothing.
    void commit(int result, bool checkImage);

    ImageTraceView* traceView() const;

public slots:
    // Adjusts the picture again, then traces it.
    void onTransformChanged();
    // Traces the adjusted picture again.
    void onPotraceChanged();

protected:
    // Loads the picture, adjusts and traces it.
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<DlgImageTracePrivate> d;
};
