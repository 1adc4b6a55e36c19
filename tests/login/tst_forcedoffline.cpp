#include "home/HomeWidget.h"
#include "login/KickoutDialog.h"
#include "login/LoginWindow.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/KorvSdkMetaTypes.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"
#include "ui_LoginWindow.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
KorvSdkAdaptor* adaptor()
{
    return KorvSdkAdaptor::getInstance();
}

HomeWidget* visibleHome()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* home = qobject_cast<HomeWidget*>(widget); home && home->isVisible())
            return home;
    }
    return nullptr;
}

// Runs the event loop until `done` holds, looking again after each turn of
// events: a busy machine makes each step as slow as it is, and only ctest's
// limit on the whole test bounds a hang.
void untilDone(const std::function<bool()>& done)
{
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // A window closed by deleteLater goes only here, outside any nested loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Reads the forced-offline notice and presses one of its buttons. It runs
// modally inside the login window's timer, so it is answered from a timer
// that fires within that run.
class NoticeAnswer : public QObject
{
public:
    explicit NoticeAnswer(const char* button) : m_button(button)
    {
        connect(&m_poll, &QTimer::timeout, this, &NoticeAnswer::_answer);
        m_poll.start(50);
    }

    int runs = 0;
    QString text;

private:
    void _answer()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* notice = qobject_cast<KickoutDialog*>(widget);
            if (!notice || !notice->isVisible())
                continue;
            ++runs;
            text = notice->findChild<QLabel*>(QStringLiteral("label"))->text();
            notice->findChild<QPushButton*>(QLatin1String(m_button))->click();
        }
    }

    const char* m_button;
    QTimer m_poll;
};
} // namespace

// A signed-in user of the generic edition whom the service signs out (an
// expired sign-in): the home window gives way to a login window, whose
// notice says why and signs in again on request, with the stand-in service.
class TestForcedOffline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noticeSignsInAgain();

private:
    QString _sdkLog() const;

    QTemporaryDir m_folder;
};

void TestForcedOffline::initTestCase()
{
    QVERIFY(m_folder.isValid());
    qputenv("ZK_EDITION", "standard");
    QFile file(ZkTest::binDir() + QStringLiteral("/rtcsdk-scenario.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonObject scenario = QJsonDocument::fromJson(file.readAll()).object();
    scenario.insert(QStringLiteral("kickOut"), QJsonObject{{"afterLoginMs", 1500}, {"code", 4003}});
    const QString path = m_folder.filePath(QStringLiteral("scenario.json"));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(QJsonDocument(scenario).toJson());
    copy.close();
    qputenv("ZK_RTCSDK_SCENARIO", path.toUtf8());

    KorvSdkMetaTypes::registerAll();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_folder.path();
    QCOMPARE(adaptor()->init(configs), 0);
}

void TestForcedOffline::cleanupTestCase()
{
    adaptor()->shutdown();
    qunsetenv("ZK_RTCSDK_SCENARIO");
}

QString TestForcedOffline::_sdkLog() const
{
    QFile file(m_folder.filePath(QStringLiteral("rtcsdk.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestForcedOffline::noticeSignsInAgain()
{
    QList<int> kicks;
    QObject events;
    connect(adaptor(), &KorvSdkAdaptor::sigKickOut, &events, [&kicks](int reason) { kicks << reason; });
    NoticeAnswer answer("generalReLoginButton");
    auto* login = new LoginWindow(LoginWindow::StartUp);
    login->show();
    Ui::LoginWindow* ui = login->form();
    ui->tv_account->setEditText(QStringLiteral("demo@mivolane.test"));
    ui->tv_password->setText(QStringLiteral("Demo-2024!"));
    ui->cb_remember_password->setChecked(true);
    ui->cb_auto_login->setChecked(false);
    QTest::mouseClick(ui->bt_login, Qt::LeftButton);
    QPointer<HomeWidget> home;
    untilDone([&home] { return bool(home = visibleHome()); });

    // Signed out by the service: the home window goes, the notice tells why,
    // and its button signs in again with the remembered account.
    untilDone([&kicks] { return !kicks.isEmpty(); });
    QCOMPARE(kicks, QList<int>{4003});
    QVERIFY(_sdkLog().contains(QLatin1String("rtcsdk: kickOut code=4003")));
    untilDone([&home] { return home.isNull(); });
    untilDone([&answer] { return answer.runs > 0; });
    QCOMPARE(answer.runs, 1);
    QCOMPARE(answer.text, QStringLiteral("您的登录认证已经失效，请重新登录"));
    // A new home window once signed in again. The service signs each login
    // out again after the same while: a slow machine may see a third.
    untilDone([] { return visibleHome() != nullptr; });
    QVERIFY(_sdkLog().count(QLatin1String("rtcsdk: login accepted, userId=100001")) >= 2);
}

ZK_TEST_MAIN(TestForcedOffline)
#include "tst_forcedoffline.moc"
