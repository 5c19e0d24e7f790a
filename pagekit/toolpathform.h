// The rows the contour and pocket toolpath dialogs share (tool, features, cutting depth, path name and the two
// buttons) and the rule that refuses, before any toolpath is made, values no mill can cut.
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <utility>

#include <map>

#include "cnctool.h"
#include "lc_toolpathchanges.h"

class ClampedSpinBox;
class DlgToolEdit;
class RS_ToolpathConfig;
class FluDialog;
class FluLineEdit;
class FluMaterialComboBox;
class FluPushButton;
class FluText;
class FluToolButton;
class FluVBoxLayout;
class QObject;
class QWidget;

class ToolpathForm {
    Q_DECLARE_TR_FUNCTIONS(ToolpathForm)

public:
    // Logical pixels between the sections of a toolpath form.
    static constexpr int SectionGap = 24;

    // The shared texts, in this order in a dialog's table of source texts (translated in the dialog's context).
    enum Text {
        SelectTool,
        SelectFeatures,
        CurrentSelection,
        SelectByLayer,
        CuttingDepth,
        StartDepth,
        MaxDepth,
        Millimetres,
        Inches,
        StockTop,
        StockBottom,
        ToolpathSettings,
        PathName,
        Cancel,
        Confirm,
        TextCount
    };
    using Texts = std::array<const char*, TextCount>;

    // Rows from "Select Tool" down to the "Toolpath Settings" title; the depth fields keep a fixed width when
    // asked.
    void buildHead(QWidget* body, FluVBoxLayout* column, bool fixedDepthWidth);
    // The path name, a stretch and the centred button row.
    void buildTail(QWidget* body, FluVBoxLayout* column);
    void retranslate(const char* context, const Texts& texts);
    // The path name, followed by the number the drawing's next toolpath takes; a name typed before is replaced.
    void numberPathName(const QString& name);
    // A toolpath form's name followed by the next number of the drawing's one sequence: one past the highest that
    // ends a toolpath name of the drawing made so (a contour's or a pocket's, in the source language or the one
    // shown; those undo may bring back too), and never a name a toolpath has.
    static QString nextPathName(const QString& name);
    // Why a toolpath of the form (-1: a new one) may not take the name, in words; empty when it may.
    static QString nameRefusal(const QString& name, int toolpath);
    static QString nameRefusalText(LC_ToolpathChanges::NameRefusal refusal, const QString& name);

    // Fills the shared rows with a toolpath's values, which Confirm then changes (editedToolpath), not a new one.
    void showToolpath(const RS_ToolpathConfig& toolpath);
    // Back to making a new toolpath.
    void showNew() { editedToolpath = -1; }
    // The length fields show the length unit the user chose: at each show, a unit changed since the last one
    // turns the depth fields and more (each with its limit in millimetres) into it, their values kept. True when
    // it changed; the caller then names the unit again.
    bool followUnit(std::initializer_list<std::pair<ClampedSpinBox*, double>> more = {});
    // Names the shown length unit beside the depth fields, from the dialog's table of texts.
    void showUnitName(const char* context, const Texts& texts);
    // A length field's value in millimetres: as it was handed to showLength while the field shows what that showed.
    double millimetres(const ClampedSpinBox* field) const;
    // Shows a length of mm millimetres in the field, in the shown unit.
    void showLength(ClampedSpinBox* field, double mm);
    void applyStyleSheet();
    // The tool library's tools in the tool combo, their diameters in the shown unit; the chosen tool stays chosen
    // by its number wherever the library moves it, and one taken out leaves no tool chosen (the form says which).
    void showTools();

    // What a toolpath of the form's values needs of the shapes it is given: a path to follow, or a closed outline
    // with sides to keep to (a contour beside the line) or an inside to clear (a pocket), which an open path has not.
    enum class Needs { Path, Sides, Inside };

