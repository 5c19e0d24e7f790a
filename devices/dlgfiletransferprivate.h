// Children of the file upload notice.
#pragma once

#include <QObject>

// Keeps the upload notice's widgets and the steps that build, label, style and connect them; the
// dialog writes the file name and progress straight into these widgets.
class DlgFileTransfer;
class FluProgressBar;
class FluText;
class QWidget;

class DlgFileTransferPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgFileTransferPrivate(DlgFileTransfer* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    DlgFileTransfer* q_ptr = nullptr;
    QWidget* body = nullptr;
    FluText* titleLabel = nullptr;
    QWidget* fileInfo = nullptr;
    FluText* fileIcon = nullptr;
    FluText* fileNameLabel = nullptr;
    FluProgressBar* progressBar = nullptr;
    FluText* startLabel = nullptr;
    FluText* percentLabel = nullptr;
};
