// Base of the program's main window: a frameless main window with the app bar along its top edge.
#pragma once

#include <QMainWindow>
#include <memory>

#include "velumkit_global.h"

class FluAppBar;
class FluWindowPrivate;

class VELUMKIT_EXPORT FluWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit FluWindow(QWidget* parent = nullptr);
    ~FluWindow() override;

    FluAppBar* getAppBar() const;
    void setIsFixedSize(bool fixedSize);

public slots:
    // The app bar's signals land here; the program overrides them.
    virtual void onCloseButtonClicked();
    virtual void onProjectTabAddClicked();
    virtual void onProjectTabCurrentChanged(int index);
    virtual void onProjectTabCloseRequested(int index);
    virtual void onWorkflowButtonClicked();

private:
    std::unique_ptr<FluWindowPrivate> d;
};
