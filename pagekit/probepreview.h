// The background panel of the CNC page's probing controls: the frame and the axis legend, nothing else.
#pragma once

#include <QWidget>

class ProbePreview : public QWidget {
public:
    explicit ProbePreview(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
