// The caption, list and refresh button that the serial and Wi-Fi pages of the connect dialog are made of.
#pragma once

#include <QString>

class FluComboBox;
class FluToolButton;
class FluVBoxLayout;
class QLabel;
class QWidget;

struct ConnectPageRow {
    QLabel* caption = nullptr;
    FluComboBox* combo = nullptr;
    FluToolButton* refresh = nullptr;
};

// Adds the caption (14-pixel font) and, below it, the list showing that text beside its refresh button.
ConnectPageRow addConnectPageRow(QWidget* page, FluVBoxLayout* column, const QString& shown, int bottom);
