// Children of the file-sent notice.
#pragma once

#include <QObject>

// Keeps the widgets of the file-sent notice and the steps that build, label, style and connect
// them, on behalf of the dialog that owns it.
class DlgFileTransferCompleted;
class FluPushButton;
class FluText;
class QLabel;
class QWidget;

class DlgFileTransferCompletedPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgFileTransferCompletedPrivate(DlgFileTransferCompleted* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();
    void createConnections();

    DlgFileTransferCompleted* q_ptr = nullptr;
    QWidget* body = nullptr;
    // A text label showing an icon glyph, as arrowIcon is, and so coloured by the style sheet; the
    // two light pictures are pixmaps.
    FluText* infoIcon = nullptr;
    FluText* titleLabel = nullptr;
    FluText* messageLabel = nullptr;
    QWidget* prompt = nullptr;
    QLabel* ledBefore = nullptr;
    FluText* arrowIcon = nullptr;
    QLabel* ledAfter = nullptr;
    FluPushButton* cancelButton = nullptr;
    FluPushButton* okButton = nullptr;
};
