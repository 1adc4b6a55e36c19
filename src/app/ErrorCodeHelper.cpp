/*
 * Turns error codes into user texts from two sources: a JSON table loaded into one map per
 * language, and a fixed switch for the result codes of account requests. initErrorCode() must have
 * run before description() or contains() can find anything, since the constructor fills no map.
 * version() loads the downloaded table again on its way to the answer, so it changes the texts as
 * well. A timer aimed at the next 04:00 is started through a signal.
 */
#include "app/ErrorCodeHelper.h"

#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"
#include "app/ZkCache.h"
#include "app/ZkCacheKey.h"
#include "app/ZkConfig.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMutex>
#include <QScopedPointer>
#include <QTime>
#include <QTimer>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initBuiltInTable()
{
    // Registers the compiled-in resources by hand, since a linker may drop their self-registration
    // when they come from a static library.
    Q_INIT_RESOURCE(zk_app_resources);
}

namespace {
const QString kBuiltInTable = QStringLiteral(":/raw/errorcode.json");
const QString kVersionMember = QStringLiteral("version");
const QString kSimplifiedChinese = QStringLiteral("zh_CN");
const QString kTraditionalChinese = QStringLiteral("zh_TW");
const QString kEnglish = QStringLiteral("en_US");
const QTime kDailyCheckTime(4, 0, 0, 0);
constexpr int kSecondsPerDay = 86400;
} // namespace

ErrorCodeHelper::ErrorCodeHelper() : m_timer(new QTimer(this))
{
    initBuiltInTable();
    connect(m_timer, &QTimer::timeout, this, &ErrorCodeHelper::onTimeOut);
    // QTimer may only be started from the thread it lives in. An emit from another thread is
    // queued to this object's thread, so the timer starts there.
    connect(this, &ErrorCodeHelper::startTimerSignal, this, &ErrorCodeHelper::_startTimer);
}

ErrorCodeHelper* ErrorCodeHelper::instance()
{
    static QMutex mutex;
    static QScopedPointer<ErrorCodeHelper> helper;
    if (helper.isNull()) {
        QMutexLocker locker(&mutex);
        if (helper.isNull())
            helper.reset(new ErrorCodeHelper);
    }
    return helper.data();
}

void ErrorCodeHelper::initErrorCode(const QString& path)
{
    QFile file(QFile::exists(path) ? path : kBuiltInTable);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QByteArray bytes = file.readAll();
    // Text from the first NUL byte on is cut off, so padding behind the document does not make the
    // parse fail.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return;

    // Nothing has been changed up to here, so a failed open or parse leaves the version and all
    // three maps as they were.
    const QJsonObject table = document.object();
    if (table.contains(kVersionMember))
        m_version = table.value(kVersionMember).toString();
    const QPair<QString, QMap<QString, QString>*> languages[] = {
        {kSimplifiedChinese, &m_zhCN}, {kTraditionalChinese, &m_zhTW}, {kEnglish, &m_enUS}};
    for (const auto& language : languages) {
        const QJsonValue member = table.value(language.first);
        if (!member.isObject())
            continue;
        const QJsonObject texts = member.toObject();
        // Built apart and then assigned, so a language found in the document replaces its map
        // whole: keys that only the earlier table had are gone, not merged. A value that is not a
        // JSON string is stored as an empty text.
        QMap<QString, QString> map;
        for (auto it = texts.constBegin(); it != texts.constEnd(); ++it)
            map.insert(it.key(), it.value().toString());
        *language.second = map;
    }
}

QString ErrorCodeHelper::description(const QString& key)
{
    // The language is asked for on each call, so a switch of language shows from the next lookup
    // on.
    return description(key, ZkApplicationObserver::instance()->currentLanguage());
}

QString ErrorCodeHelper::description(const QString& key, QString language)
{
    if (language == kSimplifiedChinese)
        return m_zhCN.value(key);
    if (language == kTraditionalChinese)
        return m_zhTW.value(key);
    return m_enUS.value(key);
}

// Looks at the simplified Chinese map alone, so true does not promise a text in the other two
// languages.
bool ErrorCodeHelper::contains(const QString& key)
{
    return m_zhCN.contains(key);
}

QString ErrorCodeHelper::version()
{
    const QString path = ZkCache::instance()->getString(ZkCacheKey::errorCodePath());
    if (!path.isEmpty() && QFile::exists(path)) {
        initErrorCode(path);
        return m_version;
    }
    // Only the version is forgotten; texts loaded earlier stay in use.
    m_version.clear();
    return QString();
}

// Makes the folder when it is missing, but not the file itself.
QString ErrorCodeHelper::cachePath() const
{
    const QString folder = ZkConfig::errorCodeDirectory();
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    return QDir::toNativeSeparators(folder + QStringLiteral("/errorCode.json"));
}

