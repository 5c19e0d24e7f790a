// What the CNC palette reads of the contour toolpath dialog; the CNC folder provides it and registers its maker.
#pragma once

#include <QString>
#include <functional>

#include "fludialog.h"

class ContourDialogBase : public FluDialog {
    Q_OBJECT
public:
    using Factory = std::function<ContourDialogBase*(QWidget* parent)>;

    explicit ContourDialogBase(QWidget* parent = nullptr) : FluDialog(parent) {}

    static void setFactory(Factory factory);
    // Null while no maker is registered.
    static ContourDialogBase* create(QWidget* parent);

    virtual QString getName() const = 0;
    virtual int getToolId() const = 0;
    // 0 current selection, 1 by layer.
    virtual int getFeatureMode() const = 0;
    virtual double getStartDepth() const = 0;
    virtual double getMaxDepth() const = 0;
    // 0 outside, 1 on the path, 2 inside.
    virtual int getContourMode() const = 0;
    virtual bool getEnableTabs() const = 0;
    virtual double getTabsWidth() const = 0;
    virtual double getTabsHeight() const = 0;
    virtual int getTabsCount() const = 0;
};
