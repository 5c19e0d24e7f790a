// Four chat pictures in a 2 x 2 grid.
#include "chatgptpreviewwidget.h"

#include "chatcells.h"
#include "chatgptpreview.h"
#include "chatgptpreviewwidgetprivate.h"
#include "flugridlayout.h"
#include "generatedimage.h"

// Lays out four hidden ChatGPTPreview widgets and fills them in turn. The private class builds
// them once, and setPreviewPath then reveals and fills them.
void ChatGPTPreviewWidgetPrivate::setupUi()
{
    grid = new FluGridLayout(q_ptr);
    grid->setSpacing(ChatCells::kSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < ChatCells::kCount; ++i) {
        previews[i] = new ChatGPTPreview(q_ptr);
        previews[i]->setObjectName(QStringLiteral("GPTPreview%1").arg(i + 1));
        previews[i]->setFixedSize(GeneratedImage::kPreviewSide, GeneratedImage::kPreviewSide);
        // Hidden explicitly, or showing the grid would show the empty cells too.
        previews[i]->hide();
        grid->addWidget(previews[i], ChatCells::row(i), ChatCells::column(i));
    }
}

ChatGPTPreviewWidget::ChatGPTPreviewWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<ChatGPTPreviewWidgetPrivate>(this))
{
    d->setupUi();
}

ChatGPTPreviewWidget::~ChatGPTPreviewWidget() = default;

// Showing goes by count and filling by hasImage: with count 2, the first call shows both cells,
// and two calls fill cell 1, then cell 2. Once all four have a path, a further one is dropped.
void ChatGPTPreviewWidget::setPreviewPath(const QString& path, int count)
{
    const int shown = ChatCells::shown(count);
    for (int i = 0; i < shown; ++i)
        d->previews[i]->show();
    for (ChatGPTPreview* preview : d->previews) {
        if (!preview->hasImage()) {
            preview->setPreviewPath(path);
            return;
        }
    }
}

// Cells count from 1 to 4, so cell 1 is previews[0].
ChatGPTPreview* ChatGPTPreviewWidget::preview(int cell) const { return d->previews[cell - 1]; }
