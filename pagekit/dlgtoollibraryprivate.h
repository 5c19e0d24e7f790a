// Children of the tool library window, the list of the library's tools, and the theme and language it last
// applied.
#pragma once

#include <QObject>

#include "flulocaletype.h"
#include "fluthemetype.h"

class DlgToolEdit;
class DlgToolLibrary;
class FluComboBox;
class FluGridLayout;
class FluPushButton;
class FluText;
class QStandardItemModel;
class QTreeView;
class QWidget;
struct CncTool;

class DlgToolLibraryPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgToolLibraryPrivate(DlgToolLibrary* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);
    // The library's tools as the list's rows, one caption each, the chosen row kept where it still is.
    void showTools();
    // The tool's name, number, geometry and cutting parameters in the detail area.
    void showDetails(const CncTool& tool);

    DlgToolLibrary* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluGridLayout* mainGrid = nullptr;
    FluText* textDevice = nullptr;
    FluComboBox* comboDevice = nullptr;
    FluText* textMaterial = nullptr;
    FluComboBox* comboMaterial = nullptr;
    QTreeView* treeView = nullptr;
    QStandardItemModel* toolModel = nullptr;
    QWidget* detailWidget = nullptr;
    FluText* textToolName = nullptr;
    FluText* textToolNumber = nullptr;
    FluGridLayout* detailGrid = nullptr;
    FluText* textGeometry = nullptr;
    FluText* textDiameter = nullptr;
    FluText* valueDiameter = nullptr;
    FluText* textCuttingParameters = nullptr;
    FluText* textLineSpace = nullptr;
    FluText* valueLineSpace = nullptr;
    FluText* textCutDepth = nullptr;
    FluText* valueCutDepth = nullptr;
    FluText* textRpm = nullptr;
    FluText* valueRpm = nullptr;
    FluText* textFeedRate = nullptr;
    FluText* valueFeedRate = nullptr;
    FluText* textIncisionRate = nullptr;
    FluText* valueIncisionRate = nullptr;
    FluText* textComment = nullptr;
    FluText* valueComment = nullptr;
    FluText* pictureTool = nullptr;
    FluPushButton* buttonEdit = nullptr;
    FluPushButton* buttonCopy = nullptr;
    FluPushButton* buttonDelete = nullptr;
    FluPushButton* buttonImport = nullptr;
    FluPushButton* buttonExport = nullptr;
    FluPushButton* buttonAddTool = nullptr;
    FluPushButton* buttonAddGroup = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonSelect = nullptr;
    // The row whose tool the details show; -1 while they show the sample values.
    int shownRow = -1;
    // Millimetres per unit the list and the details show lengths in: 1, or 25.4 while inches are chosen.
    double mmPerUnit = 1.0;
    // The shown unit's names, for lengths and for feeds.
    QString lengthUnit() const;
    QString feedUnit() const;
    // Made on first use and kept.
    DlgToolEdit* toolForm = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
