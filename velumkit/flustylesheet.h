// Style-sheet helpers shared by the styled widgets: colour literals, looks by state, and a cache of built sheets.
#pragma once

#include <QString>
#include <array>
#include <initializer_list>

class QWidget;

// One look of a widget state: colour literals "#RRGGBB", "#AARRGGBB" or "transparent".
struct FluLook {
    const char* background;
    const char* border;
    const char* text;
};

// The looks of one widget type in one theme, one per state.
struct FluLookSet {
    FluLook normal, hover, active, disabled;
};

namespace FluStyleSheet {
// A type that looks the same in every state.
constexpr FluLookSet same(const char* background, const char* border, const char* text)
{
    return {
        {background, border, text}, {background, border, text}, {background, border, text}, {background, border, text}};
}

enum class State : int { Normal = 0, Hover = 1, Active = 2, Disabled = 3 };

// Disabled wins, then active (pressed, or checkable and checked), then hover, then normal.
State stateOf(bool enabled, bool active, bool hovered);
const FluLook& lookOf(const FluLookSet& looks, State state);

// A colour literal as "#AARRGGBB" text; "transparent" gives "#00000000".
QString argb(const char* literal);

// Identifies one built sheet: the template it came from and every input that shapes its text.
// The current pixel ratio is part of the key, because templates carry scaled widths.
struct Key {
    Key(const char* templateText, std::initializer_list<int> inputs);
    bool operator==(const Key& other) const;

    const char* templateText;
    std::array<int, 6> inputs{};
    float ratio;
};

// The cached sheet, or null; the pointer is good until the next insert.
const QString* find(const Key& key);
QString insert(const Key& key, QString sheet);

// The sheet for key, built once by make and shared by every widget that asks for the same key afterwards.
template <typename Make> QString cached(const Key& key, Make&& make)
{
    if (const QString* hit = find(key))
        return *hit;
    return insert(key, make());
}

// Sets the sheet unless the widget already carries exactly this text: setting a sheet re-parses it and
// re-polishes the widget with all its children, which a hover over a panel of many widgets must not pay.
void apply(QWidget* widget, const QString& sheet);
} // namespace FluStyleSheet
