// The mode combo box's popup: every mode in one column, a check mark on the current one.
#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluModePopupPrivate;
class QListWidgetItem;

class VELUMKIT_EXPORT FluModePopup : public QDialog {
    Q_OBJECT
public:
    explicit FluModePopup(QWidget* parent = nullptr);
    ~FluModePopup() override;

    void setItemIcons(const QList<FluIconType::IconName>& icons);
    void setItemTexts(const QList<QString>& texts);
    // Unscaled glyph size of the rows; they scale it.
    void setItemIconSize(int size);
    // The row that carries the check mark when the rows are built.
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
    std::unique_ptr<FluModePopupPrivate> d;
};
