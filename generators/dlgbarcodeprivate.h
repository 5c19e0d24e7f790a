// Children of the barcode dialog.
#pragma once

#include <QObject>

// Keeps the barcode dialog's widgets, layouts and spacers in one QObject apart from the dialog,
// which owns it through a unique_ptr. Every pointer starts null, so none may be followed before
// the widgets have been built. Forward declarations are enough for pointers and spare whoever
// includes this the widget headers.
class DlgBarcode;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QWidget;

class DlgBarcodePrivate : public QObject {
    Q_OBJECT
public:
    // No parent is passed to QObject, so the object's lifetime rests with the dialog's unique_ptr
    // alone. q is only stored: the dialog outlives this object and is not deleted through it.
    explicit DlgBarcodePrivate(DlgBarcode* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);

    DlgBarcode* q_ptr = nullptr;
    QGridLayout* gridLayout = nullptr;
    QGroupBox* groupBox = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* bcFamilyLabel = nullptr;
    QComboBox* bcFamilyCombo = nullptr;
    QLabel* bcLabel = nullptr;
    QComboBox* bcCombo = nullptr;
    QLabel* codeLabel = nullptr;
    QLineEdit* codeEdit = nullptr;
    QPushButton* resetButton = nullptr;
    QLabel* optionsLabel = nullptr;
    QLineEdit* optionsEdit = nullptr;
    QGroupBox* bcodeBox = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    QCheckBox* includetextCheck = nullptr;
    QCheckBox* guardwhitespaceCheck = nullptr;
    QCheckBox* includecheckCheck = nullptr;
    QCheckBox* includecheckintextCheck = nullptr;
    QCheckBox* parseCheck = nullptr;
    QCheckBox* parsefncCheck = nullptr;
    QLabel* formatLabel = nullptr;
    QComboBox* formatCombo = nullptr;
    QLabel* eccLabel = nullptr;
    QComboBox* eccCombo = nullptr;
    QGroupBox* colorBox = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QPushButton* bgColorButton = nullptr;
    QLabel* bgLabel = nullptr;
    QPushButton* lnColorButton = nullptr;
    QLabel* linesLabel = nullptr;
    QPushButton* txtColorButton = nullptr;
    QLabel* txtLabel = nullptr;
    QSpacerItem* verticalSpacer = nullptr;
    QLabel* sampleLabel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QSpacerItem* horizontalSpacer = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
