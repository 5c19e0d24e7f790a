// Drop-down picker showing the current item's glyph and text; a click opens a popup listing the items.
#pragma once

#include <QFrame>
#include <QList>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluComboBoxPrivate;

class VELUMKIT_EXPORT FluComboBox : public QFrame {
    Q_OBJECT
public:
    explicit FluComboBox(QWidget* parent = nullptr);
    ~FluComboBox() override;

    void setIcon(FluIconType::IconName icon);
    void setText(const QString& text);
    QString getText() const;
    // Shows the item at index where the lists have it; emits nothing and leaves the popup alone.
    void setIndex(int index);
    int getIndex() const;
    // Neither redraws nor tells an open popup: the lists reach the popup at its next opening.
    void setItemIcons(const QList<FluIconType::IconName>& icons);
    void setItemTexts(const QList<QString>& texts);
    QList<QString> getItemTexts() const;
    void addItem(FluIconType::IconName icon, const QString& text);
    void addItem(const QString& text);

    // Margins of the inner row, scaled.
    void setContentsMargins(int left, int top, int right, int bottom);
    void setPopupFixedWidth(int width);
    // Most rows the popup shows at once.
    void setPopupFixedCandidate(int candidate);
    // Shows or hides an existing popup at once, without collapsed().
    void setPopupVisible(bool visible);
    // Rebuilds an existing popup's rows from the lists it received at its last opening.
    void applyPopupItemData();

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void indexChanged(int index);
    void clicked();

private:
    void openPopup();
    void pick(int index, bool hadIcons);

    std::unique_ptr<FluComboBoxPrivate> d;
};
