// The chat as a list view.
#include "chatgptlistview.h"

#include <QMouseEvent>

#include "chatgptdelegate.h"
#include "chatgptlistviewprivate.h"
#include "chatgptmodel.h"

// Joins the chat's model and delegate into one view and turns presses on picture rows into changes
// of the model's action flag. Both objects are children of the view, which deletes them; the
// private object only keeps pointers to them.
ChatGPTListView::ChatGPTListView(QWidget* parent) : QListView(parent), d(std::make_unique<ChatGPTListViewPrivate>(this))
{
    d->model = new ChatGPTModel(this);
    d->delegate = new ChatGPTDelegate(this);
    setModel(d->model);
    setItemDelegate(d->delegate);
}

ChatGPTListView::~ChatGPTListView() = default;

void ChatGPTListView::addChatItem(const QString& sender, const QString& content) { d->model->addChat(sender, content); }

ChatGPTModel* ChatGPTListView::chatModel() const { return d->model; }

ChatGPTDelegate* ChatGPTListView::chatDelegate() const { return d->delegate; }

// The whole row of a picture counts, whichever button is pressed. The base handler still runs
// afterwards, so the view's usual selection goes on.
void ChatGPTListView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && index.model() != nullptr
        && index.data(ChatGPTModel::SenderRole).toString() == QLatin1String("ai")) {
        const bool shown = index.data(ChatGPTModel::ActionsShownRole).toBool();
        model()->setData(index, !shown, ChatGPTModel::ActionsShownRole);
        update(index);
    }
    QListView::mousePressEvent(event);
}
