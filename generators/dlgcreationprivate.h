// Children of the creation dialog.
#pragma once

#include <QObject>
#include <QString>

#include "flulocaletype.h"
#include "fluthemetype.h"

class CreationGear;
class CreationPreview;
class CreationRectangleBox;
class CreationRoundBox;
class DlgCreation;
class FluPushButton;
class FluTabBar;
class FluText;
class QC_ApplicationWindow;
class QTabWidget;
class QWidget;

class DlgCreationPrivate : public QObject {
    Q_OBJECT
public:
    DlgCreationPrivate(DlgCreation* dialog, QC_ApplicationWindow& facade) : q_ptr(dialog), facade(facade) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    void createConnections();

    // The selected page's shape with its generator's parameters, fitted into the preview.
    void generateCurrent();
    // Shows the outcome of a generation under the form.
    void showOutcome(bool created, const QString& reason);

    // The pages in tab order.
    enum Page { RectangleBox, RoundBox, Gear, PageCount };

    DlgCreation* q_ptr;
    QC_ApplicationWindow& facade;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::zh_CN;
    // The generator's own words for the last refusal; empty while a shape is shown.
    QString refusal;

    QWidget* body = nullptr;
    QWidget* leftPanel = nullptr;
    FluTabBar* tabBar = nullptr;
    QTabWidget* tabWidget = nullptr;
    CreationRectangleBox* rectangleBox = nullptr;
    CreationRoundBox* roundBox = nullptr;
    CreationGear* gear = nullptr;
    FluText* refusalLabel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
    CreationPreview* preview = nullptr;
};
