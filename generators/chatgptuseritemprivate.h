// Children of a chat bubble.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds the label, layout and theme mode of one ChatGPTUserItem, which owns it.
class ChatGPTUserItem;
class FluHBoxLayout;
class QLabel;

class ChatGPTUserItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTUserItemPrivate(ChatGPTUserItem* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();

    ChatGPTUserItem* q_ptr = nullptr;
    FluHBoxLayout* layout = nullptr;
    QLabel* textLabel = nullptr;
    // FluThemeFollow is given this field's address; applyStyleSheet reads it to pick the fill.
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
