// The clip-art panel.
#include "clipartwidget.h"

#include <QDir>
#include <QKeyEvent>

#include "clipartlistview.h"
#include "clipartwidgetprivate.h"
#include "dialogbody.h"
#include "fluhboxlayout.h"
#include "fluscale.h"
#include "flutext.h"
#include "flutheme.h"
#include "fluvboxlayout.h"
#include "formfollow.h"
#include "icondelegate.h"
#include "iconmodel.h"
#include "projectwindow.h"

namespace {
// Builds a panel with a title, a message line and a thumbnail grid fed by a model of the library
// folder, and handles its keys. setupUi() creates the children and only then sets texts and
// styles, since both steps use those children. A double-clicked thumbnail is handed to the current
// project window. The panel's focus policy follows its visibility.
constexpr int kClipartSpacing = 8;
} // namespace

void ClipartWidgetPrivate::setupUi(QWidget* panel, const QString& libraryDir, const QString& cacheDir)
{
    body = addDialogBody(panel);
    // Has the style sheet's background and border drawn even if the body is a QWidget subclass
    // that does not paint them itself.
    body->setAttribute(Qt::WA_StyledBackground);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(10);
    column->setContentsMargins(0, 0, 0, 0);

    auto* titleBlock = new FluVBoxLayout();
    titleBlock->setContentsMargins(18, 20, 0, 0);
    title = new FluText(body);
    titleBlock->addWidget(title);

    auto* listBlock = new FluHBoxLayout();
    listBlock->setContentsMargins(6, 0, 0, 0);
    listView = new ClipartListView(body);
    listView->setIsTransparent(true);
    listView->setFlow(QListView::LeftToRight);
    listView->setViewMode(QListView::IconMode);
    listView->setResizeMode(QListView::Adjust);
    listView->setSpacing(FluScale::scaled(kClipartSpacing));
    listView->setDragEnabled(true);
    listView->setDefaultDropAction(Qt::CopyAction);
    // DragOnly keeps the list from accepting drops: thumbnails can leave it, but nothing can land
    // in it.
    listView->setDragDropMode(QAbstractItemView::DragOnly);
    listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The model has to exist before the message is set up, because its library state decides
    // whether the message shows and what it says. A view owns neither its model nor its delegate,
    // so both are given body.
    model = new IconModel(libraryDir, IconModel::thumbnailFolder(cacheDir, libraryDir), body);
    delegate = new IconDelegate(body);
    listView->setModel(model);
    listView->setItemDelegate(delegate);
    listBlock->addWidget(listView);

    message = new FluText(body);
    message->setWordWrap(true);
    message->setContentsMargins(FluScale::scaled(18), 0, FluScale::scaled(18), 0);
    // Visibility is decided once, here; retranslateUi() later changes the text but not whether the
    // line is shown.
    message->setVisible(model->libraryState() != IconModel::Library::Read);

    column->addLayout(titleBlock);
    column->addWidget(message);
    column->addLayout(listBlock);
    retranslateUi(panel);
    applyStyleSheet(panel);
}

// Rebuilds the message from the model's state, so the folder name is put into the newly translated
// sentence. On Windows a folder C:/data/library is shown as C:\data\library.
void ClipartWidgetPrivate::retranslateUi(QWidget*)
{
    title->setText(ClipartWidget::tr("图形库"));
    const QString folder = QDir::toNativeSeparators(model->libraryDir());
    switch (model->libraryState()) {
    case IconModel::Library::Missing:
        message->setText(ClipartWidget::tr("The clip-art folder %1 does not exist.").arg(folder));
        break;
    case IconModel::Library::Unreadable:
        message->setText(ClipartWidget::tr("The clip-art folder %1 cannot be read.").arg(folder));
        break;
    case IconModel::Library::Read:
        message->clear();
        break;
    }
}

void ClipartWidgetPrivate::applyStyleSheet(QWidget* panel)
{
    const QString items =
        QStringLiteral("QListView::item{padding:1px;}"
                       "QListView::item:hover{border:2px solid #34AEFF;border-radius:2px;}"
                       "QListView::item:selected{border:2px solid #0084FF;border-radius:2px;background:#0084FF;}");
    // The parentheses around the conditional matter: + binds tighter than ?:, so without them the
    // item rules would join the light sheet only. Set on the panel, the sheet also reaches the
    // body and the list inside it.
    panel->setStyleSheet(
        (themeMode == FluThemeType::Dark
             ? QStringLiteral("#Body{background:#434343;border-left:2px solid #383838;border-right:1px solid #383838;}")
             : QStringLiteral("#Body{background:#FFFFFF;border-right:1px solid #E8E8E8;}"))
        + items);
    title->applyStyleSheet();
    message->applyStyleSheet();
}

ClipartWidget::ClipartWidget(const QString& libraryDir, const QString& cacheDir, QWidget* parent)
    : QWidget(parent), d(std::make_unique<ClipartWidgetPrivate>(this))
{
    FormFollow::follow(d.get(), this);
    d->setupUi(this, libraryDir, cacheDir);
    // Placed as a drop places it: in the middle of the work area, one undo step.
    connect(d->listView, &ClipartListView::clipartChosen, this, [](const QString& svgPath) {
        // The window is looked up at each double-click instead of being kept; when there is none,
        // the choice is dropped.
        if (ProjectWindow* window = ProjectWindow::get())
            window->placeClipart(svgPath);
    });
}

ClipartWidget::~ClipartWidget() = default;

ClipartListView* ClipartWidget::listView() const { return d->listView; }
IconModel* ClipartWidget::model() const { return d->model; }
QString ClipartWidget::message() const { return d->message->text(); }

void ClipartWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    setFocusPolicy(Qt::StrongFocus);
}

void ClipartWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    setFocusPolicy(Qt::NoFocus);
}

void ClipartWidget::keyPressEvent(QKeyEvent* event)
{
    // Undo and redo reach the project from here as from the canvas: the placed drawing is one keystroke away.
    if (event->key() == Qt::Key_Escape) {
        if (ProjectWindow* window = ProjectWindow::get())
            window->onEditKillAllActions();
    } else if (!event->isAutoRepeat()) {
        // Auto-repeats are skipped so that a held shortcut runs once per press; Esc is tested
        // before this and does act on repeats.
        ProjectWindow::runUndoKey(event->key(), event->modifiers());
    }
    event->accept();
}
