// The frame of the glyph-and-text combo boxes: glyph, text and arrow in a row, one template for both kinds.
#pragma once

#include <QList>
#include <QString>

#include "fluicontype.h"
#include "fluthemetype.h"

class FluControlArrow;
class QFrame;
class QHBoxLayout;
class QLabel;
struct FluButtonState;

class FluComboFrame {
public:
    // Builds the row on the frame, which must carry the object name the template selects.
    void setupOn(QFrame* frame);
    // The glyph and text at position index of the lists, where the lists have them.
    void showItem(int index, const QList<FluIconType::IconName>& icons, const QList<QString>& texts);
    void setContentsMargins(int left, int top, int right, int bottom);
    void applyStyleSheet(QFrame* frame, FluThemeType::ThemeMode mode, const FluButtonState& state);

    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    FluControlArrow* arrow = nullptr;
};
