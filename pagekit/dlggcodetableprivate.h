// Children of the G-code table dialog.
#pragma once

#include <QObject>

class DlgGCodeTable;
class QTableView;
class QWidget;

class DlgGCodeTablePrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgGCodeTablePrivate(DlgGCodeTable* q) : q_ptr(q) {}

    void setupUi();
    // The title in the interface's language, and the table shown again in it.
    void retranslateUi();
    void applyStyleSheet();

    DlgGCodeTable* q_ptr = nullptr;
    QWidget* body = nullptr;
    QTableView* table = nullptr;
};
