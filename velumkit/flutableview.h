// Table view with a transparent background, the library's scroll bars, a whole-row hover highlight and flat headers.
#pragma once

#include <QTableView>
#include <memory>

#include "velumkit_global.h"

class FluTableViewPrivate;

class VELUMKIT_EXPORT FluTableView : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int pHeaderMargin READ getHeaderMargin WRITE setHeaderMargin NOTIFY pHeaderMarginChanged)
public:
    explicit FluTableView(QWidget* parent = nullptr);
    ~FluTableView() override;

    // Unscaled pixels; negative values are ignored.
    void setHeaderMargin(int margin);
    int getHeaderMargin() const;

signals:
    // Declared for the property; the style announces the change.
    void pHeaderMarginChanged();
    void tableViewShow();
    void tableViewHide();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setHoverRow(int row);

    std::unique_ptr<FluTableViewPrivate> d;
};
