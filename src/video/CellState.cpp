/*
 * Fills a form with a round avatar and a state text with its icon. The avatar's edge depends on
 * the cell size in three steps; it is worked out from the parent's size at construction and again
 * from the cell's own size whenever a display name is set. The visibility getters report what was
 * last requested, even while the cell itself is not on screen.
 */
#include "video/CellState.h"

#include "app/ZkResourceManager.h"
#include "ui/framework/AutoResizeHandler.h"
#include "ui/widgets/ZkImageView.h"
#include "ui_CellState.h"

CellState::CellState(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::CellState)
{
    // Fault mended: the form names the telephone picture of the pack; built
    // before the pack is registered, the first tile (the meeting's own, made
    // when the video settings page starts the pool) never drew it.
    ZkResourceManager::registerResource(QStringLiteral("ZaZozevuvazu.rcc"));
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(AutoResizeHandler::readStyleSheet(QStringLiteral(":/stylesheet/style_meeting_cell_state.qss")));

    // Must exist before setAvatarSize below, which resizes it.
    m_avatar = new ZkImageView(this);
    m_avatar->enableCircleImage();
    // The cell has not been laid out yet, so the parent's size is the better measure.
    setAvatarSize(parent ? parent->size() : size());
    ui->gridLayout_2->addWidget(m_avatar);

    ui->lb_video_state_icon->hide();
    ui->lb_video_state->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 0.6); font:"));
    setVideoState(QString(), false);
}

CellState::~CellState()
{
    // The form object is no QObject and has no parent to free it; the widgets it points to belong
    // to this cell.
    delete ui;
}

void CellState::setVideoState(const QString& text, bool top)
{
    m_stateTop = top;
    ui->horizontalLayout->setAlignment(top ? Qt::AlignTop : Qt::AlignHCenter | Qt::AlignVCenter);
    ui->lb_video_state->setText(text);
}

void CellState::setVideoStateVisible(bool text, bool icon)
{
    ui->lb_video_state->setVisible(text);
    ui->lb_video_state_icon->setVisible(icon);
}

void CellState::setVideoStateIconVisible(bool visible)
{
    ui->lb_video_state_icon->setVisible(visible);
}

void CellState::queryAndSetAvatar(const QString& picture, const QString& fallback)
{
    // Set before the picture, so it is in place whatever setUrl does at once; an empty fallback
    // leaves the earlier one.
    if (!fallback.isEmpty())
        m_avatar->setFailedPixmap(fallback);
    m_avatar->setUrl(picture);
}

void CellState::setAvatarVisible(bool visible)
{
    m_avatar->setVisible(visible);
}

int CellState::avatarEdgeFor(const QSize& cellSize, int* topStretch)
{
    int edge = 56;
    int stretch = 3;
    // Both sides must reach the limit: 960x540 gives 88, but 1280x500 falls to 72 and 400x600 to
    // 56.
    if (cellSize.width() >= 960 && cellSize.height() >= 540) {
        edge = 88;
        stretch = 1;
    } else if (cellSize.width() >= 480 && cellSize.height() >= 270) {
        edge = 72;
        stretch = 2;
    }
    if (topStretch)
        *topStretch = stretch;
    return edge;
}

void CellState::setAvatarSize(const QSize& cellSize)
{
    int stretch = 0;
    const int edge = avatarEdgeFor(cellSize, &stretch);
    m_avatarEdge = edge;
    // Hides the holder while several sizes change, so no half-finished layout is drawn. Showing it
    // again does not undo setAvatarVisible(false), which acts on the avatar itself.
    ui->wgt_avatar->hide();
    ui->wgt_avatar->setFixedHeight(edge);
    ui->frame_avatar->setFixedSize(edge, edge);
    m_avatar->setFixedSize(edge, edge);
    m_avatar->updateTextAvatarRect(QSize(edge, edge));
    ui->verticalLayout_2->setStretch(0, stretch);
    ui->horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    ui->wgt_avatar->show();
}

void CellState::setDisplayName(const QString& name)
{
    // Refits the avatar to the cell's present size, which may differ from the parent's size used
    // at construction.
    setAvatarSize(size());
    m_displayName = name;
    m_avatar->setDisplayName(name);
}

QString CellState::videoStateText() const
{
    return ui->lb_video_state->text();
}

bool CellState::isVideoStateTextVisible() const
{
    // isVisible() would be false until the whole cell is shown; isHidden() reflects only the
    // label's own setting.
    return !ui->lb_video_state->isHidden();
}

bool CellState::isVideoStateIconVisible() const
{
    return !ui->lb_video_state_icon->isHidden();
}

bool CellState::isAvatarVisible() const
{
    return !m_avatar->isHidden();
}

QString CellState::avatarUrl() const
{
    return m_avatar->url();
}
