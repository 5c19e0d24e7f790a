// Children of the image trace dialog.
#pragma once

#include <QObject>
#include <QString>

#include "flulocaletype.h"
#include "fluthemetype.h"

// Holds what the trace dialog's source file works on: the widgets, the picture's path and the
// facade that takes the finished values. The controls are grouped into two small structs, so that
// one helper can build a group and loops can handle several. The dialog owns this object, while Qt
// parents own the widgets it points to.
class DlgImageTrace;
class FluCheckBox;
class FluPushButton;
class FluSlider;
class FluSpinBox;
class FluText;
class ImageTraceView;
class QC_ApplicationWindow;
class QWidget;

class DlgImageTracePrivate : public QObject {
    Q_OBJECT
public:
    DlgImageTracePrivate(DlgImageTrace* dialog, QC_ApplicationWindow& facade) : q_ptr(dialog), facade(facade) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    void createConnections();

    // A slider's value shown beside it; its arrows move the slider.
    struct SliderRow {
        FluText* label = nullptr;
        // The getters read the slider, not the box, so this is the value that counts.
        FluSlider* slider = nullptr;
        FluSpinBox* box = nullptr;
    };
    SliderRow makeSliderRow(QWidget* parent, int minimum, int maximum, int value);
    // A ticked parameter and its value; unticked, the value box is off.
    struct TickedValue {
        FluCheckBox* check = nullptr;
        // With no slider behind it, this box holds the value itself, fractions included.
        FluSpinBox* box = nullptr;
    };
    TickedValue makeTickedValue(QWidget* parent, double value);

    DlgImageTrace* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;
    QString originalPath;

    QWidget* body = nullptr;
    ImageTraceView* view = nullptr;
    QWidget* paramsWidget = nullptr;
    SliderRow bright;
    SliderRow contrast;
    SliderRow whiten;
    SliderRow threshold;
    TickedValue turdSize;
    TickedValue alphaMax;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
};
