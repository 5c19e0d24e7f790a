// The one-click creation dialog.
#include "dlgcreation.h"

#include <QCoreApplication>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

#include "creationgear.h"
#include "creationpreview.h"
#include "creationrectanglebox.h"
#include "creationroundbox.h"
#include "dialogbody.h"
#include "dlgcreationprivate.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "paramsform.h"
#include "qc_applicationwindow.h"

namespace {
// Builds the creation dialog and runs the cycle from a chosen page to a shape in the drawing.
// Choosing a tab or showing the dialog calls generateCurrent, which has the facade make the page's
// shape and passes the result to showOutcome; the forms report their own generations to the same
// slot. What showOutcome leaves in refusal then decides whether the confirm button inserts the
// shape. The tab bar and the tab widget are separate, so their indices have to be kept equal.
constexpr int kCreationWidth = 1200;
constexpr int kCreationHeight = 830;
constexpr int kLeftPanelWidth = 290;
constexpr int kTabBarWidth = 264;
constexpr int kTabBarHeight = 28;
constexpr int kConfirmWidth = 80;
constexpr int kConfirmHeight = 32;
// The context under which the catalogues carry the generators' reasons.
const char* const kReasonContext = "LC_GeneratorResult";
} // namespace

void DlgCreationPrivate::setupUi(QWidget* dialog)
{
    body = addDialogBody(dialog);
    auto* row = new FluHBoxLayout(body);
    row->setSpacing(24);
    row->setContentsMargins(24, 32, 24, 32);

    leftPanel = new QWidget(body);
    // At least this wide; a tab bar widened for its texts widens the panel with it.
    leftPanel->setMinimumWidth(FluScale::scaled(kLeftPanelWidth));
    leftPanel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto* left = new FluVBoxLayout(leftPanel);
    left->setSpacing(24);
    left->setContentsMargins(0, 0, 0, 0);

    auto* tabRow = new FluHBoxLayout();
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabBar = new FluTabBar(leftPanel);
    FluScale::setFixedSize(tabBar, kTabBarWidth, kTabBarHeight);
    tabRow->addStretch();
    tabRow->addWidget(tabBar);
    tabRow->addStretch();

    tabWidget = new QTabWidget(leftPanel);
    tabWidget->setObjectName(QStringLiteral("TabWidget"));
    tabWidget->tabBar()->hide();
    rectangleBox = new CreationRectangleBox(facade, tabWidget);
    roundBox = new CreationRoundBox(facade, tabWidget);
    gear = new CreationGear(facade, tabWidget);
    // The pages must be added in the order of the Page enum, because generateCurrent compares the
    // widget's index with it: 0 is the rectangle box, 1 the round box, 2 the gear.
    tabWidget->addTab(rectangleBox, QString());
    tabWidget->addTab(roundBox, QString());
    tabWidget->addTab(gear, QString());

    refusalLabel = new FluText(leftPanel);
    refusalLabel->setObjectName(QStringLiteral("Refusal"));
    refusalLabel->setWordWrap(true);
    refusalLabel->hide();

    auto* confirmRow = new FluHBoxLayout();
    confirmRow->setContentsMargins(0, 0, 0, 0);
    buttonConfirm = new FluPushButton(leftPanel);
    buttonConfirm->setButtonType(FluPushButtonType::Highlight);
    FluScale::setFixedSize(buttonConfirm, kConfirmWidth, kConfirmHeight);
    confirmRow->addWidget(buttonConfirm);
    confirmRow->addStretch();

    left->addLayout(tabRow);
    left->addWidget(tabWidget, 1);
    left->addWidget(refusalLabel);
    left->addLayout(confirmRow);

    preview = new CreationPreview(facade, body);
    row->addWidget(leftPanel);
    row->addWidget(preview, 1);

    FluScale::setFixedSize(dialog, kCreationWidth, kCreationHeight);
    // retranslateUi is what adds the tabs, so it has to run before a tab can be selected.
    retranslateUi(dialog);
    tabBar->setCurrentIndex(RectangleBox);
    applyStyleSheet(dialog);
}

void DlgCreationPrivate::retranslateUi(QWidget* dialog)
{
    dialog->setWindowTitle(DlgCreation::tr("一键造物"));
    // Changing the texts rebuilds the tabs from nothing, so the chosen index is saved first and
    // put back once the three are there again.
    const int current = tabBar->currentIndex();
    tabBar->clearTabs();
    tabBar->addTab(DlgCreation::tr("直角盒子"));
    tabBar->addTab(DlgCreation::tr("圆角盒子"));
    tabBar->addTab(DlgCreation::tr("齿轮"));
    tabBar->applyItemData();
    tabBar->setCurrentIndex(current);
    buttonConfirm->setText(DlgCreation::tr("确定"));
    // refusal holds the untranslated reason, so a language change can translate it afresh.
    refusalLabel->setText(DlgCreation::translatedReason(refusal));
}

