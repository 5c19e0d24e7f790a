// Origin picker item of the right column: the radio glyph at the left, then the text.
#pragma once

#include "fluoriginitem.h"

class VELUMKIT_EXPORT FluOriginRight : public FluOriginItem {
    Q_OBJECT
public:
    // The text takes parent's font; without a parent, the item's own.
    explicit FluOriginRight(QWidget* parent = nullptr);
};
