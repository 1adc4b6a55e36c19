#include "shell/ZkStartRefusal.h"

#include "app/ConfigurationManager.h"
#include "app/QtSingleApplication.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkDataFolder.h"
#include "app/ZkInstanceChannel.h"
#include "app/ZkMessageLog.h"
#include "app/ZkResourceLimits.h"
#include "app/ZkSchemeHandler.h"
#include "shell/ZkApplication.h"
#include "ui/framework/ZkFramelessHelper.h"
#include "ui/framework/ZkHDPIScaling.h"
#include "ui/widgets/ZkDialog.h"
#include "ui/widgets/ZkDialogButton.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

namespace {
// As long as a second start waits for the running client to take its link.
constexpr int kHandOverTimeoutMs = 5000;

// Ends the wait once the box has gone, however it went: the dialog base hides
// on ×, Alt+F4, Return and space without finishing, and a wait for the
// finish alone kept the process running with no window.
class BoxGone : public QObject
{
public:
    BoxGone(QWidget* box, QEventLoop* loop) : QObject(box), m_loop(loop) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
            m_loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop* m_loop;
};
} // namespace

QString ZkStartRefusal::reason()
{
    // Limits the web engine would die under, with nothing said, in the first meeting.
    QString refusal = ZkResourceLimits::problem();
    if (refusal.isEmpty())
        refusal = ZkDataFolder::check();
    if (refusal.isEmpty())
        refusal = ZkDataFolder::checkLockFolder();
    return refusal;
}

bool ZkStartRefusal::handOver(int argc, char** argv, const QString& appId)
{
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // A restart waits for the client it replaces; it has nothing to hand over.
    if (first == ZkApplication::rebootArgument())
        return false;
    const QString socket = QtSingleApplication::channelPath(appId);
    if (socket.isEmpty() || !QFileInfo::exists(socket))
        return false;
    const QString message = ZkSchemeHandler::isLaunchText(first) ? first : ZkApplication::wakeUpMessage();
    if (message.toUtf8().size() > ZkInstanceChannel::kMaxMessageBytes)
        return false;
    return ZkInstanceChannel::send(socket, message, kHandOverTimeoutMs);
}

int ZkStartRefusal::tell(int& argc, char** argv, const QString& reason)
{
    ZkMessageLog::tellUser(reason);
    ZkHDPIScaling::initDpiScaling();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Asked again once the user's language is loaded, to be told in it.
    ZkApplicationObserver::instance();
    const QString translated = ZkStartRefusal::reason();
    ZkDialog box(ZkDialog::ContentMessage, ZkDialog::BottomButtons, nullptr, false);
    box.setObjectName(QStringLiteral("startRefusal"));
    box.setWindowTitle(ConfigurationManager::getInstance()->getCommonConfig()->displayName);
    box.setSubTitle(QCoreApplication::translate("ZkStartRefusal", "无法启动"));
    auto* ok = new ZkDialogButton(ZkDialogButton::Blue);
    if (ZkResourceLimits::hasFonts()) {
        box.setMessage(translated.isEmpty() ? reason : translated);
        ok->setTitle(QCoreApplication::translate("ZkStartRefusal", "确定"));
    } else {
        // Without a font no text is drawn: title, text and button stay blank.
        // The reason and the button's label are shown as pictures, drawn
        // beforehand in each language.
        const QString language = ZkApplicationObserver::instance()->currentLanguage();
        const auto drawn = [&language](const QString& name) {
            const QString picture = QStringLiteral(":/startrefusal/%1_%2.png").arg(name, language);
            return QFileInfo::exists(picture) ? picture : QStringLiteral(":/startrefusal/%1_zh_CN.png").arg(name);
        };
        box.setRichMessage(
            QStringLiteral("<img src=\"%1\" width=\"320\" height=\"85\">").arg(drawn(QStringLiteral("nofont"))));
        ok->setIcon(QIcon(drawn(QStringLiteral("ok"))));
        ok->setIconSize(QSize(32, 16));
    }
    box.addButton(ok);
    QObject::connect(&box, &ZkDialog::clickedButton, &box, &QWidget::close);
    QEventLoop untilRead;
    QObject::connect(&box, &QDialog::finished, &untilRead, &QEventLoop::quit);
    new BoxGone(&box, &untilRead);
    box.showCenter(nullptr, false);
    // Centred once its style has given it its size.
    QTimer::singleShot(0, &box, [&box] { ZkFramelessHelper::moveToFrameLessCenter(&box, nullptr); });
    untilRead.exec();
    return 1;
}
