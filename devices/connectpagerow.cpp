// The caption, list and refresh button of the connect dialog's pages.
#include "connectpagerow.h"

#include <QLabel>

#include "flucombobox.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "fluvboxlayout.h"

namespace {
// Adds a caption, with a list and a refresh button below it, to a page's column and hands the
// three widgets back, so the caller can fill and connect them. The page owns them; the returned
// struct only points to them.
constexpr int kPopupRows = 6;
constexpr int kCaptionPixelSize = 14;
} // namespace

ConnectPageRow addConnectPageRow(QWidget* page, FluVBoxLayout* column, const QString& shown, int bottom)
{
    ConnectPageRow row;
    row.caption = new QLabel(page);
    row.caption->setFont(FluScale::withPixelSize(page->font(), FluScale::scaled(kCaptionPixelSize)));
    column->addWidget(row.caption);
    auto* line = new FluHBoxLayout();
    line->setSpacing(8);
    // The caller chooses only the gap below the line; the other margins are fixed.
    line->setContentsMargins(0, 16, 0, bottom);
    row.combo = new FluComboBox(page);
    FluScale::setFixedHeight(row.combo, 32);
    row.combo->setText(shown);
    row.combo->setPopupFixedCandidate(kPopupRows);
    row.refresh = new FluToolButton(page);
    FluScale::setFixedSize(row.refresh, 24, 24);
    row.refresh->setIcon(FluIconType::Refresh);
    row.refresh->setIconSize(20);
    row.refresh->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Stretch 1 gives the list all the width that the button leaves.
    line->addWidget(row.combo, 1);
    line->addWidget(row.refresh);
    column->addLayout(line);
    return row;
}
