// Children of the tool form, the place of the tool it holds, and the theme and language it last applied.
#pragma once

#include <QObject>
#include <array>
#include <utility>

#include "cnctool.h"
#include "flulocaletype.h"
#include "fluthemetype.h"

class ClampedSpinBox;
class DlgToolEdit;
class FluGridLayout;
class FluLineEdit;
class FluPushButton;
class FluText;
class QWidget;

class DlgToolEditPrivate : public QObject {
    Q_OBJECT
public:
    // The form's number fields, top to bottom.
    enum Field { Number, Diameter, LineSpace, CutDepth, Rpm, FeedRate, IncisionRate, FieldCount };

    explicit DlgToolEditPrivate(DlgToolEdit* q) : q_ptr(q) {}

    void setupUi(QWidget* dialog);
    void retranslateUi(QWidget* dialog);
    void applyStyleSheet(QWidget* dialog);

    DlgToolEdit* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluGridLayout* grid = nullptr;
    FluText* textName = nullptr;
    FluLineEdit* editName = nullptr;
    std::array<FluText*, FieldCount> labels{};
    std::array<ClampedSpinBox*, FieldCount> fields{};
    std::array<FluText*, FieldCount> units{};
    FluText* textComment = nullptr;
    FluLineEdit* editComment = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonOk = nullptr;
    // The tool's place in the library; -1 for one it does not hold yet.
    int index = -1;
    // The library's tool the form was opened on: OK changes that one only, wherever the library holds it by then.
    CncTool given;
    // Millimetres per unit the length fields show (1, or 25.4 in inches); the feeds are that per minute.
    double mmPerUnit = 1.0;
    // What each field showed for the value in millimetres it was given.
    std::array<std::pair<double, double>, FieldCount> shown{};
    // The fields' decimals and ranges for the unit shown.
    void showUnit(double shownMmPerUnit);
    // A field's value in millimetres (or as it is, for a plain number).
    double millimetres(int field) const;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluLocaleType::LocaleMode localeMode = FluLocaleType::en_US;
};
