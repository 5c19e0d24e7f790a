// The material combo box's popup: tall rows of picture and text, a check mark on the current material.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "velumkit_global.h"

class FluMaterialPopupPrivate;
class QListWidgetItem;

class VELUMKIT_EXPORT FluMaterialPopup : public QDialog {
    Q_OBJECT
public:
    explicit FluMaterialPopup(QWidget* parent = nullptr);
    ~FluMaterialPopup() override;

    // Image file paths, one per item.
    void setItemIcons(const QList<QString>& paths);
    void setItemTexts(const QList<QString>& texts);
    // Unscaled picture size of the rows.
    void setItemIconSize(int size);
    void setIndex(int index);
    // Scaled.
    void setFixedSize(int width, int height);
    void applyItemData();
    void applyStyleSheet();

signals:
    void collapsed();
    void itemClicked(int index);

public slots:
    void onItemClicked(QListWidgetItem* item);

protected:
    // The owner places the popup; the dialog's own placement on show is skipped.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<FluMaterialPopupPrivate> d;
};
