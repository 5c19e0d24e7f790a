// Base of the program's dialogs: a frameless dialog with the light app bar (title and close button).
#pragma once

#include <QDialog>
#include <memory>

#include "velumkit_global.h"

class FluDialogPrivate;

class VELUMKIT_EXPORT FluDialog : public QDialog {
    Q_OBJECT
public:
    explicit FluDialog(QWidget* parent = nullptr);
    ~FluDialog() override;

    // A fixed-size dialog is not resized from its border.
    void setIsFixedSize(bool fixedSize);
    // Centres the dialog in the available area of its screen; a maximised or full-screen dialog stays.
    void moveToCenter();

private:
    std::unique_ptr<FluDialogPrivate> d;
};
