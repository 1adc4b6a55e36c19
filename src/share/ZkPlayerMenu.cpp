/*
 * Builds a popup with one row per playback mode and reports the row the user presses. The
 * constructor hands four modes to setupAction, which wraps a ZkMenuItem in a widget action and
 * fills it from contentWithMode. A press stores the mode, emits playModeChanged and hides the
 * menu. Hiding schedules deletion, so the menu must live on the heap and cannot be shown again
 * later.
 */
#include "share/ZkPlayerMenu.h"

#include <QWidgetAction>

ZkPlayerMenu::ZkPlayerMenu(QMediaPlaylist::PlaybackMode mode, QWidget* parent)
    : QMenu(parent)
    , m_mode(mode)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    for (const auto row : {QMediaPlaylist::Sequential, QMediaPlaylist::CurrentItemInLoop, QMediaPlaylist::Loop,
                           QMediaPlaylist::Random})
        setupAction(row);
}

QVector<ZkMenuItemContent> ZkPlayerMenu::contentWithMode(QMediaPlaylist::PlaybackMode mode) const
{
    // These defaults are the Sequential case; a mode without its own case, such as
    // CurrentItemOnce, gets them too.
    int payload = QMediaPlaylist::Sequential;
    QString text = tr("顺序播放");
    QString icon = QStringLiteral("playMode");
    switch (mode) {
    case QMediaPlaylist::CurrentItemInLoop:
        payload = mode;
        text = tr("单个循环");
        icon = QStringLiteral("signle_play");
        break;
    case QMediaPlaylist::Loop:
        payload = mode;
        text = tr("列表循环");
        icon = QStringLiteral("loop_play");
        break;
    case QMediaPlaylist::Random:
        payload = mode;
        text = tr("随机播放");
        icon = QStringLiteral("random_play");
        break;
    default:
        break;
    }
    const QString path = QStringLiteral(":/icons/%1_%2.png");
    return {
        {payload, text, QStringLiteral("#99ffffff"), path.arg(icon, QStringLiteral("normal"))},
        {payload, QString(), QStringLiteral("#cc53bbff"), path.arg(icon, QStringLiteral("hover"))},
        {payload, QString(), QStringLiteral("#53bbff"), path.arg(icon, QStringLiteral("click"))},
    };
}

void ZkPlayerMenu::setupAction(QMediaPlaylist::PlaybackMode mode)
{
    auto* action = new QWidgetAction(this);
    auto* row = new ZkMenuItem(contentWithMode(mode));
    row->setIconSize(16, 16);
    row->setSpace(12);
    row->setMargin(9, 20, 9, 20);
    row->setSelected(mode == m_mode);
    action->setDefaultWidget(row);
    connect(row, &ZkMenuItem::pressed, this, [this](const QVariant& payload) {
        m_mode = QMediaPlaylist::PlaybackMode(payload.toInt());
        // Emitted before hide(), which queues the deletion.
        emit playModeChanged(m_mode);
        hide();
    });
    addAction(action);
}

void ZkPlayerMenu::hideEvent(QHideEvent* event)
{
    QMenu::hideEvent(event);
    // Not a plain delete: this can run inside hide(), called from a row's own signal.
    deleteLater();
}
