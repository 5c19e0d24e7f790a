// The modeless console: the connected machine's replies, and typed lines sent to it.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgConsolePrivate;
class FluLineEdit;
class FluPlainTextEdit;

class DlgConsole : public FluDialog {
    Q_OBJECT
public:
    explicit DlgConsole(QWidget* parent = nullptr);
    ~DlgConsole() override;

    FluPlainTextEdit* getLog() const;
    FluLineEdit* getInput() const;

public slots:
    void onBtnSendClicked();
    void onBtnEraseClicked();

private:
    std::unique_ptr<DlgConsolePrivate> d;
};
