// One row of a picker's popup: a glyph or picture, a text and, in popups that mark the current item, a check mark,
// on a plate that turns blue under the pointer.
#include "flupickerrow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "fluglyph.h"
#include "flupickerrowprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Lays out an icon label, a text and an optional check mark in one line and recolours them as the
// pointer enters or leaves. The Look passed by a subclass fixes the sizes, the sheet template and
// whether a check label exists. The row filters its own events: eventFilter records the hover flag
// and calls applyStyleSheet, which picks the colours from that flag and the theme. The popup
// supplies index, text and mark after construction.
constexpr int kRowPixelSize = 14;
const char* const kRowHovered = "#34AEFF";
const char* const kRowResting = "#00000000";
const char* const kRowTextLight = "#333333";
const char* const kRowTextOnBlue = "#FFFFFF";
const char* const kRowCheckResting = "#34AEFF";
} // namespace

FluPickerRow::FluPickerRow(const Look& look, QWidget* parent)
    : QFrame(parent), d(std::make_unique<FluPickerRowPrivate>(this))
{
    // Only the pointer is kept, and it also serves as part of the cache key, so the template must
    // outlive the row.
    d->sheetTemplate = look.sheetTemplate;
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QString::fromLatin1(look.objectName));

    // The ratio is read once so that all sizes of the row agree. With a spacing of 4 and side
    // margins of 16, a ratio of 1.5 gives 6 and 24.
    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(FluScale::scaled(look.spacing, r));
    d->layout->setContentsMargins(FluScale::scaled(look.leftMargin, r), 0, FluScale::scaled(look.rightMargin, r), 0);
    const QFont labelFont = FluScale::withPixelSize(font(), FluScale::scaled(kRowPixelSize, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    // A hidden widget takes no room in the layout, so the text starts at the left margin until the
    // icon label is shown.
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    // The text takes all spare width, which pushes the check mark to the right edge.
    d->textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    d->textLabel->setFont(labelFont);
    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    if (look.withCheck) {
        d->checkLabel = new QLabel(this);
        // The sheet's #Check rule finds the label by this name and can colour it apart from the
        // text.
        d->checkLabel->setObjectName(QStringLiteral("Check"));
        d->checkLabel->setFont(FluGlyph::font(FluScale::scaled(kRowPixelSize, r)));
        d->checkLabel->setText(FluGlyph::text(FluIconType::MenuCheck));
        d->checkLabel->hide();
        d->layout->addWidget(d->checkLabel);
    }
    installEventFilter(this);
}

FluPickerRow::~FluPickerRow() = default;

void FluPickerRow::setIndex(int index) { d->index = index; }

int FluPickerRow::getIndex() const { return d->index; }

void FluPickerRow::setText(const QString& text) { d->textLabel->setText(text); }

void FluPickerRow::setChecked(bool checked)
{
    if (d->checkLabel)
        d->checkLabel->setVisible(checked);
}

QLabel* FluPickerRow::iconLabel() const { return d->iconLabel; }

void FluPickerRow::wrapText() { d->textLabel->setWordWrap(true); }

void FluPickerRow::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    const bool hovered = d->hovered;
    // Theme and hover flag are in the key, so a template has at most four sheets, shared by the
    // rows that use it.
    FluStyleSheet::apply(this, FluStyleSheet::cached({d->sheetTemplate, {theme, int(hovered)}}, [&] {
                             // Text on the blue plate and every text of the dark theme is white.
                             const char* text = (hovered || theme == 1) ? kRowTextOnBlue : kRowTextLight;
                             QString sheet = QString::fromLatin1(d->sheetTemplate)
                                                 .arg(FluStyleSheet::argb(hovered ? kRowHovered : kRowResting))
                                                 .arg(FluStyleSheet::argb(text));
                             // Templates for rows without a check mark may lack this marker, and
                             // arg would log a warning with nothing to replace. On the blue plate
                             // the mark turns white, since its resting colour is the plate's own.
                             if (sheet.contains(QLatin1String("%3")))
                                 sheet = sheet.arg(FluStyleSheet::argb(hovered ? kRowTextOnBlue : kRowCheckResting));
                             return sheet;
                         }));
}

bool FluPickerRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        // The flag must change before the restyle, which reads it. The event then goes on to the
        // base class, so normal enter and leave handling still happens.
        d->hovered = event->type() == QEvent::Enter;
        applyStyleSheet();
    }
    return QFrame::eventFilter(watched, event);
}
