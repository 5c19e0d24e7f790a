// Mode selector of the main tool bar: white glyph, text and arrow over the parent, a popup with every mode.
#pragma once

#include <QFrame>
#include <QList>
#include <memory>

#include "fluicontype.h"
#include "velumkit_global.h"

class FluModeComboBoxPrivate;

class VELUMKIT_EXPORT FluModeComboBox : public QFrame {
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

    // Scaled; the width forms also keep the unscaled width as the popup width.
    void setFixedWidth(int width);
    void setFixedHeight(int height);
    void setFixedSize(int width, int height);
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
    void openPopup();
    void pick(int index, bool hadIcons);

    std::unique_ptr<FluModeComboBoxPrivate> d;
};
