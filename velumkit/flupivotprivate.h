// Model, view and style of a pivot.
#pragma once

#include <QObject>

#include "fluthemetype.h"

class FluPivot;
class FluPivotModel;
class FluPivotStyle;
class FluPivotView;

class FluPivotPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluPivotPrivate(FluPivot* q) : q_ptr(q) {}

    // Brings the marked tab in line with the view's current tab after tabs came or went.
    void _checkCurrentIndex();

    FluPivot* q_ptr = nullptr;
    int textPixelSize = 20;
    FluPivotModel* model = nullptr;
    FluPivotStyle* style = nullptr;
    FluPivotView* view = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