void DlgCreationPrivate::applyStyleSheet(QWidget* dialog)
{
    const bool dark = themeMode == FluThemeType::Dark;
    dialog->setStyleSheet(ParamsForm::bodyStyle(dark)
                          + QStringLiteral("#TabWidget,#TabWidget::pane{border:none;}"
                                           "#CreationPreview{border:1px solid #D7D7D7;}"
                                           "#Refusal{color:#E5484D;}"));
    tabBar->applyStyleSheet();
    refusalLabel->applyStyleSheet();
    buttonConfirm->applyStyleSheet();
}

void DlgCreationPrivate::createConnections()
{
    DlgCreation* q = q_ptr;
    connect(tabBar, &FluTabBar::currentChanged, q, &DlgCreation::onTabBarCurrentChanged);
    connect(buttonConfirm, &FluPushButton::clicked, q, &DlgCreation::onBtnConfirmClicked);
    // The three forms feed one slot, so a shape made by a form sets or clears the refusal just as
    // a tab change does.
    connect(rectangleBox, &CreationRectangleBox::generated, this, &DlgCreationPrivate::showOutcome);
    connect(roundBox, &CreationRoundBox::generated, this, &DlgCreationPrivate::showOutcome);
    connect(gear, &CreationGear::generated, this, &DlgCreationPrivate::showOutcome);
}

void DlgCreationPrivate::generateCurrent()
{
    LC_GeneratorResult result;
    switch (tabWidget->currentIndex()) {
    case RectangleBox:
        result = facade.slotCreationBasedBox();
        break;
    case RoundBox:
        result = facade.slotCreationFlexBox();
        break;
    case Gear:
        result = facade.slotCreationGear();
        break;
    default:
        // With no page current the index is -1: neither the zoom nor the last outcome is touched.
        return;
    }
    facade.slotCreationZoomAuto();
    showOutcome(result.created, QString::fromStdString(result.reason));
}

void DlgCreationPrivate::showOutcome(bool created, const QString& reason)
{
    // Success clears the text even if a reason came along, which hides the label and lets the
    // confirm button work again.
    refusal = created ? QString() : reason;
    refusalLabel->setText(DlgCreation::translatedReason(refusal));
    refusalLabel->setVisible(!refusal.isEmpty());
}

DlgCreation::DlgCreation(QC_ApplicationWindow& facade, QWidget* parent)
    : FluDialog(parent), d(std::make_unique<DlgCreationPrivate>(this, facade))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this);
    // The connections need the widgets made by setupUi. Made afterwards, they also keep its tab
    // selection from starting a generation, so the first one waits for showEvent.
    d->createConnections();
}

// Defaulted here, where the private class is complete; unique_ptr could not delete it from the
// header's forward declaration.
DlgCreation::~DlgCreation() = default;

void DlgCreation::requestRedraw() { d->preview->responseRedraw(); }

QString DlgCreation::refusalText() const { return translatedReason(d->refusal); }

QString DlgCreation::translatedReason(const QString& reason)
{
    // The reason itself is the catalogue key; Qt returns it unchanged when no translation is
    // found.
    return reason.isEmpty() ? QString() : QCoreApplication::translate(kReasonContext, reason.toUtf8().constData());
}

void DlgCreation::onTabBarCurrentChanged(int index)
{
    // The page shown decides the shape; a page chosen without the bar moves the bar with it.
    if (d->tabBar->currentIndex() != index) {
        // If this slot is called with 2 while the bar is at 0, the bar's own signal would re-enter
        // it and generate the gear twice.
        const QSignalBlocker quiet(d->tabBar);
        d->tabBar->setCurrentIndex(index);
    }
    // The page has to change first, since generateCurrent reads the tab widget's index, not the
    // argument.
    d->tabWidget->setCurrentIndex(index);
    d->generateCurrent();
}

void DlgCreation::onBtnConfirmClicked()
{
    // A refused shape left the preview empty: nothing to put in, and the reason stays in view.
    if (!d->refusal.isEmpty())
        return;
    d->facade.slotCreationInsert();
    accept();
}

void DlgCreation::showEvent(QShowEvent* event)
{
    FluDialog::showEvent(event);
    d->generateCurrent();
}
