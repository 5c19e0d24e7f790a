// An empty floating tool bar frame: a rounded white body with a soft shadow, drawn inside its parent. The program
// defines it but places nothing on it and creates none yet.
#pragma once

#include <QDialog>

class QWidget;

class DlgFloatingToolBar : public QDialog {
    Q_OBJECT
public:
    explicit DlgFloatingToolBar(QWidget* parent = nullptr);

    QWidget* getBody() const { return body; }

private:
    QWidget* body = nullptr;
};
