// Joining a meeting by number without an account: the join page, its
// display-name filter, and the meeting it starts once the phone registration
// window (or, for a qmb visitor, the visitor sign-in) has signed the client in.

#include "login/LoginWindow.h"

#include "app/UILog.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "login/RegisterWithPhone.h"
#include "ui/framework/ZkMeetingWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkRecords.h"
#include "ui/widgets/BaseLineEdit.h"

#include "ui_LoginWindow.h"

#include <QRegularExpression>

namespace {
// Printable ASCII, Latin-1 signs, general punctuation, the CJK ranges, CJK
// compatibility forms and full-width forms; nothing else, emoji included.
const QRegularExpression& disallowedNameCharacters()
{
    static const QRegularExpression pattern(
        QStringLiteral("[^\\x{0020}-\\x{007E}\\x{00A0}-\\x{00BE}\\x{2E80}-\\x{A4CF}\\x{FE30}-\\x{FE4F}"
                       "\\x{FF00}-\\x{FFEF}\\x{2000}-\\x{201F}\\r\\n]"));
    return pattern;
}
} // namespace

void LoginWindow::_connectJoinPage()
{
    connect(ui->bt_join_meeting, &QPushButton::clicked, this, &LoginWindow::onJoinMeetingChange);
    connect(ui->bt_back, &QPushButton::clicked, this, &LoginWindow::onJoinPageBackClicked);
    connect(ui->tv_meeting_number, &QLineEdit::textChanged, this, &LoginWindow::onMeetingTextChange);
    connect(ui->tv_display_name, &QLineEdit::textChanged, this, &LoginWindow::onDisplayTextChange);
    connect(ui->bt_join_meeting_2, &QPushButton::clicked, this, &LoginWindow::onJoinMeetingClicked);
}

void LoginWindow::onJoinMeetingChange()
{
    ui->stackedWidget->setCurrentIndex(PageJoin);
    if (ui->tv_display_name->text().isEmpty() || ui->tv_meeting_number->text().isEmpty())
        ui->bt_join_meeting_2->setEnabled(false);
}

void LoginWindow::onJoinPageBackClicked()
{
    ui->stackedWidget->setCurrentIndex(PageSignIn);
}

void LoginWindow::onMeetingTextChange(const QString& text)
{
    // Fault mended: a visitor joins under the account's name, and the name
    // field is hidden and not read; held back by an empty one (a home folder
    // without a name), the button never lets the visitor join.
    if (text.isEmpty())
        ui->bt_join_meeting_2->setEnabled(false);
    else if (_qmbVisitorMode || !ui->tv_display_name->text().isEmpty())
        ui->bt_join_meeting_2->setEnabled(true);
}

void LoginWindow::onDisplayTextChange(const QString& text)
{
    if (text.isEmpty()) {
        ui->bt_join_meeting_2->setEnabled(false);
        return;
    }
    if (!ui->tv_meeting_number->text().isEmpty())
        ui->bt_join_meeting_2->setEnabled(true);

    const QString typed = text.simplified();
    QString kept = typed;
    kept.remove(disallowedNameCharacters());
    if (kept == typed) {
        // The pass that follows our own replacement keeps the message standing.
        if (!_replacingDisplayName)
            ui->lb_joinmeeting_error->clear();
        return;
    }
    QPalette red = ui->lb_joinmeeting_error->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    ui->lb_joinmeeting_error->setPalette(red);
    ui->lb_joinmeeting_error->setText(tr("不支持输入表情和特殊符号"));
    _replacingDisplayName = true;
    ui->tv_display_name->setText(kept);
    _replacingDisplayName = false;
}

void LoginWindow::onJoinMeetingClicked()
{
    if (!_qmbVisitorMode) {
        _anonymousJoinPending = true;
        openRegisterWithPhone(ui->tv_display_name->text());
        return;
    }
    UILogImpl("UI", 2, "Scheme: %s 01", "onJoinMeetingClicked");
    QString displayName = KorvSdkAdaptor::getInstance()->signedInAccount().displayName;
    if (displayName.isEmpty())
        displayName = _schemeDisplayName;
    _startJoinPageMeeting(displayName);
}

void LoginWindow::_startAnonymousJoinMeeting()
{
    UILogImpl("UI", 2, "Scheme: %s 01", "onServerConfig");
    ZkCache* cache = ZkCache::instance();
    cache->set(false, ZkCacheKey::useMicCameraMuteDefault());
    KorvSdkAdaptor::getInstance()->setLocalPreviewFlip(cache->getBool(ZkCacheKey::videoMirror(), false));
    _anonymousJoinPending = false;
    _startJoinPageMeeting(ui->tv_display_name->text());
}

void LoginWindow::_startJoinPageMeeting(const QString& displayName)
{
    if (!_meetingWindow)
        _meetingWindow = ZkMeetingWindow::create(false, nullptr);
    _meetingWindow->show();
    _meetingWindow->activateWindow();
    _meetingWindow->makeCall(ui->tv_meeting_number->text(), displayName, QString(),
                             ui->cb_camera->isChecked(), ui->cb_mic->isChecked(), QString(), QString(),
                             KorvSDK::ZkCallMode(0));
    connect(_meetingWindow, &ZkMeetingWindow::sigMeetingFinished, this, &LoginWindow::onMeetingEnd,
            Qt::UniqueConnection);
    hide();
}
