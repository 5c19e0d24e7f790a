// What the CNC palette needs of its toolpath list model; the laser folder provides the model and registers its
// maker at start.
#pragma once

#include <QAbstractItemModel>
#include <functional>

class ToolpathListModelBase : public QAbstractItemModel {
    Q_OBJECT
public:
    using Factory = std::function<ToolpathListModelBase*(QObject* parent)>;

    explicit ToolpathListModelBase(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

    static void setFactory(Factory factory);
    // Null while no maker is registered.
    static ToolpathListModelBase* create(QObject* parent);

    // Appends a top-level row with that title.
    virtual void addToolpath(const QString& title) = 0;
};
