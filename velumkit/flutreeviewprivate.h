// Companion of the tree view: the style that holds its sizes.
#pragma once

#include <QObject>

class FluTreeView;
class FluTreeViewStyle;

class FluTreeViewPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluTreeViewPrivate(FluTreeView* q) : q_ptr(q) {}

    FluTreeView* q_ptr = nullptr;
    FluTreeViewStyle* style = nullptr;
};
