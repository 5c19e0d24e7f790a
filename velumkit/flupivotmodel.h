// The tab texts of a pivot, in tab order; duplicates are allowed.
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluPivotModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FluPivotModel(QObject* parent = nullptr);

    // An empty text is ignored.
    void appendPivot(const QString& text);
    // Removes the last tab with exactly this text, if there is one.
    void removePivot(const QString& text);
    int getPivotListCount() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The text for the display role of a row the model holds; nothing otherwise.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QStringList m_pivots;
};
