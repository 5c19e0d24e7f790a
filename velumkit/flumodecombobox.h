// Mode selector of the main tool bar: white glyph, text and arrow over the parent, a popup with every mode.
#pragma once

#include <QFrame>
#include <QList>
#include <memory>

#include "fluicontype.h"
#include "fluscale.h"
#include "velumkit_global.h"

class FluModeComboBoxPrivate;

class VELUMKIT_EXPORT FluModeComboBox : public QFrame, public FluFixedWidthListener {
    Q_OBJECT
public:
    explicit FluModeComboBox(QWidget* parent = nullptr);
    ~FluModeComboBox() override;

    void setIcon(FluIconType::IconName icon);
    // Scaled glyph pixel size.
    void setIconSize(int size);
    // A text wider than the combo box widens it to the text; a shorter one never narrows it.
    void setText(const QString& text);
    // Scaled text pixel size.
    void setTextSize(int size);
    void setIndex(int index);
    int getIndex() const;
    void setItemIcons(const QList<FluIconType::IconName>& icons);
    void setItemTexts(const QList<QString>& texts);
    void addItem(FluIconType::IconName icon, const QString& text);
    void addItem(const QString& text);
    // Unscaled glyph size of the popup rows.
    void setItemIconSize(int size);

    // The popup width in logical pixels; a fixed width given through FluScale sets it too, the later one wins.
    void setPopupFixedWidth(int width);
    // Only Qt::AlignRight changes the placement: the popup's right edge meets the combo box's.
    void setPopupAlignment(Qt::Alignment alignment);
    void applyPopupItemData();

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void indexChanged(int index);
    // Declared for the owner; the mode combo box does not emit it.
    void clicked();

private:
    // A fixed width given in logical pixels becomes the popup width too (until setPopupFixedWidth).
    void logicalFixedWidthSet(int width) override;
    void openPopup();
    void pick(int index, bool hadIcons);

    std::unique_ptr<FluModeComboBoxPrivate> d;
};
