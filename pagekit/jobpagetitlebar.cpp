// The job pages' title bar and coordinates row.
#include "jobpagetitlebar.h"

#include <QWidget>

#include "fluscale.h"
#include "flugridlayout.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "flutext.h"

namespace {
// Wide enough for "Back" beside its glyph in every language.
constexpr int kTitleBackWidth = 84;


// The row comes back without a parent, so the caller must hand it to a layout or it leaks; make()
// passes each one to addLayout(). Top and bottom margins are zero, which leaves the height to the
// widget holding the row.
FluHBoxLayout* titleBarRow(int spacing, int left, int right)
{
    auto* row = new FluHBoxLayout();
    row->setSpacing(spacing);
    row->setContentsMargins(left, 0, right, 0);
    return row;
}

// The name is what the style rules select by, and it need not be unique: the status box's caption
// and its state word are both "StatusText", so one rule dresses both.
FluText* namedText(QWidget* parent, const char* name)
{
    auto* text = new FluText(parent);
    text->setObjectName(QLatin1String(name));
    return text;
}
} // namespace

// The returned struct holds plain pointers and can be copied freely. The widgets belong to the
// parent through Qt's ownership, so the fields must not be used after the parent is deleted.
JobPageTitleBar JobPageTitleBar::make(QWidget* parent)
{
    JobPageTitleBar bar;
    bar.titleWidget = new QWidget(parent);
    bar.titleWidget->setObjectName(QStringLiteral("TitleWidget"));
    // Has the style paint the widget's background, so a rule for its name can colour it.
    bar.titleWidget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(bar.titleWidget, 56);
    auto* grid = new FluGridLayout(bar.titleWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = titleBarRow(0, 0, 0);
    bar.titleText = namedText(bar.titleWidget, "Title");
    // Equal stretches on both sides, with no margins, keep the title in the middle of the whole
    // bar.
    titleRow->addStretch();
    titleRow->addWidget(bar.titleText);
    titleRow->addStretch();

    auto* buttonRow = titleBarRow(16, 16, 32);
    bar.backButton = new FluPushButton(bar.titleWidget);
    FluScale::setFixedSize(bar.backButton, kTitleBackWidth, 24);
    bar.backButton->setIcon(FluIconType::Undo2);
    bar.backButton->setIconSize(20);
    bar.backButton->setButtonType(FluPushButtonType::HeaderBack);
    auto* status = new QWidget(bar.titleWidget);
    status->setObjectName(QStringLiteral("StatusWidget"));
    status->setAttribute(Qt::WA_StyledBackground);
    // At least 160 wide, wider for a state's longer word ("Hold: stopping"): the word is never cut.
    FluScale::setFixedHeight(status, 32);
    status->setMinimumWidth(FluScale::scaled(160));
    auto* statusRow = new FluHBoxLayout(status);
    statusRow->setContentsMargins(8, 0, 8, 0);
    bar.statusCaption = namedText(status, "StatusText");
    auto* lampRow = titleBarRow(8, 0, 0);
    bar.statusLed = namedText(status, "StatusLed");
    FluScale::setFixedSize(bar.statusLed, 10, 10);
    bar.statusText = namedText(status, "StatusText");
    lampRow->addWidget(bar.statusLed);
    lampRow->addWidget(bar.statusText);
    statusRow->addWidget(bar.statusCaption);
    // Holds the caption at the left edge and pushes the lamp and its word to the right when the
    // box is wider than its contents.
    statusRow->addStretch();
    statusRow->addLayout(lampRow);
    bar.startButton = new FluPushButton(bar.titleWidget);
    bar.stopButton = new FluPushButton(bar.titleWidget);
    buttonRow->addWidget(bar.backButton);
    buttonRow->addStretch();
    buttonRow->addWidget(status);
    buttonRow->addWidget(bar.startButton);
    buttonRow->addWidget(bar.stopButton);
    // Both rows share cell 0,0 and so overlap across the full width. In a single row the title
    // would be centred only in the space left between Back and the wider group at the right, and
    // would shift as the status word grew.
    grid->addLayout(titleRow, 0, 0);
    grid->addLayout(buttonRow, 0, 0);
    return bar;
}

// The second argument is an output: its old value is overwritten without being deleted. The
// returned row is empty and belongs to the new widget, which the page still has to place in its
// own layout.
FluHBoxLayout* makeJobCoordsRow(QWidget* parent, QWidget*& widget)
{
    widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("CoordsWidget"));
    widget->setAttribute(Qt::WA_StyledBackground);
    FluScale::setFixedHeight(widget, 96);
    auto* row = new FluHBoxLayout(widget);
    row->setSpacing(16);
    row->setContentsMargins(20, 0, 32, 0);
    return row;
}
