// How a program widget's private form follows the theme and the language: it keeps both modes, re-applies its
// style sheet on a theme change and re-translates on a language change.
#pragma once

#include <QObject>

#include "flulocale.h"
#include "fluthemefollow.h"

namespace FormFollow {
// Form has themeMode, localeMode, applyStyleSheet(QWidget*) and retranslateUi(QWidget*); the connections live
// as long as the form, which the widget owns.
template <typename Form> void follow(Form* form, QWidget* widget)
{
    FluThemeFollow::follow(form, &form->themeMode, [form, widget] { form->applyStyleSheet(widget); });
    form->localeMode = FluLocale::getInstance()->getLocaleMode();
    QObject::connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, form,
                     [form, widget](FluLocaleType::LocaleMode mode) {
                         form->localeMode = mode;
                         form->retranslateUi(widget);
                     });
}
} // namespace FormFollow
