// Children and state of a tool button.
#pragma once

#include <QObject>

#include "flutoolbuttonindicatortype.h"
#include "flutoolbuttontype.h"
#include "fluthemetype.h"

class FluMenu;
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
    FluMenu* menu = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluToolButtonType::ButtonMode buttonType = FluToolButtonType::General;
    FluToolButtonIndicatorType::IndicatorMode indicatorType = FluToolButtonIndicatorType::None;
    bool hovered = false;
    bool pressed = false;
    bool checkable = false;
    bool checked = false;
};
