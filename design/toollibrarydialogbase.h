// The tool library dialog as the CNC palette opens it (nothing is read); the CNC folder registers its maker.
#pragma once

#include <QString>
#include <functional>

#include "fludialog.h"

class ToolLibraryDialogBase : public FluDialog {
    Q_OBJECT
public:
    using Factory = std::function<ToolLibraryDialogBase*(QWidget* parent)>;

    explicit ToolLibraryDialogBase(QWidget* parent = nullptr) : FluDialog(parent) {}

    static void setFactory(Factory factory);
    // Null while no maker is registered.
    static ToolLibraryDialogBase* create(QWidget* parent);
};
