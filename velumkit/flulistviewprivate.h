// Companion of the list view: the style that holds its sizes.
#pragma once

#include <QObject>

class FluListView;
class FluListViewStyle;

class FluListViewPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluListViewPrivate(FluListView* q) : q_ptr(q) {}

    FluListView* q_ptr = nullptr;
    FluListViewStyle* style = nullptr;
};
