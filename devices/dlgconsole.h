// The modeless console: the lines typed and the lines the program sent on its own to the connected machine, and its
// replies, from the connection on (kept by the connection's controller, shown whole when the console opens).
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<DlgConsolePrivate> d;
};
