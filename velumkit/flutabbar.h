// Segmented tab strip: equal cells in a row, the current one filled with the accent colour.
#pragma once

#include <QFrame>
#include <memory>

#include "velumkit_global.h"

class FluTabBarPrivate;
class QListWidgetItem;

class VELUMKIT_EXPORT FluTabBar : public QFrame {
    Q_OBJECT
public:
    explicit FluTabBar(QWidget* parent = nullptr);
    ~FluTabBar() override;

    void addTab(const QString& text);
    void addTab(const QString& first, const QString& text);
    // Builds one cell per tab from the bar's current size; a second call adds a second set.
    void applyItemData();
    // Selects a cell; emits nothing.
    void setCurrentIndex(int index);
    int currentIndex() const;
    // Removes every tab and cell; the stored index stays.
    void clearTabs();

    void applyStyleSheet();

signals:
    // On every click of a cell, also of the current one.
    void currentChanged(int index);

public slots:
    void onItemClicked(QListWidgetItem* item);

private:
    std::unique_ptr<FluTabBarPrivate> d;
};