    // Cancel rejects the dialog, the confirming button confirms it, the stock buttons and the tool's edit button do
    // what they say, and the tools follow the library; the connections live as long as context. needs tells, at
    // each confirmation, what the form's values need; askLibrary opens the tool library.
    void connectCommon(FluDialog* dialog, QObject* context, std::function<Needs()> needs,
                       std::function<void()> askLibrary);
    // The depth of the stock's top into the start depth (top) or of its bottom into the maximum depth, in the shown
    // unit, from the stock the user set up; without one the form says so over itself and changes nothing.
    void takeStockDepth(FluDialog* dialog, bool top);
    // The chosen tool in the tool library's tool form over the dialog, whose OK changes it in the library and keeps
    // it chosen here; with none chosen, the tool library itself (askLibrary).
    void editTool(FluDialog* dialog, const std::function<void()>& askLibrary);
    // The feature button toggled stays as the click left it; the other is unchecked.
    void keepOneFeature(FluPushButton* toggled);

    // Chooses the library's tool of the kept one's number; without one, none is chosen and the refusal names it.
    void chooseTool(const LC_MillCut& kept);
    // The library's tool the combo shows.
    CncTool chosenTool() const;
    // Whether the combo shows one of the library's tools.
    bool toolChosen() const;
    // 0 current selection, 1 by layer, and 0 when neither is checked.
    int featureMode() const;
    // Empty when a toolpath can be made of the form's values for the selected shapes; otherwise why not, in words
    // for the user.
    QString refusal(Needs needs) const;
    // Commits the typed values, then accepts the dialog, or shows why the values are refused and leaves it open.
    void confirm(FluDialog* dialog, Needs needs) const;

    // A checkable picture button of the toolpath settings (a side of the outline, a clearing pattern). It keeps the
    // widget library's object name, which its look is keyed to: its name in the form goes to FieldProperty.
    static FluToolButton* settingButton(QWidget* parent, const char* picture, bool checked, const char* field);
    static constexpr const char* FieldProperty = "formField";

    // The toolpath Confirm changes; -1 while the form makes a new one.
    int editedToolpath = -1;
    // Millimetres per shown length unit: 1, or 25.4 while inches are shown.
    double mmPerUnit = 1.0;
    // The lengths handed to the fields, by what each field showed for them: a field left as it was hands them on
    // whole, not its rounding in the shown unit.
    std::map<const ClampedSpinBox*, std::pair<double, double>> shownLengths;
    // The shown unit's name, for the form's own words.
    QString unitName;
    // The tool form the edit button opens, made on first use as the dialog's child.
    DlgToolEdit* toolForm = nullptr;

    // The numbers and captions the combo lists, in its order; the number of the tool to keep chosen when the library
    // changes (-1 before the first fill) and its caption, which names it once it is taken out.
    QList<int> listedNumbers;
    QStringList listedCaptions;
    int wantedNumber = -1;
    // Below every number a tool may have: the tool once chosen is gone.
    static constexpr int kGoneNumber = LC_MillCut::MinNumber - 1;
    QString wantedCaption;

    FluText* textSelectTool = nullptr;
    FluText* pictureTool = nullptr;
    FluMaterialComboBox* comboTool = nullptr;
    FluToolButton* buttonToolEdit = nullptr;
    FluText* textSelectFeatures = nullptr;
    FluPushButton* buttonCurrentSelection = nullptr;
    FluPushButton* buttonSelectByLayer = nullptr;
    FluText* textCuttingDepth = nullptr;
    FluText* pictureDepth = nullptr;
    FluText* textStartDepth = nullptr;
    ClampedSpinBox* spinStartDepth = nullptr;
    FluText* unitStartDepth = nullptr;
    FluPushButton* buttonStockTop = nullptr;
    FluText* textMaxDepth = nullptr;
    ClampedSpinBox* spinMaxDepth = nullptr;
    FluText* unitMaxDepth = nullptr;
    FluPushButton* buttonStockBottom = nullptr;
    FluText* textToolpathSettings = nullptr;
    FluText* textPathName = nullptr;
    FluLineEdit* editPathName = nullptr;
    FluPushButton* buttonCancel = nullptr;
    FluPushButton* buttonConfirm = nullptr;
};