// Codes with the same text share a case group. Texts in tr() follow the installed translators,
// while the others are returned exactly as written here.
QString ErrorCodeHelper::apiResponseDescription(int code)
{
    switch (code) {
    case 1001:
        return tr("无效的号码，请重新输入");
    case 1024:
    case 2036:
        return QStringLiteral("手机号尚未注册");
    case 1030:
        return QStringLiteral("您登录失败过于频繁，请30分钟后再试");
    case 2001:
        return tr("用户名或密码不正确");
    case 2004:
    case 2012:
    case 2021:
        return QStringLiteral("登录失败，用户名或密码不正确");
    case 2006:
        return QStringLiteral("设备序列号为空");
    case 2007:
    case 4003:
        return QStringLiteral("终端没有管理员");
    case 2008:
        return QStringLiteral("非法设备序列号");
    case 2009:
        return QStringLiteral("登录手机号冲突，请使用“+国家码-手机号”的模式输入，如“+86-13800138000”。");
    case 2013:
        return QStringLiteral("密码输入有误，请重新输入");
    case 2014:
        return QStringLiteral("新密码不对");
    case 2016:
        return tr("账号异常被限制登录，可拨打售后电话400-828-8288转1协助处理");
    case 2030:
        return tr("手机号码格式错误");
    case 2031:
        return QStringLiteral("验证码刚给指定的手机号码发送过，请使用该验证码或90秒后重新申请验证码");
    case 2032:
        return tr("手机号已注册");
    case 2033:
        return QStringLiteral("验证码格式错误");
    case 2034:
        return tr("验证码不正确，请重新输入");
    case 2035:
        return QStringLiteral("申请验证码过于频繁，请稍后再申请");
    case 2037:
    case 2038:
        return QStringLiteral("验证码无效");
    case 2039:
        return QStringLiteral("该用户还未使用青禾畅联应用");
    case 2040:
        return QStringLiteral("密码已过期，请重置密码");
    case 2050:
        return QStringLiteral("手机号码注册失败，请在注册号码前加0");
    case 2060:
        return QStringLiteral("该用户不是您的联系人");
    case 2061:
        return QStringLiteral("联系人标识不正确");
    case 2070:
        return QStringLiteral("无法搜到该手机号");
    case 3010:
        return QStringLiteral("该用户目前不在线");
    case 3060:
        return QStringLiteral("该用户已经在您的联系人列表中");
    case 3061:
        return QStringLiteral("非法用户标识");
    case 3069:
        return tr("无法使用该用户名，请重新输入");
    case 3080:
        return QStringLiteral("密码格式不正确");
    case 3902:
        return QStringLiteral("您无权删除该文件");
    case 3903:
        return QStringLiteral("云会议室不属于任何单位，无法录制。");
    case 3904:
        return QStringLiteral(
            "录制的存储空间已满，您无法开始录制。请删除已有的录制视频，或联系管理员购买更多存储空间。");
    case 3907:
        return QStringLiteral("修改失败");
    case 4001:
        return QStringLiteral("添加成功");
    case 4002:
        return QStringLiteral("终端已有管理员");
    case 4100:
    case 4101:
    case 4102:
    case 4106:
        return tr("您的操作过于频繁，请24小时后再试");
    case 4108:
        return QStringLiteral("您和要添加的终端在不同的模式下");
    case 4109:
        return QStringLiteral("该设备已有企业归属，不能再被绑定");
    case 4121:
        return QStringLiteral("该终端只能观看，不能呼叫");
    case 5001:
        return QStringLiteral("这台青禾不是由您管理或者您不是青禾家庭圈成员");
    case 5003:
        return QStringLiteral("您不是该会议室的管理员");
    case 7003:
        return QStringLiteral("您和要添加的成员在不同的模式下");
    case 8001:
        return QStringLiteral("您搜索的青禾尚未绑定");
    case 8002:
        return QStringLiteral("无效的号码, 请重新输入");
    case 8005:
        return QStringLiteral("无效的请求");
    case 10010:
    case 1000010:
        return tr("注册不成功，不支持使用该号段或用户名包含敏感信息");
    case 600001:
        return QStringLiteral("邮箱已存在");
    case 600003:
        return tr("邮箱不存在");
    case 1000003:
        return QStringLiteral("账户被锁定");
    case 1000004:
        return QStringLiteral("登录失败，请使用指定的客户端登录！");
    case 1000016:
        return tr("您的操作过于频繁，请30分钟后再试");
    case 1000017:
        return tr("密码输入错误次数过多，请30分钟后再试");
    case 40000017:
        return tr("账号已停用，如需恢复请联系管理员！");
    default:
        // The user sees only a general text, so the log is where the unknown number can be found.
        UILogImpl("UI", 2, "API resonese error code: %d", code);
        return tr("无法连接服务器，请稍后重试");
    }
}

void ErrorCodeHelper::startCycleCheck()
{
    if (!m_timer->isActive())
        emit startTimerSignal();
}

void ErrorCodeHelper::stopCycleCheck()
{
    if (m_timer->isActive())
        m_timer->stop();
}

int ErrorCodeHelper::cycleCheckIntervalMs(const QTime& now)
{
    // secsTo is negative once 04:00 has passed, and a day is then added. At 03:00 it gives 3600,
    // so 3600000 ms; at 05:00 it gives -3600 + 86400 = 82800, so 82800000 ms. At exactly 04:00 the
    // 0 becomes a full day, which keeps the timer from firing at once. The largest result,
    // 86400000, fits an int.
    int seconds = now.secsTo(kDailyCheckTime);
    if (seconds <= 0)
        seconds += kSecondsPerDay;
    return seconds * 1000;
}

void ErrorCodeHelper::_startTimer()
{
    m_timer->start(cycleCheckIntervalMs(QTime::currentTime()));
}

// The service has not defined a daily action yet; the check only keeps its schedule.
void ErrorCodeHelper::onTimeOut() {}
