#include "meeting/MeetingLayout.h"

#include "app/UILog.h"

#include <QWidget>

namespace {
QVector<float> zeros()
{
    return QVector<float>(4, 0.0f);
}
} // namespace

MeetingLayout::MeetingLayout(QObject* parent) : QObject(parent) {}

void MeetingLayout::addVideoCell(QWidget* cell, const QString& callUri, bool content)
{
    if (!cell)
        return;
    removeVideoCell(cell);
    m_cells.append(Entry{cell, callUri, content});
}

void MeetingLayout::removeVideoCell(QWidget* cell)
{
    for (int i = m_cells.size() - 1; i >= 0; --i) {
        if (m_cells.at(i).cell.isNull() || m_cells.at(i).cell == cell)
            m_cells.remove(i);
    }
}

QVector<float> MeetingLayout::getVideoCellRectProportion(const QString& callUri, bool content) const
{
    const QByteArray uri = callUri.toUtf8();
    if (callUri.isEmpty()) {
        UILogImpl("UI", 2, "%s callUri is empty", __func__);
        return zeros();
    }
    QWidget* target = nullptr;
    for (const Entry& entry : m_cells) {
        if (entry.cell && entry.callUri == callUri && entry.content == content)
            target = entry.cell;
    }
    if (!target) {
        UILogImpl("UI", 2, "%s can't find targetCell with callUri:%s", __func__, uri.constData());
        return zeros();
    }
    const QWidget* parent = target->parentWidget();
    if (!parent) {
        UILogImpl("UI", 2, "%s targetCell's parentWidget is null with callUri:%s", __func__, uri.constData());
        return zeros();
    }
    // A parent not laid out yet would divide by zero and hand on infinities.
    if (parent->width() <= 0 || parent->height() <= 0) {
        UILogImpl("UI", 2, "%s targetCell's parentWidget has no size with callUri:%s", __func__,
                  uri.constData());
        return zeros();
    }
    const QRect rect = target->geometry();
    const float parentWidth = float(parent->width());
    const float parentHeight = float(parent->height());
    const QVector<float> proportion{float(rect.x()) / parentWidth, float(rect.y()) / parentHeight,
                                    float(rect.width()) / parentWidth, float(rect.height()) / parentHeight};
    UILogImpl("UI", 2,
              "%s videoCell's rect proportion = { left: %f, top: %f, width: %f, height: %f }, videoCell's "
              "parentWidget is %s",
              __func__, double(proportion[0]), double(proportion[1]), double(proportion[2]),
              double(proportion[3]), parent->objectName().toUtf8().constData());
    return proportion;
}
