// One generated picture in the chat, with its insert button.
#include "chatgptpreview.h"

#include <QEvent>
#include <QLabel>

#include "chatgptpreviewprivate.h"
#include "fluhboxlayout.h"
#include "flutoolbutton.h"
#include "generatedimage.h"

// Builds a picture label with a floating button frame and wires the insert button to
// GeneratedImage. setPreviewPath stores the path and shows the rounded picture; a click reads the
// path stored at that moment. The widget filters its own events to show the frame on Enter and
// hide it on Leave.
void ChatGPTPreviewPrivate::setupUi()
{
    layout = new FluHBoxLayout(q_ptr);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    picture = new QLabel(q_ptr);
    picture->setObjectName(QStringLiteral("Preview"));
    picture->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
    layout->addWidget(picture);
    layout->addStretch();
    // One button wide: export and delete are built but not offered.
    buttons = ChatPictureButtons::make(q_ptr, ChatPictureButtons::kButtonSide, ChatPictureButtons::kButtonSide);
    buttons.exportButton->hide();
    buttons.remove->hide();
    q_ptr->setStyleSheet(ChatPictureButtons::styleSheet());
}

ChatGPTPreview::ChatGPTPreview(QWidget* parent) : QFrame(parent), d(std::make_unique<ChatGPTPreviewPrivate>(this))
{
    d->setupUi();
    setMouseTracking(true);
    // Installed after setupUi, because the filter uses the button frame made there.
    installEventFilter(this);
    createConnections();
}

ChatGPTPreview::~ChatGPTPreview() = default;

void ChatGPTPreview::createConnections()
{
    connect(d->buttons.insert, &FluToolButton::clicked, this, [this] { GeneratedImage::insert(d->imagePath); });
}

// The flag is set even when the picture can't be loaded: hasImage means that a path was given, so
// the grids count the cell as taken.
void ChatGPTPreview::setPreviewPath(const QString& path)
{
    d->imagePath = path;
    d->picture->setPixmap(GeneratedImage::roundedPreview(path));
    image = true;
}

QString ChatGPTPreview::previewPath() const { return d->imagePath; }

FluToolButton* ChatGPTPreview::insertButton() const { return d->buttons.insert; }

// The frame is not in the layout, so it is placed by hand, and only here: the width must be
// settled before the widget is shown.
void ChatGPTPreview::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    d->buttons.frame->move(width() - d->buttons.frame->width() - ChatPictureButtons::kFrameInset,
                           ChatPictureButtons::kFrameInset);
}

bool ChatGPTPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Enter)
        d->buttons.frame->show();
    else if (watched == this && event->type() == QEvent::Leave)
        d->buttons.frame->hide();
    // The base call returns false, so the event still reaches the widget.
    return QFrame::eventFilter(watched, event);
}
