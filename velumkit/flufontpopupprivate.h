// Children and model of the font popup.
#pragma once

#include <QMap>
#include <QObject>
#include <QString>

#include "fluthemetype.h"

class FluFontDelegate;
class FluFontPopup;
class QListView;
class QStandardItemModel;
class QVBoxLayout;

class FluFontPopupPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluFontPopupPrivate(FluFontPopup* q) : q_ptr(q) {}

    FluFontPopup* q_ptr = nullptr;
    QVBoxLayout* layout = nullptr;
    QListView* listView = nullptr;
    // Built at the first showing and kept; refilled only when the owner hands over its map again.
    QStandardItemModel* itemModel = nullptr;
    FluFontDelegate* delegate = nullptr;
    QMap<QString, QString>* fontInfos = nullptr;
    bool modelStale = true;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
