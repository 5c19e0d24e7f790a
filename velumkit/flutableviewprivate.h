// Companion of the table view: the style that holds its sizes and hover row.
#pragma once

#include <QObject>

class FluTableView;
class FluTableViewStyle;

class FluTableViewPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluTableViewPrivate(FluTableView* q) : q_ptr(q) {}

    FluTableView* q_ptr = nullptr;
    FluTableViewStyle* style = nullptr;
};
