// Radio button with the library's font size and a ring indicator painted by its own style.
#include "fluradiobutton.h"

#include <QPalette>

#include "fluradiobuttonprivate.h"
#include "fluradiobuttonstyle.h"
#include "fluscale.h"
#include "flutheme.h"

namespace {
// Sets up a radio button with a scaled height and font, gives it a style object of its own, and
// has the companion object reapply the text colour whenever the theme changes.
constexpr int kRadioHeight = 20;
constexpr int kRadioPixelSize = 14;
} // namespace

void FluRadioButtonPrivate::onThemeChanged(FluThemeType::ThemeMode)
{
    // Black text in both themes.
    QPalette palette = q_ptr->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::black));
    q_ptr->setPalette(palette);
}

FluRadioButton::FluRadioButton(QWidget* parent) : QRadioButton(parent), d(std::make_unique<FluRadioButtonPrivate>(this))
{
    const float r = FluScale::ratio();
    FluScale::setFixedHeight(this, kRadioHeight);
    setFont(FluScale::withPixelSize(font(), FluScale::scaled(kRadioPixelSize, r)));
    auto* radioStyle = new FluRadioButtonStyle(nullptr);
    // setStyle() does not take ownership, so the button is made the parent and deletes the style.
    radioStyle->setParent(this);
    setStyle(radioStyle);
    // The signal reports later changes only, so the first palette is set by a direct call.
    d->onThemeChanged(FluTheme::getInstance()->getThemeMode());
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, d.get(), &FluRadioButtonPrivate::onThemeChanged);
}

FluRadioButton::FluRadioButton(const QString& text, QWidget* parent) : FluRadioButton(parent) { setText(text); }

FluRadioButton::~FluRadioButton() = default;
