// The popup of a combo box: a borderless window listing the items, one row widget each.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluPopupPrivate;
class QListWidgetItem;

class VELUMKIT_EXPORT FluPopup : public QDialog {
    Q_OBJECT
public:
    explicit FluPopup(QWidget* parent = nullptr);
    ~FluPopup() override;

    void setItemIcons(const QList<FluIconType::IconName>& icons);
    void setItemTexts(const QList<QString>& texts);
    // Scaled.
    void setFixedSize(int width, int height);
    // Rebuilds every row from the lists last given.
    void applyItemData();
    void applyStyleSheet();

signals:
    void collapsed();
    void itemClicked(int index);

public slots:
    void onItemClicked(QListWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<FluPopupPrivate> d;
};
