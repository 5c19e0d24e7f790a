// The creation dialog's preview pane: the facade's creation preview, sized to the pane when it is shown and
// painted into it.
#pragma once

#include <QWidget>

class QC_ApplicationWindow;

class CreationPreview : public QWidget {
    Q_OBJECT
public:
    CreationPreview(QC_ApplicationWindow& facade, QWidget* parent = nullptr);

    // Schedules a repaint (the facade's generators ask for one after each generation).
    void responseRedraw();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QC_ApplicationWindow& facade;
};
