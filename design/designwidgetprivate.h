// Children of the transform bar, its two menus, the validators and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DesignWidget;
class FluBasePoint;
class FluGridLayout;
class FluHBoxLayout;
class FluLineEdit;
class FluMenu;
class FluPushButton;
class FluToolButton;
class QAction;
class QDoubleValidator;
class QIntValidator;
class QLabel;
class QWidget;

// Holds the bar's widgets apart from its public header. DesignWidget owns this object, while the
// widgets belong to the bar, so the pointers here must not be deleted. They are null until setupUi
// has run, and the other methods rely on them.
class DesignWidgetPrivate : public QObject {
    Q_OBJECT
public:
    // Only stores the back pointer; the bar is still under construction at this point, so nothing
    // may be read through it yet.
    explicit DesignWidgetPrivate(DesignWidget* q) : q_ptr(q) {}

    // Runs once, before any other method here, and ends by calling retranslateUi and
    // applyStyleSheet itself.
    void setupUi(QWidget* bar);
    void retranslateUi(QWidget* bar);
    // The fields' unit, in the interface language.
    void showUnit();
    // Colours come from themeMode, so set that first when the theme changes.
    void applyStyleSheet(QWidget* bar);
    void createConnections();

    // Not owned. Gives access to the bar's unit factor and, through friendship, to its protected
    // slots.
    DesignWidget* q_ptr = nullptr;
    FluHBoxLayout* mainLayout = nullptr;
    FluBasePoint* basePoint = nullptr;
    FluGridLayout* gridLayout = nullptr;
    QLabel* labelX = nullptr;
    QLabel* labelW = nullptr;
    QLabel* labelY = nullptr;
    QLabel* labelH = nullptr;
    FluLineEdit* editX = nullptr;
    FluLineEdit* editW = nullptr;
    FluLineEdit* editY = nullptr;
    FluLineEdit* editH = nullptr;
    QLabel* unitX = nullptr;
    QLabel* unitW = nullptr;
    QLabel* unitY = nullptr;
    QLabel* unitH = nullptr;
    FluToolButton* buttonAspect = nullptr;
    QLabel* labelRotate = nullptr;
    FluLineEdit* editR = nullptr;
    FluToolButton* buttonMirrorH = nullptr;
    FluToolButton* buttonMirrorV = nullptr;
    FluToolButton* buttonAlign = nullptr;
    FluToolButton* buttonSpace = nullptr;
    FluToolButton* buttonArray = nullptr;
    FluToolButton* buttonArrayCircular = nullptr;
    FluToolButton* buttonUnion = nullptr;
    FluToolButton* buttonDifference = nullptr;
    FluToolButton* buttonIntersect = nullptr;
    FluToolButton* buttonSymDifference = nullptr;
    FluPushButton* buttonDone = nullptr;
    FluMenu* menuAlign = nullptr;
    FluMenu* menuSpace = nullptr;
    QAction* actionAlignLeft = nullptr;
    QAction* actionAlignCenter = nullptr;
    QAction* actionAlignRight = nullptr;
    QAction* actionAlignTop = nullptr;
    QAction* actionAlignMiddle = nullptr;
    QAction* actionAlignBottom = nullptr;
    QAction* actionSpaceH = nullptr;
    QAction* actionSpaceV = nullptr;
    QDoubleValidator* doubleValidator = nullptr;
    QIntValidator* intValidator = nullptr;
    // The theme that applyStyleSheet reads when it picks the colours.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
