// The tips header of the camera alignment wizard's pages.
#include "cameraaligntips.h"

#include <QCoreApplication>
#include <QPixmap>

#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"

namespace {
const char* const InformationIcon = ":/res/drawable/img_toast_information.png";
constexpr int IconSide = 16;
} // namespace

// Returns the struct by value, which copies only pointers. The two widgets belong to parent, but
// the layout has no owner until the page adds it to its own layout.
CameraAlignTips CameraAlignTips::make(QWidget* parent)
{
    CameraAlignTips tips;
    tips.layout = new FluHBoxLayout();
    tips.layout->setSpacing(8);
    tips.layout->setContentsMargins(0, 0, 0, 0);
    tips.icon = new FluText(parent);
    FluScale::setFixedSize(tips.icon, IconSide, IconSide);
    const int side = FluScale::scaled(IconSide);
    // The image is resized to the side length in use; ignoring the aspect ratio makes it exactly
    // square whatever the file's proportions.
    tips.icon->setPixmap(QPixmap(QString::fromLatin1(InformationIcon))
                             .scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    tips.title = new FluText(parent);
    tips.title->setBold(true);
    tips.layout->addWidget(tips.icon);
    tips.layout->addWidget(tips.title);
    tips.layout->addStretch();
    tips.retranslate();
    return tips;
}

void CameraAlignTips::retranslate()
{
    // The struct is not a QObject and has no tr(), so the translation context is named explicitly.
    title->setText(QCoreApplication::translate("CameraAlignTips", "Tips for action"));
}
