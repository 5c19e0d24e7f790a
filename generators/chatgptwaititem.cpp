// Four chat spinners in a 2 x 2 grid.
#include "chatgptwaititem.h"

#include "chatcells.h"
#include "chatgptdotwaitspinner.h"
#include "chatgptwaititemprivate.h"
#include "flugridlayout.h"
#include "generatedimage.h"

// Shows up to four waiting spinners in a grid. setupUi builds them all stopped, and setPreviewPaht
// starts the first few.
void ChatGPTWaitItemPrivate::setupUi()
{
    grid = new FluGridLayout(q_ptr);
    grid->setSpacing(ChatCells::kSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < ChatCells::kCount; ++i) {
        spinners[i] = new ChatGPTDotWaitSpinner(q_ptr);
        spinners[i]->setObjectName(QStringLiteral("Spinner%1").arg(i + 1));
        spinners[i]->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
        // stop() also hides the spinner, which would otherwise appear along with the grid.
        spinners[i]->stop();
        grid->addWidget(spinners[i], ChatCells::row(i), ChatCells::column(i));
    }
}

ChatGPTWaitItem::ChatGPTWaitItem(QWidget* parent) : QWidget(parent), d(std::make_unique<ChatGPTWaitItemPrivate>(this))
{
    d->setupUi();
}

ChatGPTWaitItem::~ChatGPTWaitItem() = default;

// A count outside 1 to 4 changes nothing. Calls only add: 3 and then 1 leaves three spinners
// running.
void ChatGPTWaitItem::setPreviewPaht(int count)
{
    if (count < 1 || count > ChatCells::kCount)
        return;
    for (int i = 0; i < count; ++i)
        d->spinners[i]->start();
}

// Cells count from 1 to 4.
ChatGPTDotWaitSpinner* ChatGPTWaitItem::spinner(int cell) const { return d->spinners[cell - 1]; }
