// The material combo box's popup: tall rows of picture and text, a check mark on the current material.
#pragma once

#include <QList>

#include "flupickerpopup.h"

class VELUMKIT_EXPORT FluMaterialPopup : public FluPickerPopup {
    Q_OBJECT
public:
    explicit FluMaterialPopup(QWidget* parent = nullptr);

    // Image file paths, one per item.
    void setItemIcons(const QList<QString>& paths);

protected:
    FluPickerRow* createRow(int index) override;

private:
    QList<QString> m_itemIcons;
};
