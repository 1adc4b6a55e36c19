/*
 * Turns a model cell into the AIItem it carries, and a picture path into a pixmap scaled for the
 * screen, with QPixmapCache holding the results between paints.
 */
#include "settings/ZkEffectTilePainting.h"

#include <QDateTime>
#include <QFileInfo>
#include <QModelIndex>
#include <QPainter>
#include <QPixmapCache>

namespace ZkEffectTiles {

AIItem itemAt(const QModelIndex& index)
{
    const QVariant value = index.data(kItemRole);
    if (value.canConvert<AIItem>())
        return value.value<AIItem>();
    return AIItem();
}

qreal devicePixelRatio(const QPainter* painter)
{
    QPaintDevice* device = painter->device();
    return device ? device->devicePixelRatioF() : 1.0;
}

QPixmap scaledPixmap(const QString& path, const QSize& size, qreal dpr)
{
    if (path.isEmpty())
        return QPixmap();
    // Device pixels with fractions cut off: 64x48 at a ratio of 1.5 gives 96x72. The key holds
    // this size, so a screen with another ratio gets its own entry.
    const QSize target(int(size.width() * dpr), int(size.height() * dpr));
    // A file replaced under the same name has another date, so it is scaled anew.
    const QFileInfo info(path);
    const QString key = QStringLiteral("zkeffect:%1:%2x%3:%4")
                            .arg(path)
                            .arg(target.width())
                            .arg(target.height())
                            .arg(info.lastModified().toMSecsSinceEpoch());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QPixmap source(path);
    // An unreadable picture returns before the insert, so the failure is not cached and the next
    // paint tries the file again.
    if (source.isNull())
        return QPixmap();
    pixmap = source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace ZkEffectTiles
