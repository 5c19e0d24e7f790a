// Up to four generated pictures in one chat row.
#include "chatgptaiitem.h"

#include <QEvent>
#include <QLabel>

#include "chatcells.h"
#include "chatgptaiitemprivate.h"
#include "flugridlayout.h"
#include "flutoolbutton.h"
#include "generatedimage.h"

namespace {
// Three buttons wide.
constexpr int kFrameWidth = 3 * ChatPictureButtons::kButtonSide;
// The frames' places over the four pictures of a 2 x 2 grid.
const QPoint kFramePlaces[ChatCells::kCount] = {{172, 12}, {462, 12}, {172, 307}, {462, 307}};
} // namespace

void ChatGPTAiItemPrivate::setupUi()
{
    grid = new FluGridLayout(q_ptr);
    grid->setSpacing(ChatCells::kSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < ChatCells::kCount; ++i) {
        pictures[i] = new QLabel(q_ptr);
        pictures[i]->setObjectName(QStringLiteral("Preview%1").arg(i + 1));
        pictures[i]->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
        // Only the first cell shows at the start; setPreviewPath() shows the others as they are
        // needed.
        pictures[i]->setVisible(i == 0);
        // Index 2, for example, goes to row 1, column 0, the lower left cell.
        grid->addWidget(pictures[i], ChatCells::row(i), ChatCells::column(i));
    }
    // The frames are not added to the grid; showEvent() places them over the pictures.
    for (auto& frame : buttons)
        frame = ChatPictureButtons::make(q_ptr, kFrameWidth, ChatPictureButtons::kButtonSide);
    q_ptr->setStyleSheet(ChatPictureButtons::styleSheet());
}

ChatGPTAiItem::ChatGPTAiItem(QWidget* parent) : QFrame(parent), d(std::make_unique<ChatGPTAiItemPrivate>(this))
{
    // Must come first: the filters and connections below use the labels and buttons it creates.
    d->setupUi();
    setMouseTracking(true);
    installEventFilter(this);
    for (QLabel* picture : d->pictures)
        picture->installEventFilter(this);
    createConnections();
}

ChatGPTAiItem::~ChatGPTAiItem() = default;

void ChatGPTAiItem::createConnections()
{
    for (int i = 0; i < ChatCells::kCount; ++i) {
        // The lambda keeps the index, not the path, because the paths are filled in later; the
        // path is read at the moment of the click.
        connect(d->buttons[i].insert, &FluToolButton::clicked, this,
                [this, i] { GeneratedImage::insert(d->imagePaths[i]); });
    }
}

void ChatGPTAiItem::setPreviewPath(const QString& path, int count)
{
    // Shows the cells expected to fill, before their pictures arrive, and hides none.
    const int shown = ChatCells::shown(count);
    for (int i = 0; i < shown; ++i)
        d->pictures[i]->show();
    // Called once for each picture. The path takes the first empty slot and the picture the first
    // label without a pixmap, so the second call fills index 1 of both. The two stay in step only
    // while each path is non-empty and gives a preview that is not null. Once all four are filled,
    // a further call stores nothing.
    for (QString& stored : d->imagePaths) {
        if (stored.isEmpty()) {
            stored = path;
            break;
        }
    }
    for (QLabel* picture : d->pictures) {
        if (picture->pixmap().isNull()) {
            picture->setPixmap(GeneratedImage::roundedPreview(path));
            // Needed when more pictures arrive than the count announced, as with a second one
            // after a count of 1.
            picture->show();
            return;
        }
    }
}

// Cells count from 1 here and in the two methods below, so cell 1 is index 0. The range is not
// checked; callers must keep to 1 to 4.
QString ChatGPTAiItem::previewPath(int cell) const { return d->imagePaths[cell - 1]; }

QLabel* ChatGPTAiItem::picture(int cell) const { return d->pictures[cell - 1]; }

QFrame* ChatGPTAiItem::buttonFrame(int cell) const { return d->buttons[cell - 1].frame; }

void ChatGPTAiItem::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The places are fixed offsets within this item, 290 pixels apart across and 295 down, and are
    // set again at each show.
    for (int i = 0; i < ChatCells::kCount; ++i)
        d->buttons[i].frame->move(kFramePlaces[i]);
}

bool ChatGPTAiItem::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < ChatCells::kCount; ++i) {
        if (watched != d->pictures[i])
            continue;
        if (event->type() == QEvent::Enter)
            d->buttons[i].frame->show();
        else if (event->type() == QEvent::Leave)
            d->buttons[i].frame->hide();
    }
    // The event is passed on, not consumed, so the labels still handle their own enter and leave
    // events. Events of the item itself match no picture and come straight here.
    return QFrame::eventFilter(watched, event);
}
