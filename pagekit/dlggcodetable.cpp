// The G-code table dialog.
#include "dlggcodetable.h"

#include <QHeaderView>
#include <QTableView>

#include "dialogbody.h"
#include "dlggcodetableprivate.h"
#include "fludimension.h"
#include "flulocale.h"
#include "fluscale.h"

namespace {
constexpr int kTableDialogWidth = 400;
constexpr int kTableDialogHeight = 420;
constexpr int kTableFontPixels = 14;
} // namespace

// The table must exist before retranslateUi() runs, because that method reaches through it to its
// viewports.
void DlgGCodeTablePrivate::setupUi()
{
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();
    QFont font = q_ptr->font();
    // The size is scaled by hand and the cast drops the fraction: at a ratio of 1.25, 14 pixels
    // become 17.5 and then 17.
    font.setPixelSize(static_cast<int>(kTableFontPixels * ratio));
    body = addDialogBody(q_ptr);
    auto* row = new FluHBoxLayout(body);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    table = new QTableView(body);
    table->setFont(font);
    table->horizontalHeader()->setFont(font);
    table->verticalHeader()->setFont(font);
    row->addWidget(table);
    retranslateUi();
    FluScale::setFixedSize(q_ptr, kTableDialogWidth, kTableDialogHeight);
    applyStyleSheet();
}

void DlgGCodeTablePrivate::retranslateUi()
{
    q_ptr->setWindowTitle(DlgGCodeTable::tr("GCode Table"));
    // The model words its states and titles when asked: shown again, they are in the new language.
    table->viewport()->update();
    table->horizontalHeader()->viewport()->update();
}

// The #Body selector limits the white background to the widget of that object name; a bare rule
// would cascade to the table as well.
void DlgGCodeTablePrivate::applyStyleSheet() { q_ptr->setStyleSheet(QStringLiteral("#Body{background:#FFF;}")); }

DlgGCodeTable::DlgGCodeTable(QWidget* parent) : FluDialog(parent), d(std::make_unique<DlgGCodeTablePrivate>(this))
{
    d->setupUi();
    // With the private object as context, Qt drops the connection when d is destroyed, so a later
    // language change cannot call into freed memory.
    connect(FluLocale::getInstance(), &FluLocale::localeModeChanged, d.get(), [this] { d->retranslateUi(); });
}

DlgGCodeTable::~DlgGCodeTable() = default;

QTableView* DlgGCodeTable::getTableView() const { return d->table; }
