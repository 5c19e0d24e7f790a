// Children of a chat picture.
#pragma once

#include <QObject>
#include <QString>

#include "chatpicturebuttons.h"

// Holds the child widgets and the picture path of one ChatGPTPreview, which owns it; the pointers
// are null until setupUi runs.
class ChatGPTPreview;
class FluHBoxLayout;
class QLabel;

class ChatGPTPreviewPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTPreviewPrivate(ChatGPTPreview* q) : q_ptr(q) {}

    void setupUi();

    ChatGPTPreview* q_ptr = nullptr;
    FluHBoxLayout* layout = nullptr;
    QLabel* picture = nullptr;
    ChatPictureButtons::Frame buttons;
    QString imagePath;
};
