// The chat as a list model: prompts ("user") and generated pictures ("ai"), only ever appended.
#pragma once

#include <QAbstractListModel>
#include <QList>

class ChatGPTModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { SenderRole = Qt::UserRole + 1, ContentRole, ActionsShownRole };

    explicit ChatGPTModel(QObject* parent = nullptr);

    void addChat(const QString& sender, const QString& content);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Only the action flag of an entry can be set.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    struct Entry {
        QString sender;
        QString content;
        bool actionsShown = false;
    };
    QList<Entry> entries;
};
