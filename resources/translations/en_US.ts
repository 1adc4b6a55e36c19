<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>BasePullWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>BaseScrollBar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>BaseTitleBar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>xxxxxx</source>
        <translation>xxxxxx</translation>
    </message>
</context>
<context>
    <name>ErrorCodeHelper</name>
    <message>
        <source>无效的号码，请重新输入</source>
        <translation>Invalid number, please enter it again</translation>
    </message>
    <message>
        <source>用户名或密码不正确</source>
        <translation>Incorrect user name or password</translation>
    </message>
    <message>
        <source>账号异常被限制登录，可拨打售后电话400-828-8288转1协助处理</source>
        <translation>This account has been restricted from signing in because of unusual activity. For help, call 400-828-8288 and press 1</translation>
    </message>
    <message>
        <source>手机号码格式错误</source>
        <translation>Invalid mobile number format</translation>
    </message>
    <message>
        <source>手机号已注册</source>
        <translation>This mobile number is already registered</translation>
    </message>
    <message>
        <source>验证码不正确，请重新输入</source>
        <translation>Incorrect verification code, please enter it again</translation>
    </message>
    <message>
        <source>无法使用该用户名，请重新输入</source>
        <translation>This user name cannot be used, please enter another one</translation>
    </message>
    <message>
        <source>您的操作过于频繁，请24小时后再试</source>
        <translation>Too many attempts. Please try again in 24 hours</translation>
    </message>
    <message>
        <source>注册不成功，不支持使用该号段或用户名包含敏感信息</source>
        <translation>Registration failed: this number range is not supported or the user name contains sensitive information</translation>
    </message>
    <message>
        <source>邮箱不存在</source>
        <translation>The email address does not exist</translation>
    </message>
    <message>
        <source>您的操作过于频繁，请30分钟后再试</source>
        <translation>Too many attempts. Please try again in 30 minutes</translation>
    </message>
    <message>
        <source>密码输入错误次数过多，请30分钟后再试</source>
        <translation>Too many wrong passwords. Please try again in 30 minutes</translation>
    </message>
    <message>
        <source>账号已停用，如需恢复请联系管理员！</source>
        <translation>This account has been disabled. Please contact the administrator to restore it!</translation>
    </message>
    <message>
        <source>无法连接服务器，请稍后重试</source>
        <translation>Unable to connect to the server, please try again later</translation>
    </message>
</context>
<context>
    <name>HandupDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>主持人已将您静音，请切换到大窗口举手发言</source>
        <translation>The host has muted you. Switch to the large window to raise your hand and speak.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>JoinMeetingNotice</name>
    <message>
        <source>链接已复制到剪切板中</source>
        <translation>The link has been copied to the clipboard</translation>
    </message>
</context>
<context>
    <name>UIConfig</name>
    <message>
        <source>青禾畅联</source>
        <translation>KestroPrivate</translation>
    </message>
</context>
<context>
    <name>Ui_ZkDialog</name>
    <message>
        <source>青禾畅联</source>
        <translation>KestroPrivate</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>这是一个大标题</source>
        <translation>This is a large title</translation>
    </message>
    <message>
        <source>这是说明文字-可以换行-也可以单独显示</source>
        <translation>This is the description - it can wrap - or stand alone</translation>
    </message>
    <message>
        <source>您有一场会议正在进行</source>
        <translation>You have a meeting in progress</translation>
    </message>
    <message>
        <source>会议号：</source>
        <translation>Meeting ID:</translation>
    </message>
    <message>
        <source>会议主题：</source>
        <translation>Meeting topic:</translation>
    </message>
    <message>
        <source>结束会议，进入新会议？</source>
        <translation>End the meeting and join the new one?</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off camera when joining</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute when joining</translation>
    </message>
</context>
<context>
    <name>ZkApplicationObserver</name>
    <message>
        <source>中文（简体）</source>
        <translation>中文（简体）</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文（繁體）</source>
        <translation>中文（繁體）</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>ZkBubbleWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>会议中共享内容以独立窗口弹出</source>
        <translation>Shared content opens in a separate window during meetings</translation>
    </message>
</context>
<context>
    <name>ZkMenuItem</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ZkProgressHUD</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>加载中...</source>
        <translation>Loading...</translation>
    </message>
</context>
</TS>
