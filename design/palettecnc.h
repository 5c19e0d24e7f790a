// The CNC palette of a project tab: stock and tool library, the toolpath generators, and the list of the
// toolpaths the drawing's shapes carry.
#pragma once

#include <QModelIndex>
#include <QWidget>
#include <memory>

class DlgContour;
class DlgPocket;
class DlgStockSetup;
class DlgToolLibrary;
class PaletteCNCPrivate;
class ToolpathTreeViewModel;

class PaletteCNC : public QWidget {
    Q_OBJECT
public:
    explicit PaletteCNC(QWidget* parent = nullptr);
    ~PaletteCNC() override;

    // Null until the first use of its button.
    DlgStockSetup* getStockSetupDialog() const { return stockSetup; }
    DlgToolLibrary* getToolLibraryDialog() const { return toolLibrary; }
    DlgContour* getContourDialog() const { return contour; }
    DlgPocket* getPocketDialog() const { return pocket; }
    ToolpathTreeViewModel* getToolpathModel() const;
    // Lists the toolpaths the current drawing's shapes carry; the rows change only when those did. The toolpath the
    // selected shapes hold is the current row (none while they hold none or several), so a shape selected shows
    // what it holds; a row the user picked stays while that does not change.
    void updateToolpaths();

public slots:
    void onButtonStockSetupClicked();
    void onButtonToolLibraryClicked();
    void onButtonContourClicked();
    void onButtonPocketClicked();
    void onDialogStockSetupAccepted();
    void onDialogToolLibraryAccepted();
    void onDialogContourAccepted();
    void onDialogPocketAccepted();
    // An entry of the toolpath list's menu, for the toolpath of the row it opened on: each goes to the drawing
    // through the facade as one undo step. Edit opens the toolpath's form holding it, Rename edits the row's name.
    void onToolpathEntryChosen(int entry, const QModelIndex& index);
    // A name typed into a toolpath's row: taken, or refused in words.
    void onToolpathRenameAsked(int id, const QString& name);

protected:
    // The palette's dialogs belong to the design page: they go with it (a job page, another project or the laser
    // palette takes its place), keeping their values for the next time they are asked for.
    void hideEvent(QHideEvent* event) override;

private:
    friend class PaletteCNCPrivate;
    void createConnections();
    // A toolpath is given to the selection: with nothing selected the user is asked to select first.
    bool hasSelection() const;
    // A shape holds one toolpath: where selected shapes hold one already, the user is told that the new one named
    // so takes its place, and may keep it instead. True to go on.
    bool replaceAgreed(const QString& name);
    // The toolpath's form (a contour's or a pocket's) holding it, whose Confirm changes it.
    void editToolpath(int id);

    std::unique_ptr<PaletteCNCPrivate> d;
    // Made on first use with the palette as parent and kept, with the values the user left in them.
    DlgStockSetup* stockSetup = nullptr;
    DlgToolLibrary* toolLibrary = nullptr;
    DlgContour* contour = nullptr;
    DlgPocket* pocket = nullptr;
    // The toolpath the selected shapes held when the current row last followed them; -2 before the first time.
    int selectedToolpath = -2;
};
