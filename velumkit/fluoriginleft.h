// Origin picker item of the left column: the text, then its radio glyph at the right.
#pragma once

#include "fluoriginitem.h"

class VELUMKIT_EXPORT FluOriginLeft : public FluOriginItem {
    Q_OBJECT
public:
    // The text takes parent's font; without a parent, the item's own.
    explicit FluOriginLeft(QWidget* parent = nullptr);
};
