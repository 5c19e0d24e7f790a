// Children and state of a tool button.
#pragma once

#include <QObject>
#include <QPointer>

#include "flubuttonstate.h"
#include "flutoolbuttonindicatortype.h"
#include "flumenu.h"
#include "flutoolbuttontype.h"
#include "fluthemetype.h"

class FluToolButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

class FluToolButtonPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluToolButtonPrivate(FluToolButton* q) : q_ptr(q) {}

    FluToolButton* q_ptr = nullptr;
    QHBoxLayout* outerLayout = nullptr;
    QHBoxLayout* innerLayout = nullptr;
    QGridLayout* grid = nullptr;
    QVBoxLayout* indicatorColumn = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* captionLabel = nullptr;
    QLabel* indicatorLabel = nullptr;
    QLabel* triangleLabel = nullptr;
    // Not owned: the owner may delete it, and a press must then find none.
    QPointer<FluMenu> menu;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluToolButtonType::ButtonMode buttonType = FluToolButtonType::General;
    FluToolButtonIndicatorType::IndicatorMode indicatorType = FluToolButtonIndicatorType::None;
    FluButtonState state;
};
