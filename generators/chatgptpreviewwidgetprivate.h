// Children of the four-picture grid.
#pragma once

#include <QObject>

// Holds the grid and the four previews of a ChatGPTPreviewWidget, which owns it; the pointers are
// null until setupUi runs.
class ChatGPTPreview;
class ChatGPTPreviewWidget;
class FluGridLayout;

class ChatGPTPreviewWidgetPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTPreviewWidgetPrivate(ChatGPTPreviewWidget* q) : q_ptr(q) {}

    void setupUi();

    ChatGPTPreviewWidget* q_ptr = nullptr;
    FluGridLayout* grid = nullptr;
    ChatGPTPreview* previews[4] = {nullptr, nullptr, nullptr, nullptr};
};
