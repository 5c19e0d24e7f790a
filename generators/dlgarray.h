// The rectangular array dialog: columns and rows of copies of the selection with a gap between neighbours. While
// it is open it drives the facade's array tool (start, then a preview on every change); commit() ends the tool
// after the modal run.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgArrayPrivate;
class QC_ApplicationWindow;

class DlgArray : public FluDialog {
    Q_OBJECT
public:
    DlgArray(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~DlgArray() override;

    // The counts are the fields truncated toward zero; the gaps are the empty space between copies.
    int getArrayRow() const;
    int getArrayColumn() const;
    double getArrayRowSpace() const;
    double getArrayColumnSpace() const;

    // Sends every value: false starts the tool, true previews.
    void previewArray(bool preview);
    // What the main window does after exec: 1 (accepted) applies the array as one undo step, 0 (rejected) ends
    // the tool with the drawing unchanged; any other result sends nothing.
    void commit(int result);

protected slots:
    void onParamsValueChanged();

protected:
    // Starts the tool and shows the first preview.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgArrayPrivate;
    std::unique_ptr<DlgArrayPrivate> d;
};
