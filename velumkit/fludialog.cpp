// Base of the program's dialogs: a frameless dialog with the light app bar (title and close button).
#include "fludialog.h"

#include <QScreen>

#include "fluappbar.h"
#include "fludialogprivate.h"

// Gives a dialog an app bar with title and close button, passes the fixed-size setting on to that
// bar, and centres the dialog on request.
FluDialog::FluDialog(QWidget* parent) : QDialog(parent), d(std::make_unique<FluDialogPrivate>(this))
{
    d->appBar = new FluAppBar(this);
    d->appBar->setWindowButtonFlags(FluAppBarType::WindowTitleHint | FluAppBarType::CloseButtonHint);
    d->appBar->setBarStyle(FluAppBarType::DialogBar);
}

FluDialog::~FluDialog() = default;

void FluDialog::setIsFixedSize(bool fixedSize) { d->appBar->setIsFixedSize(fixedSize); }

void FluDialog::moveToCenter()
{
    if (isMaximized() || isFullScreen())
        return;
    const QScreen* onScreen = screen();
    if (!onScreen)
        return;
    const QRect area = onScreen->availableGeometry();
    // right() is left + width - 1, so an area from 0 to 1919 and a dialog 800 wide give (0 + 1919
    // - 800) / 2 = 559.
    const int x = (area.left() + area.right() - width()) / 2;
    const int y = (area.top() + area.bottom() - height()) / 2;
    setGeometry(x, y, width(), height());
}
