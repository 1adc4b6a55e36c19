#pragma once

#include "app/ZkCallRecord.h"

#include <QAbstractListModel>
#include <QList>

// The rows of the home window's recent-calls list. Each row holds its whole
// record under RecordRole; its display text is the name followed by the number.
class HomeCallHistoryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        RecordRole = Qt::UserRole + 1,
    };

    explicit HomeCallHistoryModel(QObject* parent = nullptr);

    void setRecords(const QList<ZkCallRecord>& records);
    const QList<ZkCallRecord>& records() const { return m_records; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<ZkCallRecord> m_records;
};
