// The modal job preview: the job's path, a slider that plays it, and the estimated processing time.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

class DlgPreviewPrivate;
struct LC_PreviewPicture;
class PreviewWidget;

class DlgPreview : public QDialog {
    Q_OBJECT
public:
    explicit DlgPreview(QWidget* parent = nullptr);
    ~DlgPreview() override;

    // Hands the arrays to the preview (see PreviewWidget::setPosition) and sets the slider to the whole job.
    void setPosition(const std::vector<float>* positions, const std::vector<float>* colours,
                     const std::vector<LC_PreviewPicture>* pictures = nullptr);
    void setEstimatedTime(long seconds);

    // "hh:mm:ss", hours not wrapped; a negative time shows as zero.
    static QString formatDuration(long seconds);

    PreviewWidget* previewWidget() const;

public slots:
    void onSliderValueChanged(int value);

private:
    std::unique_ptr<DlgPreviewPrivate> d;
};
