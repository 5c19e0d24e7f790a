// The offset dialog: a parallel outline of the selection, outward or inward, with mitred, bevelled or round
// corners; the originals stay. While it is open it drives the facade's offset tool (start, then a preview on
// every change); commit() ends the tool after the modal run.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgOffsetPrivate;
class QC_ApplicationWindow;

class DlgOffset : public FluDialog {
    Q_OBJECT
public:
    DlgOffset(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~DlgOffset() override;

    // The distance, negative for "Inward".
    double getOffset() const;
    // 0 "Corner" (mitred), 1 "Bevel", 2 "Round".
    int getCorner() const;

    // Sends the values with the originals kept: false starts the tool, true previews.
    void previewOffset(bool preview);
    // What the main window does after exec: 1 (accepted) adds the outline as one undo step, 0 (rejected) ends
    // the tool with the drawing unchanged; any other result sends nothing.
    void commit(int result);

protected slots:
    void onParamsValueChanged();

protected:
    // Starts the tool and shows the first preview.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgOffsetPrivate;
    std::unique_ptr<DlgOffsetPrivate> d;
};
