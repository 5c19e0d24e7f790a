// Interface languages the program can switch between; a meta-enumeration (values 0 to 58).
#pragma once

#include <QObject>

#include "velumkit_global.h"

namespace FluLocaleType {
// Numbers the languages by position from 0, so en_US is 3 and inserting an entry shifts the values
// of those after it. Registration with the meta-object system lets the names be read at run time.
Q_NAMESPACE_EXPORT(VELUMKIT_EXPORT)

enum LocaleMode : int {
    zh_CN,
    zh_TW,
    zh_HK,
    en_US,
    en_GB,
    en_AU,
    en_CA,
    en_IE,
    en_IN,
    en_NZ,
    en_SG,
    en_ZA,
    ar_EG,
    ar_IL,
    bg_BG,
    ca_ES,
    cs_CZ,
    da_DK,
    de_AT,
    de_CH,
    de_DE,
    de_LI,
    el_GR,
    es_ES,
    es_US,
    fi_FI,
    fr_BE,
    fr_CA,
    fr_CH,
    fr_FR,
    // The older code for Hebrew; in_ID below likewise uses the older one for Indonesian.
    iw_IL,
    hi_IN,
    hr_HR,
    hu_HU,
    in_ID,
    it_CH,
    it_IT,
    ja_JP,
    ko_KR,
    lt_LT,
    lv_LV,
    nb_NO,
    nl_BE,
    nl_NL,
    pl_PL,
    pt_BR,
    pt_PT,
    ro_RO,
    ru_RU,
    sk_SK,
    sl_SI,
    sr_RS,
    sv_SE,
    th_TH,
    tl_PH,
    tr_TR,
    uk_UA,
    vi_VN,
    my,
};
Q_ENUM_NS(LocaleMode)
} // namespace FluLocaleType
