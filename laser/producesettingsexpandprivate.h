// Children of the material browser.
#pragma once

#include <QObject>

// Holds the widget pointers of the material browser and the methods that create, caption and style
// them; setupUi must run first, as the other two use pointers that are null until then.
class FluGridLayout;
class FluPushButton;
class FluText;
class FluVBoxLayout;
class ProduceSettingsExpand;
class QListWidget;

class ProduceSettingsExpandPrivate : public QObject {
    Q_OBJECT
public:
    explicit ProduceSettingsExpandPrivate(ProduceSettingsExpand* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    // Back pointer to the widget that owns this object and parents the children.
    ProduceSettingsExpand* q_ptr = nullptr;
    FluVBoxLayout* layout = nullptr;
    FluText* title = nullptr;
    FluGridLayout* grid = nullptr;
    FluText* labMaterial = nullptr;
    QListWidget* listMaterial = nullptr;
    FluText* labThickness = nullptr;
    QListWidget* listThickness = nullptr;
    FluText* labProcess = nullptr;
    QListWidget* listProcess = nullptr;
    FluVBoxLayout* buttons = nullptr;
    FluPushButton* btnImport = nullptr;
    FluPushButton* btnExport = nullptr;
    FluPushButton* btnEdit = nullptr;
    FluPushButton* btnApply = nullptr;
};
