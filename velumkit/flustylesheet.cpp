// Style-sheet helpers shared by the styled widgets: colour literals, looks by state, and a cache of built sheets.
#include "flustylesheet.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "fluscale.h"
#include "fluutils.h"

namespace FluStyleSheet {
// Found by the hash table through argument-dependent lookup.
size_t qHash(const Key& key, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, key.templateText);
    for (int value : key.inputs)
        seed = combine(seed, value);
    return combine(seed, key.ratio);
}
} // namespace FluStyleSheet

namespace {
const char* const kTransparentLiteral = "transparent";

// The widgets live on the GUI thread, so the cache needs no lock.
QHash<FluStyleSheet::Key, QString>& sheetCache()
{
    static QHash<FluStyleSheet::Key, QString> cache;
    return cache;
}
} // namespace

namespace FluStyleSheet {
State stateOf(bool enabled, bool active, bool hovered)
{
    if (!enabled)
        return State::Disabled;
    if (active)
        return State::Active;
    if (hovered)
        return State::Hover;
    return State::Normal;
}

const FluLook& lookOf(const FluLookSet& looks, State state)
{
    switch (state) {
    case State::Hover:
        return looks.hover;
    case State::Active:
        return looks.active;
    case State::Disabled:
        return looks.disabled;
    case State::Normal:
        break;
    }
    return looks.normal;
}

QString argb(const char* literal)
{
    // "#AARRGGBB" literals carry their alpha; QColor reads that form directly.
    const QColor color =
        std::strcmp(literal, kTransparentLiteral) == 0 ? QColor(Qt::transparent) : QColor(QLatin1String(literal));
    return FluUtils::colorToARGB(color);
}

Key::Key(const char* text, std::initializer_list<int> values) : templateText(text), ratio(FluScale::ratio())
{
    Q_ASSERT(values.size() <= inputs.size());
    std::copy(values.begin(), values.begin() + std::min(values.size(), inputs.size()), inputs.begin());
}

bool Key::operator==(const Key& other) const
{
    return templateText == other.templateText && inputs == other.inputs && ratio == other.ratio;
}

const QString* find(const Key& key)
{
    const auto& cache = sheetCache();
    const auto it = cache.constFind(key);
    return it == cache.constEnd() ? nullptr : &it.value();
}

QString insert(const Key& key, QString sheet)
{
    sheetCache().insert(key, sheet);
    return sheet;
}

void apply(QWidget* widget, const QString& sheet)
{
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}
} // namespace FluStyleSheet
