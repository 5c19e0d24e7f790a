// The font combo box's popup: every font name, each drawn in its own typeface.
#pragma once

#include <QDialog>
#include <QMap>
#include <memory>

#include "velumkit_global.h"

class FluFontPopupPrivate;
class QModelIndex;

class VELUMKIT_EXPORT FluFontPopup : public QDialog {
    Q_OBJECT
public:
    explicit FluFontPopup(QWidget* parent = nullptr);
    ~FluFontPopup() override;

    // The map of font names to file paths the popup lists; it stays the owner's. Setting it again after the
    // owner changed the map makes the next showing list the new fonts.
    void setFontInfos(QMap<QString, QString>* fontInfos);
    // Fills the one model of the popup from the map, unless it already lists it.
    void applyItemData();
    // The popup has no sheet of its own.
    void applyStyleSheet();

signals:
    void collapsed();
    void itemClicked(QString name);

public slots:
    void onItemClicked(QModelIndex index);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<FluFontPopupPrivate> d;
};
