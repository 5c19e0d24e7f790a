// The relief preview dialog: one relief view of a picture the user picked, repainting only while shown.
#pragma once

#include <QString>
#include <memory>

#include "fludialog.h"

class DlgEmbossVisualizerPrivate;
class GLEmbossWidget;

class DlgEmbossVisualizer : public FluDialog {
    Q_OBJECT
public:
    explicit DlgEmbossVisualizer(QWidget* parent = nullptr);
    ~DlgEmbossVisualizer() override;

    // The picture shown from the next time the dialog is shown.
    void setOriginImage(const QString& path);
    GLEmbossWidget* view() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::unique_ptr<DlgEmbossVisualizerPrivate> d;
};
