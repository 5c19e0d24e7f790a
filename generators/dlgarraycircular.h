// The circular array dialog: copies of the selection turned about a centre in equal steps. The end angle, the
// step and the copies follow one another; while the dialog is open it drives the facade's circular-array tool
// (start, then a preview on every change) and commit() ends the tool after the modal run.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgArrayCircularPrivate;
class QC_ApplicationWindow;

class DlgArrayCircular : public FluDialog {
    Q_OBJECT
public:
    DlgArrayCircular(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~DlgArrayCircular() override;

    // The centre in the coordinates shown to the user (on the machine); sends no preview.
    void setEntityCenter(double x, double y);

    // Degrees; copy k is turned by start + k × step while k < copies.
    double getStartAngle() const;
    double getEndAngle() const;
    double getStepAngle() const;
    double getCopiesNum() const;
    double getCenterX() const;
    double getCenterY() const;

    // Sends every value: false starts the tool, true previews.
    void previewArrayCircular(bool preview);
    // What the main window does after exec: 1 (accepted) applies the array as one undo step, 0 (rejected) ends
    // the tool with the drawing unchanged; any other result sends nothing.
    void commit(int result);

protected slots:
    void onSpinStartValueChanged(double value);
    // Step := (end - start) / copies.
    void onSpinEndValueChanged(double value);
    // End := start + copies × step.
    void onSpinStepValueChanged(double value);
    // Step := (end - start) / copies.
    void onSpinCopiesValueChanged(double value);
    void onSpinCenterXValueChanged(double value);
    void onSpinCenterYValueChanged(double value);

protected:
    // Starts the tool and shows the first preview.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgArrayCircularPrivate;
    std::unique_ptr<DlgArrayCircularPrivate> d;
};
