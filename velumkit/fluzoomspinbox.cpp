// Integer spin box drawn as a light rounded box: decrease at the left, increase at the right, the number between.
#include "fluzoomspinbox.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "flumenu.h"
#include "flutheme.h"
#include "fluzoomspinboxprivate.h"
#include "fluzoomspinboxstyle.h"

namespace {
// The spin box keeps this size whatever the pixel ratio.
constexpr int kZoomWidth = 120;
constexpr int kZoomHeight = 30;
constexpr int kZoomMenuItemHeight = 27;
// A hidden spin box applies its text colours once the event loop runs again.
constexpr int kZoomHiddenDelayMs = 1;

// A fresh QPalette has no role set explicitly, so setPalette overrides only Base and Text here;
// the other roles still come from the parent or the application.
void applyZoomTextPalette(QLineEdit* edit)
{
    QPalette palette;
    palette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::All, QPalette::Text, QColor(0x00, 0x00, 0x00));
    edit->setPalette(palette);
}
} // namespace

FluZoomSpinBox::FluZoomSpinBox(QWidget* parent) : QSpinBox(parent), d(std::make_unique<FluZoomSpinBoxPrivate>(this))
{
    QWidget::setFixedSize(kZoomWidth, kZoomHeight);
    auto* zoomStyle = new FluZoomSpinBoxStyle(style());
    // One style per spin box, going with it.
    zoomStyle->setParent(this);
    // QWidget::setStyle takes no ownership; the parent set above is what frees the style.
    setStyle(zoomStyle);
    lineEdit()->setAlignment(Qt::AlignCenter);
    // Lets the fill painted by the style show behind the number.
    lineEdit()->setStyleSheet(QStringLiteral("background-color:transparent"));
    // The look is the same in both themes; a change only re-applies the text colours.
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this] {
        // Passing this as the timer's context drops the delayed call if the spin box is destroyed
        // first.
        if (isVisible())
            applyZoomTextPalette(lineEdit());
        else
            QTimer::singleShot(kZoomHiddenDelayMs, this, [this] { applyZoomTextPalette(lineEdit()); });
    });
}

// Defined here because unique_ptr needs the complete FluZoomSpinBoxPrivate to delete it; the
// header only declares that class.
FluZoomSpinBox::~FluZoomSpinBox() = default;

void FluZoomSpinBox::contextMenuEvent(QContextMenuEvent* event)
{
    FluMenu* menu = d->_createStandardContextMenu();
    menu->addSeparator();
    // At the maximum without wrapping, StepUpEnabled is missing and the increase entry is greyed;
    // the same holds for decrease at the minimum.
    const StepEnabled steps = stepEnabled();
    QAction* increase = menu->addFluIconAction(FluIconType::ProjectAdd, tr("增加"));
    increase->setEnabled(steps & StepUpEnabled);
    QAction* decrease = menu->addFluIconAction(FluIconType::WindowMinimize, tr("减少"));
    decrease->setEnabled(steps & StepDownEnabled);
    menu->addSeparator();

    // A mouse click opens the menu at the pointer. Otherwise it opens half the width right of the
    // event's x and at mid-height: x = 0 in the 120 by 30 box gives (60, 15).
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
        ? event->globalPos()
        : mapToGlobal(QPoint(event->pos().x() + width() / 2, height() / 2));
    // WA_DeleteOnClose may already have destroyed the menu by the time exec returns. The QPointer
    // is then null, and deleting null does nothing.
    QPointer<FluMenu> alive(menu);
    QAction* chosen = menu->exec(at);
    // The choice is reduced to two flags before the menu and its actions are deleted, so no action
    // pointer is used afterwards.
    const bool up = chosen && chosen == increase;
    const bool down = chosen && chosen == decrease;
    // The menu deletes itself on close, later; this deletes it now.
    delete alive.data();
    if (up)
        stepBy(1);
    else if (down)
        stepBy(-1);
    event->accept();
}

// Commands that change the text are added only for an editable line edit; copy and select all stay
// in a read-only one. Enabled states are computed once, while the menu is built, so build a new
// menu for each opening.
FluMenu* FluZoomSpinBoxPrivate::_createStandardContextMenu()
{
    QLineEdit* edit = q_ptr->lineEdit();
    auto* menu = new FluMenu(q_ptr);
    menu->setMenuItemHeight(kZoomMenuItemHeight);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !edit->isReadOnly();
    const bool selected = edit->hasSelectedText();
    // Text hidden by another echo mode must not reach the clipboard, so cut and copy need Normal.
    const bool plainEcho = edit->echoMode() == QLineEdit::Normal;

    if (editable) {
        QAction* undo = menu->addFluIconAction(FluIconType::Undo2, tr("撤销"), QKeySequence::Undo);
        undo->setEnabled(edit->isUndoAvailable());
        connect(undo, &QAction::triggered, edit, &QLineEdit::undo);
        QAction* redo = menu->addFluIconAction(FluIconType::Redo2, tr("恢复"), QKeySequence::Redo);
        redo->setEnabled(edit->isRedoAvailable());
        connect(redo, &QAction::triggered, edit, &QLineEdit::redo);
        menu->addSeparator();
        QAction* cut = menu->addFluIconAction(FluIconType::Cut, tr("剪切"), QKeySequence::Cut);
        cut->setEnabled(selected && plainEcho);
        connect(cut, &QAction::triggered, edit, &QLineEdit::cut);
    }
    QAction* copy = menu->addFluIconAction(FluIconType::Copy, tr("复制"), QKeySequence::Copy);
    copy->setEnabled(selected && plainEcho);
    connect(copy, &QAction::triggered, edit, &QLineEdit::copy);
    if (editable) {
        QAction* paste = menu->addFluIconAction(FluIconType::Paste, tr("粘贴"), QKeySequence::Paste);
        paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
        connect(paste, &QAction::triggered, edit, &QLineEdit::paste);
        QAction* remove = menu->addFluIconAction(FluIconType::WindowClose, tr("删除"));
        remove->setEnabled(!edit->text().isEmpty() && selected);
        // The selection is tested again when the action fires, since the enabled state dates from
        // building the menu. With "250" and the 5 selected, one character is removed at index 1
        // and "20" is set.
        connect(remove, &QAction::triggered, edit, [edit] {
            if (!edit->hasSelectedText())
                return;
            QString text = edit->text();
            text.remove(edit->selectionStart(), edit->selectedText().size());
            edit->setText(text);
        });
    }
    if (!menu->isEmpty())
        menu->addSeparator();
    QAction* selectAll = menu->addAction(tr("全选"));
    selectAll->setShortcut(QKeySequence::SelectAll);
    // Also greyed when the whole text is already selected.
    selectAll->setEnabled(!edit->text().isEmpty() && edit->selectedText() != edit->text());
    // Goes to the spin box, not the line edit: its selectAll leaves out a prefix and suffix.
    connect(selectAll, &QAction::triggered, q_ptr, &QAbstractSpinBox::selectAll);
    return menu;
}
