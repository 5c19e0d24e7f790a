// Check box with the library's font size and a glyph indicator painted by its own style.
#include "flucheckbox.h"

#include "flucheckboxstyle.h"
#include "fluscale.h"

namespace {
constexpr int kCheckBoxPixelSize = 14;
constexpr int kCheckBoldWeight = 700;
constexpr int kCheckNormalWeight = 400;
} // namespace

FluCheckBox::FluCheckBox(QWidget* parent) : QCheckBox(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setObjectName(QStringLiteral("FluCheckBox"));
    auto* checkStyle = new FluCheckBoxStyle(nullptr);
    // QWidget::setStyle() takes no ownership, so the box becomes the parent and deletes the style
    // along with itself.
    checkStyle->setParent(this);
    setStyle(checkStyle);
    // The style sets a font only for its glyph, so the label text is drawn in this one.
    setFont(FluScale::withPixelSize(font(), FluScale::scaled(kCheckBoxPixelSize)));
}

FluCheckBox::FluCheckBox(const QString& text, QWidget* parent) : FluCheckBox(parent) { setText(text); }

int FluCheckBox::getBorderRadius() const { return m_borderRadius; }

void FluCheckBox::setBorderRadius(int radius)
{
    m_borderRadius = radius;
    emit pBorderRadiusChanged();
}

void FluCheckBox::setBold(bool bold)
{
    // Changing a copy of the current font keeps the scaled pixel size from the constructor; only
    // the weight differs.
    QFont copy = font();
    copy.setWeight(static_cast<QFont::Weight>(bold ? kCheckBoldWeight : kCheckNormalWeight));
    setFont(copy);
}
