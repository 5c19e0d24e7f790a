// Children of the job preview dialog.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Gathers the job preview dialog's widgets, layouts and theme mode behind a pointer back to the
// dialog; the widget and layout pointers stay null until setupUi fills them.
class DlgPreview;
class FluHBoxLayout;
class FluSlider;
class FluVBoxLayout;
class PreviewWidget;
class QLabel;
class QWidget;

class DlgPreviewPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgPreviewPrivate(DlgPreview* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    // Takes its colours from themeMode, so set that field first.
    void applyStyleSheet();
    void createConnections();

    DlgPreview* q_ptr = nullptr;
    FluHBoxLayout* rootLayout = nullptr;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    PreviewWidget* preview = nullptr;
    FluSlider* slider = nullptr;
    FluHBoxLayout* labelRow = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* timeLabel = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
