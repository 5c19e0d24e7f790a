// Combo box whose items carry a picture: picture, text and arrow; its popup lists tall rows of pictures.
#pragma once

#include <QFrame>
#include <QList>
#include <memory>

#include "velumkit_global.h"

class FluMaterialComboBoxPrivate;

class VELUMKIT_EXPORT FluMaterialComboBox : public QFrame {
    Q_OBJECT
public:
    explicit FluMaterialComboBox(QWidget* parent = nullptr);
    ~FluMaterialComboBox() override;

    // Loads the picture at path, squeezed into a square of the icon size.
    void setIcon(const QString& path);
    // Unscaled size of the pictures later setIcon calls show.
    void setIconSize(int size);
    void setText(const QString& text);
    // Scaled text pixel size.
    void setTextSize(int size);
    void setIndex(int index);
    int getIndex() const;
    // Image file paths, one per item.
    void setItemIcons(const QList<QString>& paths);
    void setItemTexts(const QList<QString>& texts);
    void addItem(const QString& icon, const QString& text);
    void addItem(const QString& text);
    // Unscaled picture size of the popup rows.
    void setItemIconSize(int size);

    // Kept for the owner; the popup takes the combo box's own width.
    void setPopupFixedWidth(int width);
    // The number of rows the popup is sized for, whatever the item count.
    void setPopupFixedCandidate(int candidate);
    void applyPopupItemData();

    void applyStyleSheet();

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void indexChanged(int index);
    // Declared for the owner; the material combo box does not emit it.
    void clicked();

private:
    void openPopup();
    void pick(int index, bool hadIcons);

    std::unique_ptr<FluMaterialComboBoxPrivate> d;
};
