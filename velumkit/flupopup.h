// The popup of a combo box: a borderless window listing the items, one row widget each.
#pragma once

#include <QList>

#include "fluicontype.h"
#include "flupickerpopup.h"

class VELUMKIT_EXPORT FluPopup : public FluPickerPopup {
    Q_OBJECT
public:
    explicit FluPopup(QWidget* parent = nullptr);

    void setItemIcons(const QList<FluIconType::IconName>& icons);

protected:
    FluPickerRow* createRow(int index) override;

private:
    QList<FluIconType::IconName> m_itemIcons;
};
