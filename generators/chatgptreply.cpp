// The chat's answer to one request.
#include "chatgptreply.h"

#include "chatcells.h"
#include "chatgptpreview.h"
#include "chatgptreplyprivate.h"
#include "flugridlayout.h"
#include "generatedimage.h"

// Lets each grid cell pass from a waiting spinner to a finished picture. setupUi puts four stopped
// spinners in the grid and keeps four hidden previews outside it; setWaitNum starts spinners,
// setPreviewPath swaps a preview in for the next one, and stopWaiting halts those left. The
// spinners are held by QPointers, which turn null once a replaced spinner is deleted, hence the
// null checks.
void ChatGPTReplyPrivate::setupUi()
{
    grid = new FluGridLayout(q_ptr);
    grid->setSpacing(ChatCells::kSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    // Cells stay where they are when a spinner whose picture never came is hidden.
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < ChatCells::kCount; ++i) {
        auto* spinner = new ChatGPTDotWaitSpinner(q_ptr);
        spinner->setObjectName(QStringLiteral("Spinner%1").arg(i + 1));
        spinner->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
        spinner->stop();
        grid->addWidget(spinner, ChatCells::row(i), ChatCells::column(i));
        spinners[i] = spinner;
    }
    for (int i = 0; i < ChatCells::kCount; ++i) {
        previews[i] = new ChatGPTPreview(q_ptr);
        previews[i]->setObjectName(QStringLiteral("GPTPreview%1").arg(i + 1));
        previews[i]->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
        previews[i]->hide();
    }
}

ChatGPTReply::ChatGPTReply(QWidget* parent) : QWidget(parent), d(std::make_unique<ChatGPTReplyPrivate>(this))
{
    d->setupUi();
}

ChatGPTReply::~ChatGPTReply() = default;

// The number is kept even when out of range, but then no spinner starts.
void ChatGPTReply::setWaitNum(int n)
{
    waitCount = n;
    if (n < 1 || n > ChatCells::kCount)
        return;
    for (int i = 0; i < n; ++i) {
        if (d->spinners[i])
            d->spinners[i]->start();
    }
}

// Cells fill by hasImage alone, so a picture that comes after stopWaiting, or beyond the awaited
// number, still takes the next free cell.
void ChatGPTReply::setPreviewPath(const QString& path)
{
    for (int i = 0; i < ChatCells::kCount; ++i) {
        ChatGPTPreview* preview = d->previews[i];
        if (preview->hasImage())
            continue;
        // Stopped first, since deleteLater leaves the spinner alive until the event loop runs
        // again.
        if (d->spinners[i])
            d->spinners[i]->stop();
        preview->show();
        replaceWidgetInGrid(d->grid, ChatCells::row(i), ChatCells::column(i), preview);
        preview->setPreviewPath(path);
        return;
    }
}

void ChatGPTReply::stopWaiting()
{
    for (const auto& spinner : d->spinners) {
        if (spinner)
            spinner->stop();
    }
}

ChatGPTDotWaitSpinner* ChatGPTReply::spinner(int cell) const { return d->spinners[cell - 1]; }

ChatGPTPreview* ChatGPTReply::preview(int cell) const { return d->previews[cell - 1]; }

void ChatGPTReply::replaceWidgetInGrid(FluGridLayout* grid, int row, int column, QWidget* widget)
{
    if (QLayoutItem* item = grid->itemAtPosition(row, column); item != nullptr && item->widget() != nullptr) {
        // Read before removeWidget, which deletes the layout item.
        QWidget* old = item->widget();
        grid->removeWidget(old);
        old->deleteLater();
    }
    grid->addWidget(widget, row, column);
}
