// The mode combo box's popup: every mode in one column, a check mark on the current one.
#pragma once

#include <QList>

#include "fluicontype.h"
#include "flupickerpopup.h"

class VELUMKIT_EXPORT FluModePopup : public FluPickerPopup {
    Q_OBJECT
public:
    explicit FluModePopup(QWidget* parent = nullptr);

    void setItemIcons(const QList<FluIconType::IconName>& icons);

protected:
    FluPickerRow* createRow(int index) override;

private:
    QList<FluIconType::IconName> m_itemIcons;
};
