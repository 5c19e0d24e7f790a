// Children of a scan offset row.
#pragma once

#include <array>

class QLabel;
class QWidget;

class ScanWidgetItemPrivate {
public:
    void setupUi(QWidget* row);

    // Speed, line offset, initial offset.
    std::array<QLabel*, 3> labels{};
    int layerId = 0;
};
