// Children of the layer settings dialog.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Builds, labels and colours the widgets of the layer settings dialog. The child pointers are null
// until setupUi has run, which the other two methods do not check in full: retranslateUi needs the
// buttons. Qt parenting owns the children, so nothing is deleted here.
class DlgProduceSettings;
class FluHBoxLayout;
class FluPushButton;
class FluVBoxLayout;
class ProduceSettingsExpand;
class ProduceSettingsSider;
class QWidget;

class DlgProduceSettingsPrivate : public QObject {
    Q_OBJECT
public:
    explicit DlgProduceSettingsPrivate(DlgProduceSettings* q) : q_ptr(q) {}

    void setupUi();
    void retranslateUi();
    void applyStyleSheet();

    DlgProduceSettings* q_ptr = nullptr;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    QWidget* body = nullptr;
    FluVBoxLayout* bodyLayout = nullptr;
    FluHBoxLayout* contentRow = nullptr;
    ProduceSettingsSider* sider = nullptr;
    ProduceSettingsExpand* expand = nullptr;
    FluHBoxLayout* buttonRow = nullptr;
    FluHBoxLayout* buttonInner = nullptr;
    FluPushButton* btnCancel = nullptr;
    FluPushButton* btnConfirm = nullptr;
};
