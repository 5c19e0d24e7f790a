// The one-click creation dialog: a finger-jointed box, a rounded box with a flexible wall or an involute gear,
// chosen on a tab bar, set up in a form and shown in a preview; "确定" puts the shape into the drawing. A
// generator that refuses its parameters says why under the form, and the dialog stays open.
#pragma once

#include <QString>
#include <memory>

#include "fludialog.h"

class DlgCreationPrivate;
class QC_ApplicationWindow;

class DlgCreation : public FluDialog {
    Q_OBJECT
public:
    DlgCreation(QC_ApplicationWindow& facade, QWidget* parent = nullptr);
    ~DlgCreation() override;

    // Repaints the preview (the main window forwards the facade's creation-redraw request).
    void requestRedraw();
    // Why the last generation made nothing, in the user's language; empty while a shape is shown.
    QString refusalText() const;
    // The generator's reason in the user's language.
    static QString translatedReason(const QString& reason);

protected slots:
    // Shows that page and makes its shape with the parameters its generator last received.
    void onTabBarCurrentChanged(int index);
    // Puts the shape into the current drawing and closes with 1; a refused shape keeps the dialog open.
    void onBtnConfirmClicked();

protected:
    // Makes the shape of the selected page and fits the preview.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgCreationPrivate;
    std::unique_ptr<DlgCreationPrivate> d;
};
