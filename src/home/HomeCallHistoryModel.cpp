/*
 * Serves a flat list of call records to a view; setRecords replaces the whole list, and data looks
 * rows up in it.
 */
#include "home/HomeCallHistoryModel.h"

HomeCallHistoryModel::HomeCallHistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void HomeCallHistoryModel::setRecords(const QList<ZkCallRecord>& records)
{
    // The reset pair makes attached views drop their old indexes before they read the new rows.
    beginResetModel();
    m_records = records;
    endResetModel();
}

int HomeCallHistoryModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : m_records.size();
}

QVariant HomeCallHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return QVariant();
    const ZkCallRecord& record = m_records.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return record.displayName + record.number;
    case RecordRole:
        return QVariant::fromValue(record);
    default:
        return QVariant();
    }
}
