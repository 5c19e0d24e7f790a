// Children of the contour toolpath dialog and the theme and language it last applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"
#include "toolpathform.h"

class ClampedSpinBox;
class DlgContour;
class FluCheckBox;
class FluGridLayout;
class FluHBoxLayout;
class FluText;
class FluToolButton;
class FluVBoxLayout;
class QSpacerItem;
class QWidget;

class DlgContourPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgContourPrivate(DlgContour* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    // The tab fields usable only with the box checked, and the note when the tabs would leave the outline uncut.
    void showTabs();

    DlgContour* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    ToolpathForm form;
    FluHBoxLayout* sideRow = nullptr;
    FluToolButton* buttonPathOutside = nullptr;
    FluToolButton* buttonPathNoOffset = nullptr;
    FluToolButton* buttonPathInside = nullptr;
    FluCheckBox* checkTabs = nullptr;
    FluGridLayout* tabsGrid = nullptr;
    FluText* pictureTabsWidth = nullptr;
    FluText* textTabsWidth = nullptr;
    ClampedSpinBox* spinTabsWidth = nullptr;
    FluText* unitTabsWidth = nullptr;
    FluText* pictureTabsHeight = nullptr;
    FluText* textTabsHeight = nullptr;
    ClampedSpinBox* spinTabsHeight = nullptr;
    FluText* unitTabsHeight = nullptr;
    FluText* pictureTabsCount = nullptr;
    FluText* textTabsCount = nullptr;
    ClampedSpinBox* spinTabsCount = nullptr;
    FluText* noteTabs = nullptr;
    QSpacerItem* gapAfterTabs = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
