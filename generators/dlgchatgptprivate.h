// Children of the image-generation panel.
#pragma once

#include <QObject>
#include <QPixmap>

#include "fluthemetype.h"

// Gathers the child widgets and state of the image-generation panel behind one QObject. The
// constructor creates no widget, so the pointers stay null until the interface is built. Two sets
// of waiting state stand side by side: a list row with a reply widget, and a list row with a
// label, picture, timer and angle.
class ChatGPTReply;
class DlgChatGPT;
class FluComboBox;
class FluImageSizeButton;
class FluLineEdit;
class FluPushButton;
class FluSlider;
class FluToolButton;
class PromptEdit;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

class DlgChatGPTPrivate : public QObject {
    Q_OBJECT
public:
    // Both counts are array bounds for the buttons below, so they must stay compile-time
    // constants.
    static constexpr int kAspectCount = 6;
    static constexpr int kExampleCount = 3;

    // The object gets no QObject parent here, so whoever creates it must delete it.
    explicit DlgChatGPTPrivate(DlgChatGPT* q) : q_ptr(q) {}

    void setupUi(QWidget* panel);
    void retranslateUi(QWidget* panel);
    void applyStyleSheet(QWidget* panel);
    // The rotating wait picture, kept as the chat's other way of waiting.
    void addWait();
    void clearWait();

public slots:
    void rotateImage();

public:
    DlgChatGPT* q_ptr = nullptr;
    QWidget* body = nullptr;
    QWidget* paramsWidget = nullptr;
    QLabel* modelTitle = nullptr;
    QWidget* modelWidget = nullptr;
    QLabel* modelPicture = nullptr;
    QLabel* modelName = nullptr;
    QLabel* ratioTitle = nullptr;
    // The empty braces null all six pointers; without them the elements would start indeterminate.
    FluImageSizeButton* aspectButtons[kAspectCount] = {};
    QLabel* numberTitle = nullptr;
    FluSlider* numberSlider = nullptr;
    QLabel* numberValue = nullptr;
    QLabel* seedTitle = nullptr;
    FluLineEdit* seedEdit = nullptr;
    FluToolButton* seedRefresh = nullptr;
    QLabel* stepsTitle = nullptr;
    FluSlider* stepsSlider = nullptr;
    QLabel* stepsValue = nullptr;
    QLabel* guidanceTitle = nullptr;
    FluSlider* guidanceSlider = nullptr;
    QLabel* guidanceValue = nullptr;
    QLabel* negativeTitle = nullptr;
    QPlainTextEdit* negativePrompt = nullptr;
    QPushButton* importButton = nullptr;
    QLabel* apiTitle = nullptr;
    FluComboBox* apiCombo = nullptr;
    QLabel* notice = nullptr;
    QListWidget* chatList = nullptr;
    FluPushButton* exampleButtons[kExampleCount] = {};
    QWidget* promptWidget = nullptr;
    PromptEdit* promptEdit = nullptr;
    FluToolButton* sendButton = nullptr;

    // List items are not QObjects: if the list deletes this row, the pointer keeps its old address
    // until code resets it.
    QListWidgetItem* waitRow = nullptr;
    ChatGPTReply* waitWidget = nullptr;
    bool promptFocused = false;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QListWidgetItem* waitLabelRow = nullptr;
    QLabel* waitLabel = nullptr;
    QPixmap waitPicture;
    QTimer* waitTimer = nullptr;
    double rotationAngle = 0.0;
};
