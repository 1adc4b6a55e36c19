<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ACEStatisticsDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Aec 调试开关窗口</source>
        <translation>AEC Debug Switch</translation>
    </message>
    <message>
        <source>调试开关</source>
        <translation>Debug switch</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>调试AEC用户须知:</source>
        <translation>About AEC debugging:</translation>
    </message>
    <message>
        <source>1.本窗口作为音频调试使用;</source>
        <translation>1. This window is for audio debugging;</translation>
    </message>
    <message>
        <source>2.打开调试开关之后，将会在通话过程中生成调试文件（保存路径：%1）</source>
        <translation>2. With the switch on, calls write debug files (saved in: %1)</translation>
    </message>
    <message>
        <source>3.本文件不会自动上传；如果用户有音频方面问题，可以打开调试开关进行通话，通话结束之后把调试文件发送给青禾科技的研发人员；</source>
        <translation>3. The files are never uploaded by themselves; if you have audio problems, switch debugging on, make a call, and send the files to Qinghe Technology&apos;s developers afterwards;</translation>
    </message>
    <message>
        <source>4.APP关闭之后，调试开关自动关闭，无需用户再次打开调试窗口关闭调试。</source>
        <translation>4. The switch goes off when the app closes; there is no need to switch it off here.</translation>
    </message>
</context>
<context>
    <name>AIVideoSetting</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>虚拟背景</source>
        <translation>Virtual background</translation>
    </message>
    <message>
        <source>美颜</source>
        <translation>Beauty</translation>
    </message>
    <message>
        <source>滤镜</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>Delete picture</translation>
    </message>
    <message>
        <source>背景图片删除后需重新上传，确定删除此图片？</source>
        <translation>Delete this image?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>添加失败，图片最小支持160*160</source>
        <translation>Failed to add, the minimum size of the image is 160 * 160</translation>
    </message>
    <message>
        <source>图片尺寸大于10M</source>
        <translation>Picture size greater than 10M</translation>
    </message>
    <message>
        <source>添加失败，文件可能已经损坏或编码格式暂不支持</source>
        <translation>Failed to add. The file may be damaged or the encoding format is not supported</translation>
    </message>
    <message>
        <source>上传16:9比例图片效果最佳</source>
        <translation>Upload a picture with a ratio of 16:9, the effect will be better</translation>
    </message>
</context>
<context>
    <name>AVDefaultGuideDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>入会时关闭摄像头/麦克风</source>
        <translation>Join with camera/microphone off</translation>
    </message>
    <message>
        <source>您可以进入设置 &gt; 视频/音频，配置入会时默认关闭摄像头和麦克风</source>
        <translation>In Settings &gt; Video/Audio you can choose to join meetings with the camera and microphone off</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>Go to settings</translation>
    </message>
</context>
<context>
    <name>AVDefaultSettingDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设置默认入会方式</source>
        <translation>Default way of joining</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off the camera when joining</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute when joining</translation>
    </message>
    <message>
        <source>暂不设置</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>版本: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>检测升级</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>若打开浏览器失败，请手动复制前往浏览器打开</source>
        <translation>If the browser fails to open, copy the link and open it in your browser manually</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Powered By </source>
        <translation>Powered By </translation>
    </message>
    <message>
        <source>About Qt/LGPL </source>
        <translation>About Qt/LGPL </translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>Terms of Service</translation>
    </message>
    <message>
        <source>和</source>
        <translation>and</translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Privacy Agreement</translation>
    </message>
    <message>
        <source>企业名称</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>版本号: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>检测升级中</source>
        <translation>Checking for updates</translation>
    </message>
    <message>
        <source>下载中: </source>
        <translation>Downloading: </translation>
    </message>
    <message>
        <source>链接已复制，请前往浏览器打开</source>
        <translation>Link copied, please open it in your browser</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>安装中</source>
        <translation>Installing</translation>
    </message>
</context>
<context>
    <name>AboutSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>检测升级</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>若打开浏览器失败，请手动复制前往浏览器打开</source>
        <translation>If the browser fails to open, copy the link and open it in your browser manually</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>检查升级中</source>
        <translation>Checking for updates</translation>
    </message>
    <message>
        <source>Powered By</source>
        <translation>Powered By</translation>
    </message>
    <message>
        <source>About Qt/LGPL </source>
        <translation>About Qt/LGPL </translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>Terms of Service</translation>
    </message>
    <message>
        <source>和</source>
        <translation>and</translation>
    </message>
    <message>
        <source>《隐私协议》</source>
        <translation>Privacy Agreement</translation>
    </message>
    <message>
        <source>企业名称</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>版本号: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>链接已复制，请前往浏览器打开</source>
        <translation>Link copied, please open it in your browser</translation>
    </message>
</context>
<context>
    <name>AddressBookPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>Annotation</name>
    <message>
        <source>标注</source>
        <translation>Annotation</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>Annotation_ToolBar</name>
    <message>
        <source>鼠标</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>荧光笔</source>
        <translation>Highlighter</translation>
    </message>
    <message>
        <source>擦除</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>AnswerFinishedWidget</name>
    <message>
        <source>答案提交成功</source>
        <translation>Answer submitted</translation>
    </message>
    <message>
        <source>请等待主持人公布答题结果</source>
        <translation>Please wait for the host to publish the results</translation>
    </message>
</context>
<context>
    <name>ApplyRequesetDetailDialog</name>
    <message>
        <source>申请发言</source>
        <translation>Requests to speak</translation>
    </message>
    <message>
        <source>青禾畅联</source>
        <translation>Mivolane</translation>
    </message>
</context>
<context>
    <name>AudioModeDialog</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>会议室已超出通话时长上限，转为语音模式，可联系管理员处理</source>
        <translation>The meeting room has exceeded its call duration limit and switched to audio only. Please contact the administrator.</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>退出语音模式</source>
        <translation>Audio-only mode ended</translation>
    </message>
    <message>
        <source>语音模式限制已解除，你可以开启摄像头</source>
        <translation>The audio-only restriction has been lifted. You can turn on your camera.</translation>
    </message>
</context>
<context>
    <name>AudioPageDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>音频输入</source>
        <translation>Audio input</translation>
    </message>
    <message>
        <source>音频输出</source>
        <translation>Audio output</translation>
    </message>
    <message>
        <source>视频输入</source>
        <translation>Video input</translation>
    </message>
    <message>
        <source>视频镜像</source>
        <translation>Mirror video</translation>
    </message>
    <message>
        <source>共享内容时采集电脑声音</source>
        <translation>Capture computer sound while sharing content</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Sharing</translation>
    </message>
    <message>
        <source>双显示器</source>
        <translation>Two monitors</translation>
    </message>
    <message>
        <source>启用双显示器模式</source>
        <translation>Enable two-monitor mode</translation>
    </message>
    <message>
        <source>通话</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>始终显示会议操作栏</source>
        <translation>Always show the meeting toolbar</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System default</translation>
    </message>
</context>
<context>
    <name>AudioSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>音频输出</source>
        <translation>Audio Output</translation>
    </message>
    <message>
        <source>如果您无法听到声音, 请切换扬声器</source>
        <translation>If you cannot hear the sound, switch the speaker</translation>
    </message>
    <message>
        <source>检测扬声器</source>
        <translation>Test Speaker</translation>
    </message>
    <message>
        <source>音频输入</source>
        <translation>Audio Input</translation>
    </message>
    <message>
        <source>已检测到语音输入，如果无法听到自己的声音，请检测扬声器</source>
        <translation>Voice input detected. If you cannot hear yourself, test the speaker</translation>
    </message>
    <message>
        <source>自动调整麦克风音量</source>
        <translation>Adjust microphone volume automatically</translation>
    </message>
    <message>
        <source>检测麦克风</source>
        <translation>Test Microphone</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>Meetings</translation>
    </message>
    <message>
        <source>入会时麦克风静音</source>
        <translation>Mute my microphone when joining</translation>
    </message>
    <message>
        <source>检测到回音时自动静音</source>
        <translation>Mute automatically when echo is detected</translation>
    </message>
    <message>
        <source>请求解除静音的权限</source>
        <translation>Ask before being unmuted</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>主持人解除本地静音时，需要本人确认</source>
        <translation>When the host unmutes you, you confirm first</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
</context>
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
    <name>BaseTabBarTitleWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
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
    <name>CallRecordItem</name>
    <message>
        <source>进入</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>呼叫</source>
        <translation>Call</translation>
    </message>
</context>
<context>
    <name>CloseMeetingAlert</name>
    <message>
        <source>退出会议</source>
        <translation>Leave Meeting</translation>
    </message>
    <message>
        <source>关闭窗口退出会议，是否确认</source>
        <translation>Close the window and leave the meeting?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>离开会议</source>
        <translation>Leave Meeting</translation>
    </message>
    <message>
        <source>离开会议前，您可以在会控中设置联席主持人继续主持会议</source>
        <translation>Before leaving, you can make a co-host in meeting control to go on hosting the meeting</translation>
    </message>
    <message>
        <source>结束全体会议</source>
        <translation>End Meeting for All</translation>
    </message>
    <message>
        <source>加入会议</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>您已经在会议中，是否离开当前会议，加入新会议</source>
        <translation>You are in a meeting. Leave it and join the new meeting?</translation>
    </message>
</context>
<context>
    <name>CoChairDialog</name>
    <message>
        <source>主持人设置您为联席主持人</source>
        <translation>You are the co-host now</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>联席主持人</source>
        <translation>Co-host</translation>
    </message>
    <message>
        <source>主持人已收回了您的联席主持人权限</source>
        <translation>You have been revoked co-host permissions</translation>
    </message>
</context>
<context>
    <name>CommonSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>管理员禁止修改</source>
        <translation>Changes disabled by the administrator</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special characters are not supported</translation>
    </message>
    <message>
        <source>邮箱</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>邮箱修改后需要打开验证邮件进行激活</source>
        <translation>After changing your email, open the verification email to activate it</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Modify</translation>
    </message>
    <message>
        <source>设置服务器</source>
        <translation>Server Settings</translation>
    </message>
    <message>
        <source>更改服务器地址后 , 点击&quot;修改&quot;按钮客户端会自动重启 , 再次登录后生效</source>
        <translation>After changing the server address, click &quot;Modify&quot;; the change takes effect at your next sign-in</translation>
    </message>
    <message>
        <source>服务器地址  : </source>
        <translation>Server Address  : </translation>
    </message>
    <message>
        <source>  HTTP端口  :</source>
        <translation>  HTTP Port  :</translation>
    </message>
    <message>
        <source>  HTTPS端口  :</source>
        <translation>  HTTPS Port  :</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>语言选择</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>路由线路选择</source>
        <translation>Media Route</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>设置代理</source>
        <translation>Proxy Settings</translation>
    </message>
    <message>
        <source>网络测试</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign Out</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Automatic sign-in</translation>
    </message>
    <message>
        <source>双显示器</source>
        <translation>Dual Monitors</translation>
    </message>
    <message>
        <source>启用双显示器模式</source>
        <translation>Enable dual-monitor mode</translation>
    </message>
    <message>
        <source>通话</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>通话中免打扰</source>
        <translation>Do not disturb during calls</translation>
    </message>
    <message>
        <source>云会议断线重呼</source>
        <translation>Redial cloud meetings after a disconnection</translation>
    </message>
    <message>
        <source>主持会议免打扰</source>
        <translation>Do not disturb while hosting</translation>
    </message>
    <message>
        <source>入会提示音</source>
        <translation>Entry tone</translation>
    </message>
    <message>
        <source>始终显示会议操作栏</source>
        <translation>Always show the meeting toolbar</translation>
    </message>
    <message>
        <source>人脸识别</source>
        <translation>Face Recognition</translation>
    </message>
    <message>
        <source>广播本地电子铭牌</source>
        <translation>Broadcast local nameplate</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Sharing</translation>
    </message>
    <message>
        <source>共享内容时采集电脑声音</source>
        <translation>Share the computer&apos;s sound when sharing content</translation>
    </message>
    <message>
        <source>共享内容画面增强</source>
        <translation>Enhance shared content</translation>
    </message>
    <message>
        <source>共享内容独立弹窗模式</source>
        <translation>Show shared content in its own window</translation>
    </message>
    <message>
        <source>回显本地共享内容</source>
        <translation>Show my own shared content</translation>
    </message>
    <message>
        <source>共享内容显示共享人名称</source>
        <translation>Show the sharer&apos;s name on shared content</translation>
    </message>
    <message>
        <source>邮箱已存在，请重新输入</source>
        <translation>This email is already in use, please enter another</translation>
    </message>
    <message>
        <source>无法使用该名称，请重新输入</source>
        <translation>This name cannot be used, please enter another</translation>
    </message>
    <message>
        <source>邮箱（未设置）</source>
        <translation>Email (not set)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>邮箱（已验证）</source>
        <translation>Email (verified)</translation>
    </message>
    <message>
        <source>邮箱（未验证）</source>
        <translation>Email (not verified)</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>邮箱格式有误</source>
        <translation>Invalid email format</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>验证邮箱</source>
        <translation>Verify Email</translation>
    </message>
    <message>
        <source>邮箱已修改成功，验证邮件已发送至您的邮箱，请查收。点击邮件中的“激活”按钮，完成邮箱验证。</source>
        <translation>Your email has been changed. A verification email has been sent; click &quot;Activate&quot; in it to complete the verification.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>您确定要退出登录吗？</source>
        <translation>Are you sure you want to sign out?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>服务器地址输入非法，请输入有效的地址或IP</source>
        <translation>Invalid server address, please enter a valid address or IP</translation>
    </message>
    <message>
        <source>端口号输入错误</source>
        <translation>Invalid port number</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>自有线路</source>
        <translation>Own Route</translation>
    </message>
    <message>
        <source>公共线路</source>
        <translation>Public Route</translation>
    </message>
    <message>
        <source>外网</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>内网</source>
        <translation>Intranet</translation>
    </message>
</context>
<context>
    <name>CompereWindow</name>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
</context>
<context>
    <name>ConfJoinLinkDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>入会链接邀请</source>
        <translation>Invite by Link</translation>
    </message>
    <message>
        <source>将链接发送给参会者，点击链接即可加入会议！</source>
        <translation>Send the link to the participants: one click on it joins the meeting!</translation>
    </message>
    <message>
        <source>复制入会链接</source>
        <translation>Copy Meeting Link</translation>
    </message>
</context>
<context>
    <name>ConfJoinTextDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>邀请文本</source>
        <translation>Invitation Text</translation>
    </message>
    <message>
        <source>客户端入会链接：</source>
        <translation>Join from the app:</translation>
    </message>
    <message>
        <source>硬件终端入会：</source>
        <translation>Join from a room system:</translation>
    </message>
    <message>
        <source>拨打云会议室号：</source>
        <translation>Dial the cloud meeting room: </translation>
    </message>
    <message>
        <source>入会密码：</source>
        <translation>Meeting password: </translation>
    </message>
    <message>
        <source>电话语音入会：</source>
        <translation>Join by phone:</translation>
    </message>
    <message>
        <source>点击链接拨号：</source>
        <translation>Tap to dial: </translation>
    </message>
    <message>
        <source>或拔打：</source>
        <translation>Or dial: </translation>
    </message>
    <message>
        <source>按语音提示输入：</source>
        <translation>At the voice prompt enter: </translation>
    </message>
    <message>
        <source>严禁用岚影通系统召开涉及国家秘密及相关敏感内容的会议</source>
        <translation>Meetings involving state secrets or other sensitive content are strictly forbidden on this system</translation>
    </message>
    <message>
        <source>复制邀请文本</source>
        <translation>Copy Invitation</translation>
    </message>
    <message>
        <source>点击拨打号码：</source>
        <translation>Tap to dial: </translation>
    </message>
    <message>
        <source>或拨打：</source>
        <translation>Or dial: </translation>
    </message>
    <message>
        <source>邀请您参加视频会议</source>
        <translation>invites you to a video meeting</translation>
    </message>
</context>
<context>
    <name>ConfJoinWechatDialog</name>
    <message>
        <source>微信邀请</source>
        <translation>Invite via WeChat</translation>
    </message>
</context>
<context>
    <name>ConferenceSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>会议号</source>
        <translation>Meeting ID</translation>
    </message>
    <message>
        <source>容量</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>立即升级</source>
        <translation>Upgrade Now</translation>
    </message>
    <message>
        <source>入会密码</source>
        <translation>Meeting Password</translation>
    </message>
    <message>
        <source>仅支持6位数字的密码</source>
        <translation>Only 6-digit passwords are supported</translation>
    </message>
    <message>
        <source>6位数字（为保证会议安全，请设置入会密码）</source>
        <translation>6 digits (set a meeting password to keep meetings safe)</translation>
    </message>
    <message>
        <source>主持密码</source>
        <translation>Host Password</translation>
    </message>
    <message>
        <source>6位数字（必填）</source>
        <translation>6 digits (required)</translation>
    </message>
    <message>
        <source>入会静音模式</source>
        <translation>Mute on Entry</translation>
    </message>
    <message>
        <source>允许呼入</source>
        <translation>Allowed Callers</translation>
    </message>
    <message>
        <source>通话</source>
        <translation>Calls</translation>
    </message>
    <message>
        <source>通话字幕</source>
        <translation>Call captions</translation>
    </message>
    <message>
        <source>开启等候室</source>
        <translation>Enable waiting room</translation>
    </message>
    <message>
        <source>您在此处的更改将应用于该会议号所有已预约的会议</source>
        <translation>Changes here apply to all meetings scheduled with this meeting ID</translation>
    </message>
    <message>
        <source>允许在主持人入会前加入</source>
        <translation>Allow joining before the host</translation>
    </message>
    <message>
        <source>参会者入会时必须开启摄像头</source>
        <translation>Participants must turn on their camera when joining</translation>
    </message>
    <message>
        <source>显示参会者入会和退会动态</source>
        <translation>Show when participants join and leave</translation>
    </message>
    <message>
        <source>显示会议号</source>
        <translation>Show the meeting ID</translation>
    </message>
    <message>
        <source>仅允许预约呼叫</source>
        <translation>Only allow scheduled calls</translation>
    </message>
    <message>
        <source>录制设置</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>超高清录制（1080P）</source>
        <translation>Ultra HD recording (1080P)</translation>
    </message>
    <message>
        <source>只录制主会场或发言者画面</source>
        <translation>Record only the main site or the speaker</translation>
    </message>
    <message>
        <source>录制视频中叠加终端名称</source>
        <translation>Show device names in recordings</translation>
    </message>
    <message>
        <source>允许多路录制</source>
        <translation>Allow multiple recordings</translation>
    </message>
    <message>
        <source>所有入会终端声音单独录制</source>
        <translation>Record each device&apos;s audio separately</translation>
    </message>
    <message>
        <source>所有入会终端单独录制</source>
        <translation>Record each device separately</translation>
    </message>
    <message>
        <source>强制录制</source>
        <translation>Forced recording</translation>
    </message>
    <message>
        <source>自动生成会议纪要</source>
        <translation>Generate minutes automatically</translation>
    </message>
    <message>
        <source>安全设置</source>
        <translation>Security</translation>
    </message>
    <message>
        <source>媒体加密</source>
        <translation>Media encryption</translation>
    </message>
    <message>
        <source>自适应</source>
        <translation>Adaptive</translation>
    </message>
    <message>
        <source>AES 256</source>
        <translation>AES 256</translation>
    </message>
    <message>
        <source>SM4</source>
        <translation>SM4</translation>
    </message>
    <message>
        <source>高级设置</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>同声传译</source>
        <translation>Simultaneous interpretation</translation>
    </message>
    <message>
        <source>会议水印设置</source>
        <translation>Meeting Watermarks</translation>
    </message>
    <message>
        <source>内容共享时叠加明水印</source>
        <translation>Add a visible watermark to shared content</translation>
    </message>
    <message>
        <source>会议中的画面嵌入隐形水印</source>
        <translation>Embed an invisible watermark in meeting video</translation>
    </message>
    <message>
        <source>内容共享</source>
        <translation>Content Sharing</translation>
    </message>
    <message>
        <source>会议允许多路内容共享</source>
        <translation>Allow several content shares in a meeting</translation>
    </message>
    <message>
        <source>需要管理员广播才能收看内容共享</source>
        <translation>Shared content is shown only after the host broadcasts it</translation>
    </message>
    <message>
        <source>开启等候室之后，参会者加入会议时先进入等候室等待，需要主持人批准之后正式入会</source>
        <translation>With a waiting room, participants wait there until the host admits them</translation>
    </message>
    <message>
        <source>系统配置了会议审批功能，默认情况下云会议室必须预约且经过审批才能使用。</source>
        <translation>Meeting approval is on: the cloud meeting room must be scheduled and approved before use.</translation>
    </message>
    <message>
        <source>智能静音（第6位以后的与会者自动静音）</source>
        <translation>Smart mute (participants after the 6th are muted)</translation>
    </message>
    <message>
        <source>全部静音（所有参会者入会后自动静音）</source>
        <translation>Mute all (everyone is muted on entry)</translation>
    </message>
    <message>
        <source>不静音</source>
        <translation>No mute</translation>
    </message>
    <message>
        <source>所有用户</source>
        <translation>All users</translation>
    </message>
    <message>
        <source>通讯录用户</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>所有非匿名用户</source>
        <translation>All non-anonymous users</translation>
    </message>
    <message>
        <source>主持密码不能为空</source>
        <translation>The host password cannot be empty</translation>
    </message>
    <message>
        <source>仅支持6位数字密码</source>
        <translation>Only 6-digit passwords are supported</translation>
    </message>
    <message>
        <source>会议室最大允许50个成员同时发送内容</source>
        <translation>The meeting room allows at most 50 members to send content at the same time</translation>
    </message>
</context>
<context>
    <name>ConlictMeetingDialog</name>
    <message>
        <source>您有一场会议正在进行</source>
        <translation>You have a meeting in progress</translation>
    </message>
    <message>
        <source>会议号：</source>
        <translation>Meeting number: </translation>
    </message>
    <message>
        <source>会议主题：</source>
        <translation>Topic: </translation>
    </message>
    <message>
        <source>结束会议，进入新会议？</source>
        <translation>End it and enter the new meeting?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ContentOnHoldReminder</name>
    <message>
        <source>等待主持人指定内容共享</source>
        <translation>Waiting for the host to choose the shared content</translation>
    </message>
    <message>
        <source>你</source>
        <translation>You</translation>
    </message>
    <message>
        <source>的共享正在被远端查看</source>
        <translation>r share is being viewed remotely</translation>
    </message>
    <message>
        <source>的共享正在被广播</source>
        <translation>&apos;s share is being broadcast</translation>
    </message>
    <message>
        <source>会议室已设置&quot;需要主持人广播才能收看内容共享&quot;，请打开会控进行设置</source>
        <translation>The meeting room is set to &quot;Shared content is seen only when the host broadcasts it&quot;. Open the meeting console to change it</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>去设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>会议室已设置&quot;需要主持人广播才能收看内容共享&quot;，请等待主持人指定内容共享</source>
        <translation>The meeting room is set to &quot;Shared content is seen only when the host broadcasts it&quot;. Please wait for the host to choose the shared content</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
</context>
<context>
    <name>ContentShareWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>已连接成功</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>结束共享</source>
        <translation>Stop sharing</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Start sharing</translation>
    </message>
</context>
<context>
    <name>ContentToolMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ContentToolWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>您正在观看</source>
        <translation>You are watching </translation>
    </message>
    <message>
        <source>的共享</source>
        <translation>&apos;s sharing</translation>
    </message>
</context>
<context>
    <name>DarkWatermarkToast</name>
    <message>
        <source>本次会议已开启隐形水印，请勿截屏和翻拍会议画面</source>
        <translation>This meeting carries an invisible watermark: do not take screenshots or photos of it</translation>
    </message>
</context>
<context>
    <name>DialogContext</name>
    <message>
        <source>升级安装失败</source>
        <translation>Upgrade installation failed</translation>
    </message>
    <message>
        <source>已经是最新版本</source>
        <translation>It is already the latest version</translation>
    </message>
    <message>
        <source>升级安装完成，请重启客户端，点击确认将退出客户端</source>
        <translation>After the upgrade installation is completed, please restart the client. Click OK to exit the client</translation>
    </message>
</context>
<context>
    <name>DtmfDialog</name>
    <message>
        <source>键盘</source>
        <translation>Keypad</translation>
    </message>
</context>
<context>
    <name>DualWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>的共享</source>
        <translation>&apos;s shared content</translation>
    </message>
</context>
<context>
    <name>EditUserHeadWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>仅支持jpg/jpeg/png格式的图片</source>
        <translation>Only jpg/jpeg/png pictures are supported</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>Upload again</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.bmp *.jpg *.jpeg)</source>
        <translation>Images (*.png *.xpm *.bmp *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>ErrorCodeHelper</name>
    <message>
        <source>无效的号码，请重新输入</source>
        <translation>Invalid number, please enter again</translation>
    </message>
    <message>
        <source>用户名或密码不正确</source>
        <translation>Incorrect username or password</translation>
    </message>
    <message>
        <source>账号异常被限制登录，可拨打售后电话400-828-8288转1协助处理</source>
        <translation>账号异常被限制登录，可拨打售后电话400-828-8288转1协助处理</translation>
    </message>
    <message>
        <source>手机号码格式错误</source>
        <translation>Wrong format of phone number</translation>
    </message>
    <message>
        <source>手机号已注册</source>
        <translation>手机号已注册</translation>
    </message>
    <message>
        <source>验证码不正确，请重新输入</source>
        <translation>wrong verification Code</translation>
    </message>
    <message>
        <source>无法使用该用户名，请重新输入</source>
        <translation>This user name is unavailable, please re-enter</translation>
    </message>
    <message>
        <source>您的操作过于频繁，请24小时后再试</source>
        <translation>Your operation is too frequent, please try again in 24 hours</translation>
    </message>
    <message>
        <source>注册不成功，不支持使用该号段或用户名包含敏感信息</source>
        <translation>注册不成功，不支持使用该号段或用户名包含敏感信息</translation>
    </message>
    <message>
        <source>邮箱不存在</source>
        <translation>mail isn&apos;t exist</translation>
    </message>
    <message>
        <source>您的操作过于频繁，请30分钟后再试</source>
        <translation>您的操作过于频繁，请30分钟后再试</translation>
    </message>
    <message>
        <source>密码输入错误次数过多，请30分钟后再试</source>
        <translation>密码输入错误次数过多，请30分钟后再试</translation>
    </message>
    <message>
        <source>账号已停用，如需恢复请联系管理员！</source>
        <translation>The account has been disabled. For recovery, please contact the administrator!</translation>
    </message>
    <message>
        <source>无法连接服务器，请稍后重试</source>
        <translation>Unable to connect to server. Please try again later</translation>
    </message>
</context>
<context>
    <name>FastFeedbackDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>快速反馈</source>
        <translation>Quick Feedback</translation>
    </message>
    <message>
        <source>请输入您的宝贵意见和建议</source>
        <translation>Enter your comments and suggestions</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>日志上传中</source>
        <translation>Uploading logs</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Uploaded</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Upload failed</translation>
    </message>
</context>
<context>
    <name>FeedbackSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请输入您的宝贵意见和建议</source>
        <translation>Please enter your valuable comments and suggestions</translation>
    </message>
    <message>
        <source>提交</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>青禾微信服务号</source>
        <translation>Wechat</translation>
    </message>
    <message>
        <source>视频客服：288288</source>
        <translation>Video service: 288288</translation>
    </message>
    <message>
        <source>电话客服：400-828-8288</source>
        <translation>Customer hotline:400-828-8288</translation>
    </message>
    <message>
        <source>官网网站：https://www.mivolane.com</source>
        <translation>Web site:https://www.mivolane.com</translation>
    </message>
    <message>
        <source>视频客服：&lt;a style=&apos;text-decoration: underline; color: #3876FF;&apos; href=&apos;https://www.mivolane.com&apos;&gt;%1&lt;/a&gt;(青禾号)</source>
        <translation>Video service:&lt;a style=&apos;text-decoration: underline; color: #3876FF;&apos; href=&apos;https://www.mivolane.com&apos;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>官网网站：&lt;a style=&apos;text-decoration: underline; color: #3876FF;&apos;; href=&apos;%1&apos;&gt;%1&lt;/a&gt;</source>
        <translation>Web site:&lt;a style=&apos;text-decoration: underline; color: #3876FF;&apos;; href=&apos;%1&apos;&gt;%1&lt;/a&gt;</translation>
    </message>
    <message>
        <source>日志上传中</source>
        <translation>upload log</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Success</translation>
    </message>
    <message>
        <source>上传失败</source>
        <translation>Failure</translation>
    </message>
    <message>
        <source>视频客服</source>
        <translation>Video service</translation>
    </message>
    <message>
        <source>呼叫视频客服</source>
        <translation>Do you want to call customer service for consulting</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>FirstVideoDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>体验第一次视频通话</source>
        <translation>Try your first video call</translation>
    </message>
    <message>
        <source>的用户呼叫了青禾畅联体验中心</source>
        <translation>of users have called the Qinghe experience centre</translation>
    </message>
    <message>
        <source>立即体验</source>
        <translation>Try It Now</translation>
    </message>
</context>
<context>
    <name>FolderPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>GroupHandler</name>
    <message>
        <source>分组讨论</source>
        <translation>Breakout groups</translation>
    </message>
    <message>
        <source>进入分组</source>
        <translation>Joined a group</translation>
    </message>
    <message>
        <source>您已加入“%1”，且拥有&lt;font color=&quot;#3876FF&quot;&gt;分组管理员&lt;/font&gt;的权限</source>
        <translation>You joined “%1” with &lt;font color=&quot;#3876FF&quot;&gt;group administrator&lt;/font&gt; rights</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>您已加入“%1”</source>
        <translation>You joined “%1”</translation>
    </message>
    <message>
        <source>知道了（%1s）</source>
        <translation>Got it (%1s)</translation>
    </message>
    <message>
        <source>返回主会议</source>
        <translation>Back to the main meeting</translation>
    </message>
    <message>
        <source>分组讨论结束，您已返回主会议</source>
        <translation>The breakout session has ended. You are back in the main meeting.</translation>
    </message>
    <message>
        <source>授予分组管理员</source>
        <translation>Group administrator granted</translation>
    </message>
    <message>
        <source>取消分组管理员</source>
        <translation>Group administrator revoked</translation>
    </message>
    <message>
        <source>您已被主持人授予“%1”分组管理员的权限</source>
        <translation>The host made you administrator of “%1”</translation>
    </message>
    <message>
        <source>您已被主持人取消“%1”分组管理员的权限</source>
        <translation>The host revoked your administrator rights for “%1”</translation>
    </message>
    <message>
        <source>结束分组讨论</source>
        <translation>End the breakout session</translation>
    </message>
    <message>
        <source>确定结束分组讨论返回主会议？</source>
        <translation>End the breakout session and return to the main meeting?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>小组返回主会议</source>
        <translation>Group returns to the main meeting</translation>
    </message>
    <message>
        <source>本人离开会议</source>
        <translation>I leave the meeting</translation>
    </message>
</context>
<context>
    <name>H5LoadWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
    <name>HomeWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>通讯录</source>
        <translation>Contacts</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>加入会议</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>共享屏幕</source>
        <translation>Share Screen</translation>
    </message>
    <message>
        <source>发起会议</source>
        <translation>Start Meeting</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Host Meeting</translation>
    </message>
    <message>
        <source>我的直播</source>
        <translation>My Live Streams</translation>
    </message>
    <message>
        <source>我的会议</source>
        <translation>My Meetings</translation>
    </message>
    <message>
        <source>我的培训</source>
        <translation>My Training</translation>
    </message>
    <message>
        <source>发现新版本，立即更新！</source>
        <translation>A new version is available. Update now!</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>云会议室</source>
        <translation>Cloud Meeting Room</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>虚拟背景与美颜</source>
        <translation>Virtual Background &amp; Beauty</translation>
    </message>
    <message>
        <source>管理</source>
        <translation>Management</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>虚拟背景</source>
        <translation>Virtual Background</translation>
    </message>
    <message>
        <source>连接号码无效，请核对后重新输入</source>
        <translation>Invalid number, please check it and enter it again</translation>
    </message>
    <message>
        <source>您已被主持人移出会议</source>
        <translation>The host has removed you from the meeting</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>上传日志成功</source>
        <translation>Logs uploaded</translation>
    </message>
    <message>
        <source>上传日志失败</source>
        <translation>Failed to upload the logs</translation>
    </message>
    <message>
        <source>密码即将到期</source>
        <translation>Password Expires Soon</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全性，您的密码即将到期，请您尽快修改密码</source>
        <translation>Your administrator has tightened the password rules and your password expires soon. Please change it.</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Don&apos;t remind me again</translation>
    </message>
    <message>
        <source>重新登录</source>
        <translation>Sign In Again</translation>
    </message>
    <message>
        <source>我知道了</source>
        <translation>Got It</translation>
    </message>
    <message>
        <source>企业管理员重置您的密码，请重新登录</source>
        <translation>Your enterprise administrator has reset your password. Please sign in again.</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全性，重置密码后，才能登录</source>
        <translation>Your administrator has tightened the password rules. Reset your password to sign in.</translation>
    </message>
    <message>
        <source>无法连接服务器，请检查网络设置</source>
        <translation>Cannot reach the server. Please check your network settings</translation>
    </message>
    <message>
        <source>链接已复制到剪切板中</source>
        <translation>The link has been copied to the clipboard</translation>
    </message>
    <message>
        <source>邀请信息已复制到剪切板中</source>
        <translation>The invitation has been copied to the clipboard</translation>
    </message>
    <message>
        <source>图片格式不正确，请重新选择</source>
        <translation>Wrong picture format, please choose another</translation>
    </message>
    <message>
        <source>录制文件即将到期提醒</source>
        <translation>Recordings expiring soon</translation>
    </message>
    <message>
        <source>等</source>
        <translation> and others, </translation>
    </message>
    <message>
        <source>个文件将于</source>
        <translation> files will expire in </translation>
    </message>
    <message>
        <source>天后到期，到期后文件将被删除，若需保留文件请前往下载</source>
        <translation> days and will then be deleted. Download them to keep them.</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>View details</translation>
    </message>
    <message>
        <source>本周不再提醒</source>
        <translation>Don&apos;t remind me this week</translation>
    </message>
</context>
<context>
    <name>HostMeetingPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Host Meeting</translation>
    </message>
    <message>
        <source>输入云会议室号</source>
        <translation>Enter a cloud meeting room ID</translation>
    </message>
    <message>
        <source>我的云会议室</source>
        <translation>My Cloud Meeting Room</translation>
    </message>
    <message>
        <source>云会议号输入有误，请核对后重新输入</source>
        <translation>The cloud meeting ID is wrong. Please check it and enter it again</translation>
    </message>
</context>
<context>
    <name>IMManager</name>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
</context>
<context>
    <name>IMWebView</name>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Text file(*.txt);</source>
        <translation>Text file(*.txt);</translation>
    </message>
</context>
<context>
    <name>IMWindow</name>
    <message>
        <source>聊天</source>
        <translation>Chat</translation>
    </message>
</context>
<context>
    <name>InfoShow</name>
    <message>
        <source>云会议号已复制到剪切板中</source>
        <translation>The meeting ID has been copied to the clipboard</translation>
    </message>
    <message>
        <source>入会链接已复制到剪切板中</source>
        <translation>The join link has been copied to the clipboard</translation>
    </message>
</context>
<context>
    <name>info_show</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>会议号：</source>
        <translation>Meeting ID:</translation>
    </message>
    <message>
        <source>复制会议号</source>
        <translation>Copy meeting ID</translation>
    </message>
    <message>
        <source>会议密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>会议链接：</source>
        <translation>Meeting link:</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
</context>
<context>
    <name>InoutReminderView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>隐藏</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source> 离开了会议</source>
        <translation> left the meeting</translation>
    </message>
    <message>
        <source> 加入了会议</source>
        <translation> joined the meeting</translation>
    </message>
</context>
<context>
    <name>InteractiveToolH5Window</name>
    <message>
        <source>投票</source>
        <translation>Vote</translation>
    </message>
</context>
<context>
    <name>InviteLink</name>
    <message>
        <source>邀请链接</source>
        <translation>Invitation link</translation>
    </message>
    <message>
        <source>会议链接：</source>
        <translation>Meeting link: </translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>云会议室号：</source>
        <translation>Cloud meeting room number: </translation>
    </message>
    <message>
        <source>复制会议号</source>
        <translation>Copy meeting number</translation>
    </message>
    <message>
        <source>入会密码：</source>
        <translation>Meeting password: </translation>
    </message>
    <message>
        <source>电话入会：</source>
        <translation>Join by phone: </translation>
    </message>
    <message>
        <source>语音提示后输入：</source>
        <translation>After the voice prompt, enter: </translation>
    </message>
    <message>
        <source>备用电话入会：</source>
        <translation>Alternative dial-in: </translation>
    </message>
    <message>
        <source>复制邀请信息</source>
        <translation>Copy invitation</translation>
    </message>
    <message>
        <source>入会链接已复制到剪切板中</source>
        <translation>The join link was copied to the clipboard</translation>
    </message>
    <message>
        <source>云会议号已复制到剪切板中</source>
        <translation>The meeting number was copied to the clipboard</translation>
    </message>
    <message>
        <source>邀请信息已复制到剪切板中</source>
        <translation>The invitation was copied to the clipboard</translation>
    </message>
    <message>
        <source>的云会议室</source>
        <translation>&apos;s cloud meeting room</translation>
    </message>
    <message>
        <source>邀请您参加视频会议</source>
        <translation> invites you to a video meeting</translation>
    </message>
    <message>
        <source>客户端入会链接：</source>
        <translation>Join link for the client: </translation>
    </message>
    <message>
        <source>硬件终端入会：</source>
        <translation>Join from a hardware terminal: </translation>
    </message>
    <message>
        <source>拨打云会议室号：</source>
        <translation>Dial the cloud meeting room number: </translation>
    </message>
</context>
<context>
    <name>InvitedCallingDialog</name>
    <message>
        <source>青禾畅联</source>
        <translation>Mivolane</translation>
    </message>
    <message>
        <source>视频通话</source>
        <translation>Video call</translation>
    </message>
    <message>
        <source>邀请您视频通话</source>
        <translation>invites you to a video call</translation>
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
    <name>JoinMeetingPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>加入会议</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>请输入云会议号或终端号</source>
        <translation>Enter a cloud meeting ID or terminal number</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off camera when joining</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute when joining</translation>
    </message>
    <message>
        <source>周例会</source>
        <translation>Weekly meeting</translation>
    </message>
    <message>
        <source>2021-08-07 10:00 ~ 11:00</source>
        <translation>2021-08-07 10:00 ~ 11:00</translation>
    </message>
    <message>
        <source>入会</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>最近通话</source>
        <translation>Recent Calls</translation>
    </message>
</context>
<context>
    <name>KickoutDialog</name>
    <message>
        <source>下线通知</source>
        <translation>Signed Out</translation>
    </message>
    <message>
        <source>您的账号在另一地点登录，您被迫下线，如果这不是您本人的操作，那么您的密码很可能已经泄露，建议您修改密码。</source>
        <translation>Your account was signed in from another location and you have been signed out. If this was not you, your password may have been leaked; we recommend changing it.</translation>
    </message>
    <message>
        <source>重新登录</source>
        <translation>Sign In Again</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>您的登录认证已经失效，请重新登录</source>
        <translation>Your sign-in has expired, please sign in again</translation>
    </message>
</context>
<context>
    <name>LoginMenu</name>
    <message>
        <source>设置服务器</source>
        <translation>Server Settings</translation>
    </message>
    <message>
        <source>设置代理</source>
        <translation>Proxy Settings</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>快速反馈</source>
        <translation>Quick Feedback</translation>
    </message>
</context>
<context>
    <name>LoginPasswordResetPages</name>
    <message>
        <source>手机号找回密码</source>
        <translation>Recover Password by Mobile</translation>
    </message>
    <message>
        <source>邮箱号找回密码</source>
        <translation>Recover Password by Email</translation>
    </message>
    <message>
        <source>请输入您的手机号</source>
        <translation>Enter your mobile number</translation>
    </message>
    <message>
        <source>请输入您的邮箱号</source>
        <translation>Enter your email address</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>请输入邮箱</source>
        <translation>Enter an email address</translation>
    </message>
    <message>
        <source>邮箱格式错误</source>
        <translation>Invalid email address</translation>
    </message>
    <message>
        <source>手机号输入有误，请检查后重新输入</source>
        <translation>Invalid mobile number, please check it and try again</translation>
    </message>
    <message>
        <source>已向</source>
        <translation>Sent to</translation>
    </message>
    <message>
        <source>发送验证码信息</source>
        <translation>a verification code</translation>
    </message>
    <message>
        <source>发送验证码短信</source>
        <translation>a verification code by text message</translation>
    </message>
    <message>
        <source>s后重新发送</source>
        <translation>s to resend</translation>
    </message>
    <message>
        <source>重新发送</source>
        <translation>Resend</translation>
    </message>
    <message>
        <source>8-16位数字、大小写字母和字符组成</source>
        <translation>8-16 characters of digits, upper- and lowercase letters and symbols</translation>
    </message>
    <message>
        <source>密码由8~16位数字、大小写字母组成</source>
        <translation>The password consists of 8~16 digits and upper- and lowercase letters</translation>
    </message>
    <message>
        <source>验证码不正确，请检查后重新输入</source>
        <translation>Incorrect verification code, please check it and try again</translation>
    </message>
</context>
<context>
    <name>LoginQmbVisitorPages</name>
    <message>
        <source>发送验证码</source>
        <translation>Send Code</translation>
    </message>
    <message>
        <source>重新发送(</source>
        <translation>Resend (</translation>
    </message>
    <message>
        <source>)</source>
        <translation>)</translation>
    </message>
    <message>
        <source>验证码已发送</source>
        <translation>Code sent</translation>
    </message>
    <message>
        <source>手机号输入有误，请检查后重新输入</source>
        <translation>Invalid mobile number, please check it and try again</translation>
    </message>
    <message>
        <source>请先阅读并勾选协议</source>
        <translation>Please read and accept the agreement first</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>仅支持中英文，40个字符以内</source>
        <translation>Chinese and English letters only, at most 40 characters</translation>
    </message>
    <message>
        <source>请设置4至50个字符的企业名称</source>
        <translation>Enter a company name of 4 to 50 characters</translation>
    </message>
    <message>
        <source>公司名称不能全为数字</source>
        <translation>The company name cannot be digits only</translation>
    </message>
    <message>
        <source>手机号码不能为空</source>
        <translation>The mobile number cannot be empty</translation>
    </message>
    <message>
        <source>请输入正确的手机号</source>
        <translation>Enter a valid mobile number</translation>
    </message>
    <message>
        <source>申请理由不能为空</source>
        <translation>Please give a reason (letters and digits only)</translation>
    </message>
    <message>
        <source>请填写其他信息</source>
        <translation>Please fill in the other fields</translation>
    </message>
    <message>
        <source>申请访客账号成功</source>
        <translation>Visitor account applied for</translation>
    </message>
    <message>
        <source>有效时长：</source>
        <translation>Valid for: </translation>
    </message>
    <message>
        <source>天</source>
        <translation> days </translation>
    </message>
    <message>
        <source>小时</source>
        <translation> hours</translation>
    </message>
</context>
<context>
    <name>LoginRegistrationPages</name>
    <message>
        <source>请输入您的手机号</source>
        <translation>Enter your mobile number</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>已向</source>
        <translation>Sent to</translation>
    </message>
    <message>
        <source>发送验证码短信</source>
        <translation>a verification code by text message</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>请输入您的名称</source>
        <translation>Enter your name</translation>
    </message>
    <message>
        <source>密码由8-16位数字、大小写字母组成</source>
        <translation>The password consists of 8-16 digits and upper- and lowercase letters</translation>
    </message>
    <message>
        <source>请输入您的企业邮箱</source>
        <translation>Enter your company email</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special symbols are not supported</translation>
    </message>
    <message>
        <source>邮件格式错误</source>
        <translation>Invalid email address</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>Enter a user name</translation>
    </message>
    <message>
        <source>密码由8～16位数字、大小写字母组成</source>
        <translation>The password consists of 8～16 digits and upper- and lowercase letters</translation>
    </message>
</context>
<context>
    <name>LoginTwoStepPages</name>
    <message>
        <source>输入密码</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>输入验证码</source>
        <translation>Enter code</translation>
    </message>
    <message>
        <source>秒后可重新发送</source>
        <translation>s to resend</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send Code</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>Enter the password</translation>
    </message>
    <message>
        <source>请输入手机号</source>
        <translation>Enter the mobile number</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the verification code</translation>
    </message>
</context>
<context>
    <name>LoginVelkiPages</name>
    <message>
        <source>请输入统一身份认证账号</source>
        <translation>Enter your unified identity account</translation>
    </message>
</context>
<context>
    <name>LoginVerifyCodeFlow</name>
    <message>
        <source>发送验证码</source>
        <translation>Send Code</translation>
    </message>
    <message>
        <source>中国</source>
        <translation>China</translation>
    </message>
    <message>
        <source>YOLM用户名不能为空</source>
        <translation>The YOLM user name cannot be empty</translation>
    </message>
    <message>
        <source>手机号码不能为空</source>
        <translation>The mobile number cannot be empty</translation>
    </message>
    <message>
        <source>手机号码错误</source>
        <translation>Invalid mobile number</translation>
    </message>
    <message>
        <source>手机号输入有误，请重新输入</source>
        <translation>Invalid mobile number, please enter it again</translation>
    </message>
    <message>
        <source>秒后可重新发送</source>
        <translation>s to resend</translation>
    </message>
    <message>
        <source>验证码已发送</source>
        <translation>Verification code sent</translation>
    </message>
    <message>
        <source>验证码错误</source>
        <translation>Incorrect verification code</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>记住的账号已损坏，已重置，请重新登录</source>
        <translation>The remembered accounts were damaged and have been reset. Please sign in again</translation>
    </message>
    <message>
        <source>记住的密码已丢失，请重新输入密码</source>
        <translation>The remembered password was lost. Please enter your password again</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>账号密码登录</source>
        <translation>Sign In with Password</translation>
    </message>
    <message>
        <source>手机验证码登录</source>
        <translation>Sign In with SMS Code</translation>
    </message>
    <message>
        <source>忘记了？</source>
        <translation>Forgot?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>账户或密码错误，或超时</source>
        <translation>Incorrect account or password, or the request timed out</translation>
    </message>
    <message>
        <source>记住密码</source>
        <translation>Remember password</translation>
    </message>
    <message>
        <source>自动登录</source>
        <translation>Sign in automatically</translation>
    </message>
    <message>
        <source>请输入您的手机号</source>
        <translation>Enter your mobile number</translation>
    </message>
    <message>
        <source>请输入验证码</source>
        <translation>Enter the verification code</translation>
    </message>
    <message>
        <source>验证码错误</source>
        <translation>Incorrect verification code</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>Sign In</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>Sign Up</translation>
    </message>
    <message>
        <source>访客登录</source>
        <translation>Guest Sign-In</translation>
    </message>
    <message>
        <source>我已阅读并同意</source>
        <translation>I have read and agree to</translation>
    </message>
    <message>
        <source>《个人隐私政策》</source>
        <translation>Personal Privacy Policy</translation>
    </message>
    <message>
        <source>已支持</source>
        <translation>Supports</translation>
    </message>
    <message>
        <source>IPv6</source>
        <translation>IPv6</translation>
    </message>
    <message>
        <source>其他账号登录</source>
        <translation>Sign In with Another Account</translation>
    </message>
    <message>
        <source>加入会议 </source>
        <translation>Join Meeting </translation>
    </message>
    <message>
        <source> 加入会议</source>
        <translation> Join Meeting</translation>
    </message>
    <message>
        <source>输入终端号/云会议号</source>
        <translation>Enter terminal number/cloud meeting ID</translation>
    </message>
    <message>
        <source>会议中显示的名字</source>
        <translation>Name shown in the meeting</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off camera when joining</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute when joining</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>Sign Out</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>Create Account</translation>
    </message>
    <message>
        <source>登录中.....</source>
        <translation>Signing in.....</translation>
    </message>
    <message>
        <source>手机号找回密码</source>
        <translation>Recover Password by Mobile</translation>
    </message>
    <message>
        <source>邮箱找回密码</source>
        <translation>Recover Password by Email</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>找回密码</source>
        <translation>Recover Password</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>CheckBox</source>
        <translation>CheckBox</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>双重验证</source>
        <translation>Two-Step Verification</translation>
    </message>
    <message>
        <source>+86</source>
        <translation>+86</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>Forgot Password</translation>
    </message>
    <message>
        <source>如果忘记密码请点击“忘记了”找回密码</source>
        <translation>If you forgot your password, click “Forgot?” to recover it</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全强度，输入密码后，才能登录</source>
        <translation>The administrator has raised the password security level, enter your password to sign in</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Verification code</translation>
    </message>
    <message>
        <source>获取验证码</source>
        <translation>Get Code</translation>
    </message>
    <message>
        <source>验证码无效</source>
        <translation>Invalid verification code</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全强度，输入手机验证，才能登录</source>
        <translation>The administrator has raised the password security level, verify your mobile number to sign in</translation>
    </message>
    <message>
        <source>设置个人信息</source>
        <translation>Set Up Personal Information</translation>
    </message>
    <message>
        <source>请输入统一身份认证密码</source>
        <translation>Enter your unified authentication password</translation>
    </message>
    <message>
        <source>动态口令</source>
        <translation>One-time password</translation>
    </message>
    <message>
        <source>远帆能源集团有限公司信息技术中心出品
技术支持电话：400-880-6600</source>
        <translation>Provided by the IT Center of Yuanfan Energy Group Co., Ltd.
Technical support phone: 400-880-6600</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>Account</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send Code</translation>
    </message>
    <message>
        <source>申请访客账号</source>
        <translation>Apply for a Guest Account</translation>
    </message>
    <message>
        <source>有效时长：10天0小时</source>
        <translation>Valid for: 10 days 0 hours</translation>
    </message>
    <message>
        <source>有效时长获取失败，您可继续申请或稍后再试</source>
        <translation>Failed to get the validity period, you can continue applying or try again later</translation>
    </message>
    <message>
        <source>请输入您的真实姓名</source>
        <translation>Enter your real name</translation>
    </message>
    <message>
        <source>请输入您的公司名称</source>
        <translation>Enter your company name</translation>
    </message>
    <message>
        <source>请填写申请理由，100字以内</source>
        <translation>Enter the reason for applying, up to 100 characters</translation>
    </message>
    <message>
        <source>提交申请</source>
        <translation>Submit Application</translation>
    </message>
    <message>
        <source>账号/邮箱</source>
        <translation>Account/Email</translation>
    </message>
    <message>
        <source>手机号/邮箱</source>
        <translation>Mobile number/Email</translation>
    </message>
    <message>
        <source>域名</source>
        <translation>Domain</translation>
    </message>
    <message>
        <source>当前环境是互联网，请使用短信方式登录</source>
        <translation>You are on the public internet, please sign in with an SMS code</translation>
    </message>
    <message>
        <source>下线通知</source>
        <translation>Signed Out</translation>
    </message>
    <message>
        <source>您的登录认证已经失效，请重新登录</source>
        <translation>Your sign-in has expired, please sign in again</translation>
    </message>
    <message>
        <source>端口号输入错误</source>
        <translation>Invalid port number</translation>
    </message>
    <message>
        <source>服务器地址输入非法，请输入有效的地址或IP</source>
        <translation>Invalid server address, please enter a valid address or IP</translation>
    </message>
    <message>
        <source>请先阅读并勾选协议</source>
        <translation>Please read and accept the agreements first</translation>
    </message>
    <message>
        <source>用户名或密码不正确</source>
        <translation>Incorrect user name or password</translation>
    </message>
    <message>
        <source>无法连接服务器，请稍后重试</source>
        <translation>Unable to connect to the server, please try again later</translation>
    </message>
    <message>
        <source>登录超时，请检查您的网络或者本机防火墙配置</source>
        <translation>Sign-in timed out, please check your network or local firewall settings</translation>
    </message>
    <message>
        <source>8-16位数字、大小写字母和字符组成</source>
        <translation>8-16 characters of digits, upper- and lowercase letters and symbols</translation>
    </message>
    <message>
        <source>密码由8~16位数字、大小写字母组成</source>
        <translation>The password consists of 8~16 digits and upper- and lowercase letters</translation>
    </message>
    <message>
        <source>登录失败</source>
        <translation>Sign-in failed</translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>Terms of Service</translation>
    </message>
    <message>
        <source>和</source>
        <translation>and</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special symbols are not supported</translation>
    </message>
    <message>
        <source>访客账号未申请</source>
        <translation>No visitor account has been applied for</translation>
    </message>
</context>
<context>
    <name>ManagerSettingPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请在网页上登录云会议管理平台:</source>
        <translation>Please log in to the cloud meeting management platform on the webpage：</translation>
    </message>
    <message>
        <source>云会议管理平台</source>
        <translation>Cloud meeting management platform</translation>
    </message>
    <message>
        <source>更方便的管理企业资源</source>
        <translation>More convenient management of enterprise resources</translation>
    </message>
    <message>
        <source>立即进入</source>
        <translation>Enter now</translation>
    </message>
</context>
<context>
    <name>MediaManualSettingPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改配置，出现音频问题时，请在</source>
        <translation>The system will automatically selects the most suitable solution. Please be cautious to modify the settings at will. </translation>
    </message>
    <message>
        <source>专业人员的帮助下进行音频配置。如果您不小心进行了修改，您还可一键</source>
        <translation>If there is any problem, please contact a professional, or you can also click here to </translation>
    </message>
    <message>
        <source>通常无需设置，系统自动为您选择最合适的方案。如果您不了解操作的后果，请勿随意修改配置，出现视频问题时，请在</source>
        <translation>The system will automatically selects the most suitable solution. Please be cautious to modify the settings at will.</translation>
    </message>
    <message>
        <source>专业人员的帮助下进行视频频配置。如果您不小心进行了修改，您还可一键</source>
        <translation> If there is any problem, please contact a professional, or you can also click here to </translation>
    </message>
    <message>
        <source>恢复默认配置</source>
        <translation>Restore Default Settings</translation>
    </message>
    <message>
        <source>使用操作系统进行音频处理</source>
        <translation>Audio Processing via the Operating System</translation>
    </message>
    <message>
        <source>回声消除</source>
        <translation>Echo Cancellation</translation>
    </message>
    <message>
        <source>背景噪音抑制</source>
        <translation>Background Noise Suppression</translation>
    </message>
    <message>
        <source>视频编码硬件加速</source>
        <translation>Video Coding Hardware Acceleration</translation>
    </message>
    <message>
        <source>视频解码硬件加速</source>
        <translation>Video Decoding Hardware Acceleration</translation>
    </message>
    <message>
        <source>视频采集方法</source>
        <translation>Video Capture Method</translation>
    </message>
    <message>
        <source>视频渲染方法</source>
        <translation>Video Rendering Method</translation>
    </message>
    <message>
        <source>重启</source>
        <translation>Rebot</translation>
    </message>
    <message>
        <source>后配置生效</source>
        <translation>Take Effect</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>增强</source>
        <translation>Enhance</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>高(有键盘声，旁边说话声干扰时使用)</source>
        <translation>High (Use when there is sound interference, such as keyboard or loud voices)</translation>
    </message>
    <message>
        <source>禁用（软编码）</source>
        <translation>Disable (Soft Coding)</translation>
    </message>
    <message>
        <source>禁用（软解码）</source>
        <translation>Disable (Soft Decoding)</translation>
    </message>
    <message>
        <source>确认要恢复默认配置吗?确定后客户端将重启</source>
        <translation>Are you sure you to restore the default settings? The client will restart after the confirmation.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MeetingAnnotation</name>
    <message>
        <source>标注图片保存失败</source>
        <translation>The annotated picture could not be saved</translation>
    </message>
    <message>
        <source>标注图片已保存至 %1</source>
        <translation>Annotation picture saved to %1</translation>
    </message>
</context>
<context>
    <name>MeetingCloudRecording</name>
    <message>
        <source>云会议室存储空间已满，不能再发起录制</source>
        <translation>The cloud meeting room storage is full; recording cannot start</translation>
    </message>
    <message>
        <source>所属部门的云会议室存储空间已满，不能再发起录制</source>
        <translation>Your department&apos;s cloud meeting room storage is full; recording cannot start</translation>
    </message>
    <message>
        <source>所属企业的云会议室存储空间已满，不能再发起录制</source>
        <translation>Your organisation&apos;s cloud meeting room storage is full; recording cannot start</translation>
    </message>
    <message>
        <source>云会议室不属于任何单位，无法录制</source>
        <translation>The cloud meeting room belongs to no organisation and cannot record</translation>
    </message>
    <message>
        <source>录制的存储空间已满，录制服务暂时不可用</source>
        <translation>Recording storage is full; recording is unavailable for now</translation>
    </message>
</context>
<context>
    <name>MeetingConfState</name>
    <message>
        <source>主持人已强制静音，如需发言，请点击&quot;举手发言&quot;按钮请求主持人同意</source>
        <translation>The host has muted everyone. To speak, click &quot;Raise Hand&quot; to ask the host</translation>
    </message>
    <message>
        <source>主持人已允许您发言</source>
        <translation>The host has allowed you to speak</translation>
    </message>
    <message>
        <source>您已被主持人静音</source>
        <translation>The host has muted you</translation>
    </message>
    <message>
        <source>您已被主持人取消静音</source>
        <translation>The host has unmuted you</translation>
    </message>
</context>
<context>
    <name>MeetingControlManager</name>
    <message>
        <source>签到</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>主持人发起签到：</source>
        <translation>The host started a sign-in:</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成签到。</source>
        <translation>Please click the button below to sign in.</translation>
    </message>
    <message>
        <source>距签到结束还有</source>
        <translation>Time left to sign in: </translation>
    </message>
    <message>
        <source>，请点击下方按钮，完成签到。</source>
        <translation>. Please click the button below to sign in.</translation>
    </message>
    <message>
        <source>签到已结束：</source>
        <translation>Sign-in ended:</translation>
    </message>
    <message>
        <source>主持人已在%1结束签到。</source>
        <translation>The host ended the sign-in at %1.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>签到进行中</source>
        <translation>Sign-in in progress</translation>
    </message>
    <message>
        <source>签到进行中 (已签到)</source>
        <translation>Sign-in in progress (signed in)</translation>
    </message>
    <message>
        <source>答题</source>
        <translation>Quiz</translation>
    </message>
    <message>
        <source>主持人发起答题：</source>
        <translation>The host started a quiz:</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成答题。</source>
        <translation>Please click the button below to answer.</translation>
    </message>
    <message>
        <source>距答题结束还有%1，请点击下方按钮，完成答题。</source>
        <translation>%1 left. Please click the button below to answer.</translation>
    </message>
    <message>
        <source>开始答题</source>
        <translation>Start quiz</translation>
    </message>
    <message>
        <source>答题已结束</source>
        <translation>Quiz ended</translation>
    </message>
    <message>
        <source>主持人在%1结束答题</source>
        <translation>The host ended the quiz at %1</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>答题进行中</source>
        <translation>Quiz in progress</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>答题结果</source>
        <translation>Quiz results</translation>
    </message>
    <message>
        <source>主持人公布答题结果：</source>
        <translation>The host published the quiz results:</translation>
    </message>
    <message>
        <source>请点击下方按钮，查看答题结果。</source>
        <translation>Please click the button below to view the results.</translation>
    </message>
    <message>
        <source>查看结果</source>
        <translation>View results</translation>
    </message>
    <message>
        <source>答题结果公布中</source>
        <translation>Quiz results published</translation>
    </message>
    <message>
        <source>评价</source>
        <translation>Evaluation</translation>
    </message>
    <message>
        <source>主持人发起评价：</source>
        <translation>The host started an evaluation:</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成评价。</source>
        <translation>Please click the button below to evaluate.</translation>
    </message>
    <message>
        <source>距评价结束还有%1，请点击下方按钮，完成评价。</source>
        <translation>%1 left. Please click the button below to evaluate.</translation>
    </message>
    <message>
        <source>开始评价</source>
        <translation>Start evaluation</translation>
    </message>
    <message>
        <source>评价已结束</source>
        <translation>Evaluation ended</translation>
    </message>
    <message>
        <source>主持人结束了评价</source>
        <translation>The host ended the evaluation</translation>
    </message>
    <message>
        <source>主持人在%1结束评价</source>
        <translation>The host ended the evaluation at %1</translation>
    </message>
    <message>
        <source>评价进行中</source>
        <translation>Evaluation in progress</translation>
    </message>
    <message>
        <source>评价进行中（已评价）</source>
        <translation>Evaluation in progress (evaluated)</translation>
    </message>
    <message>
        <source>投票</source>
        <translation>Vote</translation>
    </message>
    <message>
        <source>主持人发起投票：</source>
        <translation>The host started a vote:</translation>
    </message>
    <message>
        <source>请点击下方按钮，完成投票</source>
        <translation>Please click the button below to vote</translation>
    </message>
    <message>
        <source>距投票结束还有%1，请点击下方按钮，完成投票</source>
        <translation>%1 left. Please click the button below to vote</translation>
    </message>
    <message>
        <source>开始投票</source>
        <translation>Start voting</translation>
    </message>
    <message>
        <source>投票已结束</source>
        <translation>Vote ended</translation>
    </message>
    <message>
        <source>主持人在%1结束投票</source>
        <translation>The host ended the vote at %1</translation>
    </message>
    <message>
        <source>投票进行中</source>
        <translation>Vote in progress</translation>
    </message>
    <message>
        <source>投票结果</source>
        <translation>Vote results</translation>
    </message>
    <message>
        <source>主持人公布投票结果</source>
        <translation>The host published the vote results</translation>
    </message>
    <message>
        <source>请点击下方按钮，查看投票结果。</source>
        <translation>Please click the button below to view the results.</translation>
    </message>
    <message>
        <source>投票结果公布中</source>
        <translation>Vote results published</translation>
    </message>
    <message>
        <source>签到成功</source>
        <translation>Signed in</translation>
    </message>
    <message>
        <source>您已重复签到</source>
        <translation>You have already signed in</translation>
    </message>
    <message>
        <source>系统发生未知错误</source>
        <translation>An unknown system error occurred</translation>
    </message>
    <message>
        <source>签到参数有误，请稍后重试</source>
        <translation>Invalid sign-in parameters. Please try again later</translation>
    </message>
    <message>
        <source>无效的用户ID，请您重新登录青禾畅联客户端进行签到</source>
        <translation>Invalid user ID. Please sign in to the client again to sign in</translation>
    </message>
    <message>
        <source>无效的企业ID，请您重新登录青禾畅联客户端进行签到</source>
        <translation>Invalid enterprise ID. Please sign in to the client again to sign in</translation>
    </message>
    <message>
        <source>无效的云会议号码，请稍后重试</source>
        <translation>Invalid meeting number. Please try again later</translation>
    </message>
    <message>
        <source>服务器内部错误，请稍后重试</source>
        <translation>Internal server error. Please try again later</translation>
    </message>
    <message>
        <source>无效的签到，请稍后重试</source>
        <translation>Invalid sign-in. Please try again later</translation>
    </message>
    <message>
        <source>签到已结束，请在主持人下次发起时再进行签到</source>
        <translation>The sign-in has ended. Please sign in when the host starts the next one</translation>
    </message>
    <message>
        <source>签到已删除，请稍后重试</source>
        <translation>The sign-in was deleted. Please try again later</translation>
    </message>
    <message>
        <source>联席主持人</source>
        <translation>Co-host</translation>
    </message>
    <message>
        <source>主持人设置您为联席主持人</source>
        <translation>The host made you a co-host</translation>
    </message>
    <message>
        <source>主持人已收回了您的联席主持人权限</source>
        <translation>The host withdrew your co-host rights</translation>
    </message>
</context>
<context>
    <name>MeetingMuteRequestDialog</name>
    <message>
        <source>主持人希望您解除静音</source>
        <translation>The host asks you to unmute</translation>
    </message>
    <message>
        <source>保持静音</source>
        <translation>Stay muted</translation>
    </message>
    <message>
        <source>解除静音</source>
        <translation>Unmute</translation>
    </message>
</context>
<context>
    <name>MeetingNotifyWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>回首页</source>
        <translation>First Page</translation>
    </message>
    <message>
        <source>已连接成功</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>本地录制 00:00:00</source>
        <translation>Local recording 00:00:00</translation>
    </message>
    <message>
        <source>云端录制 </source>
        <translation>Cloud recording </translation>
    </message>
    <message>
        <source>主会场模式</source>
        <translation>Main venue mode</translation>
    </message>
    <message>
        <source>您已被主持人禁止收听</source>
        <translation>The host has stopped your audio</translation>
    </message>
    <message>
        <source>主屏已锁定</source>
        <translation>Main screen locked</translation>
    </message>
    <message>
        <source> 解锁 </source>
        <translation> Unlock </translation>
    </message>
    <message>
        <source>本地录制</source>
        <translation>Local recording</translation>
    </message>
    <message>
        <source>暂停中</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>录制中</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>结束共享</source>
        <translation>Stop Sharing</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Start Sharing</translation>
    </message>
</context>
<context>
    <name>MeetingSettings</name>
    <message>
        <source>人脸识别</source>
        <translation>Face recognition</translation>
    </message>
    <message>
        <source>申请发言</source>
        <translation>Request to speak</translation>
    </message>
    <message>
        <source>虚拟背景和美颜</source>
        <translation>Virtual background and beauty</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>邀请链接</source>
        <translation>Invitation link</translation>
    </message>
    <message>
        <source>聊天</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>遥控摄像头</source>
        <translation>Remote camera control</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotate</translation>
    </message>
    <message>
        <source>同声传译</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>改名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>退出遥控模式</source>
        <translation>Leave remote control</translation>
    </message>
    <message>
        <source>取消申请发言</source>
        <translation>Withdraw request to speak</translation>
    </message>
</context>
<context>
    <name>MeetingStateWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请输入会议密码</source>
        <translation>Enter the meeting password</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>密码输入有误, 请重新输入</source>
        <translation>Wrong password, please enter it again</translation>
    </message>
    <message>
        <source>请稍等，主持人稍后邀请您入会</source>
        <translation>Please wait, the host will let you in shortly</translation>
    </message>
    <message>
        <source>会议主题</source>
        <translation>Topic</translation>
    </message>
    <message>
        <source>产品十一月沟通会</source>
        <translation>Product meeting in November</translation>
    </message>
    <message>
        <source>会议时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>2020/11/14  10 : 30</source>
        <translation>2020/11/14  10 : 30</translation>
    </message>
    <message>
        <source>离开会议</source>
        <translation>Leave Meeting</translation>
    </message>
</context>
<context>
    <name>MeetingTipsView</name>
    <message>
        <source>已经使用 SM4 加密</source>
        <translation>SM4 encryption in use</translation>
    </message>
</context>
<context>
    <name>MeetingWindow</name>
    <message>
        <source>回声数据已收集 将在通话结束后自动上传</source>
        <translation>Echo data collected; it is uploaded when the call ends</translation>
    </message>
    <message>
        <source>邀请您视频通话</source>
        <translation> invites you to a video call</translation>
    </message>
    <message>
        <source>正在呼叫</source>
        <translation>Calling </translation>
    </message>
    <message>
        <source>会议号：</source>
        <translation>Meeting ID:</translation>
    </message>
    <message>
        <source>无效的号码，请重新输入</source>
        <translation>Invalid number, please enter again</translation>
    </message>
    <message>
        <source>已在其他终端处理</source>
        <translation>Handled on another device</translation>
    </message>
    <message>
        <source>号码不正确</source>
        <translation>Incorrect number</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>入会提醒</source>
        <translation>Joining</translation>
    </message>
    <message>
        <source>主持人已禁止关闭摄像头入会，请开启摄像头</source>
        <translation>The host requires your camera to join, please turn it on</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>开启摄像头</source>
        <translation>Turn On Camera</translation>
    </message>
    <message>
        <source>会议未开始</source>
        <translation>Meeting not started</translation>
    </message>
    <message>
        <source>主持人有另一场会议正在进行，请等待主持人开始会议后加入</source>
        <translation>The host has another meeting in progress. Please join after the host starts this meeting</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>会议主题：</source>
        <translation>Meeting topic:</translation>
    </message>
    <message>
        <source>网络质量不佳</source>
        <translation>Poor network</translation>
    </message>
    <message>
        <source>网络连接正常</source>
        <translation>Network is fine</translation>
    </message>
    <message>
        <source>本地网络不佳</source>
        <translation>Your network is poor</translation>
    </message>
    <message>
        <source>网络状况不佳</source>
        <translation>The network is poor</translation>
    </message>
    <message>
        <source>检测到系统已静音,您可能无法听到其他人的声音，建议调整音量</source>
        <translation>The system sound is muted; you may not hear the others. Turn the volume up.</translation>
    </message>
    <message>
        <source>已经使用</source>
        <translation>Uses</translation>
    </message>
    <message>
        <source>加密</source>
        <translation>encryption</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>设备已切换为: 麦克风(</source>
        <translation>Device switched to: microphone (</translation>
    </message>
    <message>
        <source>设备已切换为: 扬声器(</source>
        <translation>Device switched to: speaker (</translation>
    </message>
    <message>
        <source>人正在等候室</source>
        <translation> people are in the waiting room</translation>
    </message>
    <message>
        <source>您已被主持人取消静音</source>
        <translation>The host has unmuted you</translation>
    </message>
    <message>
        <source>等</source>
        <translation> and others</translation>
    </message>
    <message>
        <source>人</source>
        <translation> people</translation>
    </message>
    <message>
        <source>申请发言</source>
        <translation> asking to speak</translation>
    </message>
    <message>
        <source>详情</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>严禁用岚影通系统召开涉及国家秘密及相关敏感内容的会议</source>
        <translation>Meetings on state secrets or other sensitive matters must not be held on this system</translation>
    </message>
    <message>
        <source>当前屏幕</source>
        <translation>Current screen</translation>
    </message>
    <message>
        <source>当前网络已断开，请稍后重试</source>
        <translation>The network is disconnected. Please try again later</translation>
    </message>
    <message>
        <source>当前网络状况差，共享屏幕质量不佳</source>
        <translation>The network is poor; the shared screen may look worse</translation>
    </message>
    <message>
        <source>共享内容路数已达上限，无法发起更多的共享。请等待其他参会者停止共享后再重试</source>
        <translation>The meeting already carries as many shares as it can. Please try again once another participant stops sharing</translation>
    </message>
    <message>
        <source>您已被主持人允许收听</source>
        <translation>The host has allowed you to listen</translation>
    </message>
    <message>
        <source>发言请求已发送，请等待主持人同意</source>
        <translation>Request to speak sent. Waiting for the host</translation>
    </message>
    <message>
        <source>主持人已强制关闭您的摄像头</source>
        <translation>The host has turned off your camera</translation>
    </message>
    <message>
        <source>主持人请求开启您的摄像头，是否马上开启?</source>
        <translation>The host asks you to turn on your camera. Turn it on now?</translation>
    </message>
    <message>
        <source>保持关闭</source>
        <translation>Keep Off</translation>
    </message>
    <message>
        <source>同意开启</source>
        <translation>Turn On</translation>
    </message>
    <message>
        <source>会议录制中，离开会议后是否停止录制</source>
        <translation>The meeting is being recorded. Stop recording when you leave?</translation>
    </message>
    <message>
        <source>暂不退会</source>
        <translation>Stay</translation>
    </message>
    <message>
        <source>停止录制并退会</source>
        <translation>Stop Recording and Leave</translation>
    </message>
    <message>
        <source>将以当前账号加入，不使用链接中的账号</source>
        <translation>You will join with the current account, not the one in the link</translation>
    </message>
    <message>
        <source>退出直播</source>
        <translation>Leave Live</translation>
    </message>
    <message>
        <source>结束直播</source>
        <translation>End Live</translation>
    </message>
    <message>
        <source>云视频演示体验</source>
        <translation>Cloud Video Demo</translation>
    </message>
    <message>
        <source>青禾支持中心</source>
        <translation>Qinghe Support Centre</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Host Meeting</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>主持人已经关闭聊天权限</source>
        <translation>The host has turned off chat</translation>
    </message>
    <message>
        <source>对你说：</source>
        <translation> said to you:</translation>
    </message>
    <message>
        <source>对所有人说：</source>
        <translation> said to everyone:</translation>
    </message>
    <message>
        <source>撤回了一条消息</source>
        <translation> withdrew a message</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Media Files(*.wmv *.mp4 *.mpeg *.avi *.mov *.rmvb *.mkv *.3gp *.mp3 *.wav *.wma)</source>
        <translation>Media Files(*.wmv *.mp4 *.mpeg *.avi *.mov *.rmvb *.mkv *.3gp *.mp3 *.wav *.wma)</translation>
    </message>
    <message>
        <source>视频分辨率过高，目前不支持超过1080p的视频共享</source>
        <translation>The video resolution is too high; videos above 1080p cannot be shared</translation>
    </message>
    <message>
        <source>无法识别该文件</source>
        <translation>This file cannot be recognised</translation>
    </message>
    <message>
        <source>MM月dd日_HH:mm</source>
        <translation>MM-dd_HH:mm</translation>
    </message>
    <message>
        <source>有%1人发起了内容共享</source>
        <translation>%1 people started sharing content</translation>
    </message>
    <message>
        <source>查看</source>
        <translation>View</translation>
    </message>
    <message>
        <source>本地录制视频已保存指定文件夹</source>
        <translation>The local recording was saved to the chosen folder</translation>
    </message>
    <message>
        <source>改名成功</source>
        <translation>Name changed</translation>
    </message>
    <message>
        <source>共享过程中不能最小化窗口</source>
        <translation>The window cannot be minimised while sharing</translation>
    </message>
    <message>
        <source>该翻译通道已失效，请重新选择</source>
        <translation>This interpretation channel is no longer available; please choose again</translation>
    </message>
</context>
<context>
    <name>MenuButton</name>
    <message>
        <source>取消全屏</source>
        <translation>Exit full screen</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
</context>
<context>
    <name>MyLiveH5Window</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>Live</translation>
    </message>
</context>
<context>
    <name>MyLivePage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>直播</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>Text file(*.txt);</source>
        <translation>Text file(*.txt);</translation>
    </message>
</context>
<context>
    <name>MyMeetingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>NetTestDTDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>See Detail</translation>
    </message>
    <message>
        <source>网络接收</source>
        <translation>Network received</translation>
    </message>
    <message>
        <source>测试带宽</source>
        <translation>Bandwidth</translation>
    </message>
    <message>
        <source>网络丢包</source>
        <translation>Packet Loss</translation>
    </message>
    <message>
        <source>抖动</source>
        <translation>Jitter</translation>
    </message>
    <message>
        <source>往返时间</source>
        <translation>RTT</translation>
    </message>
    <message>
        <source>乱序</source>
        <translation>Disorder</translation>
    </message>
    <message>
        <source>网络发送</source>
        <translation>Network sent</translation>
    </message>
</context>
<context>
    <name>NetTestDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>网络测试</source>
        <translation>Network Test</translation>
    </message>
    <message>
        <source>正在测试你的网络  </source>
        <translation>Testing your network..</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>当前线路</source>
        <translation>Current Route</translation>
    </message>
    <message>
        <source>系统默认</source>
        <translation>System Default</translation>
    </message>
    <message>
        <source>网络接收:</source>
        <translation>Network received:</translation>
    </message>
    <message>
        <source>网络发送:</source>
        <translation>Network sent:</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>See Detail</translation>
    </message>
    <message>
        <source>重新测试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>无法链接到服务器，请联系您的IT管理员</source>
        <translation>Unable to link to the server, please contact your IT administrator</translation>
    </message>
    <message>
        <source>非常好</source>
        <translation>nice</translation>
    </message>
    <message>
        <source>较好</source>
        <translation>good</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>common</translation>
    </message>
    <message>
        <source>较弱</source>
        <translation>poor</translation>
    </message>
    <message>
        <source>很弱</source>
        <translation>weak</translation>
    </message>
</context>
<context>
    <name>NetWorkDataShow</name>
    <message>
        <source>Codec</source>
        <translation>Codec</translation>
    </message>
    <message>
        <source>MainWindow</source>
        <translation>Network statistics</translation>
    </message>
    <message>
        <source>网络探测</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>通道名称</source>
        <translation>Channel</translation>
    </message>
    <message>
        <source>网络带宽(kbps)</source>
        <translation>Bandwidth (kbps)</translation>
    </message>
    <message>
        <source>使用带宽(kbps)</source>
        <translation>Used (kbps)</translation>
    </message>
    <message>
        <source>丢包率(%)</source>
        <translation>Packet loss (%)</translation>
    </message>
    <message>
        <source>往返延时(ms)</source>
        <translation>Round trip (ms)</translation>
    </message>
    <message>
        <source>抖动(ms)</source>
        <translation>Jitter (ms)</translation>
    </message>
    <message>
        <source>发送 </source>
        <translation>Send </translation>
    </message>
    <message>
        <source>接收 </source>
        <translation>Receive </translation>
    </message>
    <message>
        <source>内容分享</source>
        <translation>Content sharing</translation>
    </message>
    <message>
        <source>分辨率 </source>
        <translation>Resolution </translation>
    </message>
    <message>
        <source>帧率(fps)</source>
        <translation>Frame rate (fps)</translation>
    </message>
    <message>
        <source>码率(kbps)</source>
        <translation>Bit rate (kbps)</translation>
    </message>
    <message>
        <source>音频接收 </source>
        <translation>Audio receive </translation>
    </message>
    <message>
        <source>音频发送 </source>
        <translation>Audio send </translation>
    </message>
    <message>
        <source>视频接收 </source>
        <translation>Video receive </translation>
    </message>
    <message>
        <source>视频发送 </source>
        <translation>Video send </translation>
    </message>
    <message>
        <source>媒体加密</source>
        <translation>Media encryption</translation>
    </message>
    <message>
        <source>加密算法</source>
        <translation>Encryption algorithm</translation>
    </message>
    <message>
        <source>与会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>编解码器</source>
        <translation>Codec</translation>
    </message>
</context>
<context>
    <name>NoticeCenterWeb</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>PassWordDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>Current Password</translation>
    </message>
    <message>
        <source>密码输入有误，请重新输入</source>
        <translation>Wrong password. Please enter it again</translation>
    </message>
    <message>
        <source>请输入当前密码</source>
        <translation>Enter the current password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>密码由8-16位数字、大小写字母和字符组成</source>
        <translation>8 to 16 characters: digits, upper and lower case letters and symbols</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm New Password</translation>
    </message>
    <message>
        <source>两次输入不一致，请检查后重新输入</source>
        <translation>The two entries differ. Please check and enter them again</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PhoneAreaSelect</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>测试账号korv</source>
        <translation>Test account korv</translation>
    </message>
    <message>
        <source>13800000000</source>
        <translation>13800000000</translation>
    </message>
    <message>
        <source>无企业归属</source>
        <translation>No enterprise</translation>
    </message>
    <message>
        <source>创建企业</source>
        <translation>Create enterprise</translation>
    </message>
    <message>
        <source>下载手机版</source>
        <translation>Download mobile app</translation>
    </message>
    <message>
        <source>操作指南</source>
        <translation>User guide</translation>
    </message>
</context>
<context>
    <name>ProxyAlert</name>
    <message>
        <source>测试结果</source>
        <translation>Test Result</translation>
    </message>
    <message>
        <source>代理连接测试失败，网络问题</source>
        <translation>Proxy connection test failed, network problem</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ProxyDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>代理设置</source>
        <translation>Proxy Settings</translation>
    </message>
    <message>
        <source>主机名</source>
        <translation>Host name</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>同步代理设置失败，请检查浏览器代理设置后重试</source>
        <translation>Failed to sync the proxy settings, please check the browser proxy settings and try again</translation>
    </message>
    <message>
        <source>更改代理设置后，客户端会自动重启</source>
        <translation>After the proxy settings change, the client restarts automatically</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>UDP端口转发</source>
        <translation>UDP port forwarding</translation>
    </message>
    <message>
        <source>SOCKS5代理</source>
        <translation>SOCKS5 proxy</translation>
    </message>
    <message>
        <source>鉴权认证</source>
        <translation>Authentication</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>正在测试…</source>
        <translation>Testing…</translation>
    </message>
    <message>
        <source>不使用代理</source>
        <translation>No proxy</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>同步默认浏览器代理</source>
        <translation>Sync default browser proxy</translation>
    </message>
    <message>
        <source>代理连接测试成功！</source>
        <translation>Proxy connection test succeeded!</translation>
    </message>
    <message>
        <source>网络问题</source>
        <translation>Network problem</translation>
    </message>
    <message>
        <source>认证方式错误</source>
        <translation>Wrong authentication method</translation>
    </message>
    <message>
        <source>请检查用户名或密码是否正确</source>
        <translation>Please check that the user name and password are correct</translation>
    </message>
    <message>
        <source>服务器拒绝了请求</source>
        <translation>The server rejected the request</translation>
    </message>
    <message>
        <source>连接超时</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>代理连接测试失败</source>
        <translation>Proxy connection test failed</translation>
    </message>
    <message>
        <source>  不使用代理</source>
        <translation>  No proxy</translation>
    </message>
    <message>
        <source>  手动</source>
        <translation>  Manual</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&lt;font color = black&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font color = black&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color = blue&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font color = blue&gt;%1&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>QuitHintDialog</name>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>RePasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>Reset Password</translation>
    </message>
    <message>
        <source>管理员提高了密码的安全强度，重置密码后，才能登录</source>
        <translation>The administrator has raised the password security level, reset your password to sign in</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New password</translation>
    </message>
    <message>
        <source>密码必须:</source>
        <translation>The password must:</translation>
    </message>
    <message>
        <source>• 至少为8个字符，最长不超过16个字符</source>
        <translation>• Be at least 8 characters, and no more than 16 characters</translation>
    </message>
    <message>
        <source>• 包含数字、大小写字母和符号</source>
        <translation>• Contain digits, upper- and lowercase letters and symbols</translation>
    </message>
    <message>
        <source>确认密码</source>
        <translation>Confirm password</translation>
    </message>
    <message>
        <source>两次密码不一致，请检查后重新输入</source>
        <translation>The passwords do not match, please check and enter them again</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>• 包含数字、大小写字母</source>
        <translation>• Contain digits and upper- and lowercase letters</translation>
    </message>
    <message>
        <source>请修改初始密码</source>
        <translation>Please change your initial password</translation>
    </message>
    <message>
        <source>您修改的密码与上次相同，请重新输入修改的密码</source>
        <translation>The new password is the same as the previous one, please enter a different password</translation>
    </message>
    <message>
        <source>密码必须由8-16位数字、大小写字母和字符组成</source>
        <translation>The password must be 8-16 characters of digits, upper- and lowercase letters and symbols</translation>
    </message>
    <message>
        <source>密码必须由8~16位数字、大小写字母组成</source>
        <translation>The password must be 8~16 characters of digits and upper- and lowercase letters</translation>
    </message>
</context>
<context>
    <name>RecordSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>本地录制</source>
        <translation>Local Recording</translation>
    </message>
    <message>
        <source>本地录制文件保存地址</source>
        <translation>Save Address</translation>
    </message>
    <message>
        <source>更改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>只录制主会场或者发言者画面（一路）</source>
        <translation>Record Main Venue or Active Speaker Only</translation>
    </message>
    <message>
        <source>自动多画面录制（多路）</source>
        <translation>Automatic multi-screen recording</translation>
    </message>
    <message>
        <source>所见即所录</source>
        <translation>What is seen and recorded</translation>
    </message>
    <message>
        <source>云端录制</source>
        <translation>Cloud Recording</translation>
    </message>
    <message>
        <source>超高清录制（1080P）</source>
        <translation>Ultra HD recording (1080P)</translation>
    </message>
    <message>
        <source>只录制主会场或发言者画面</source>
        <translation>Record only the main conference room or speaker screen</translation>
    </message>
    <message>
        <source>录制视频中叠加终端名称</source>
        <translation>The name of the terminal superimposed in the recorded video</translation>
    </message>
    <message>
        <source>允许多路录制</source>
        <translation>Allow multi-channel recording</translation>
    </message>
    <message>
        <source>所有入会终端声音单独录制</source>
        <translation>All voices of joining terminals are recorded separately</translation>
    </message>
    <message>
        <source>所有入会终端单独录制</source>
        <translation>All voices of joining terminals are recorded separately</translation>
    </message>
    <message>
        <source>强制录制</source>
        <translation>Mandatory recording</translation>
    </message>
    <message>
        <source>自动生成会议纪要</source>
        <translation>Automatically generate meeting minutes</translation>
    </message>
</context>
<context>
    <name>RecordingSelectionMenu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>本地录制</source>
        <translation>Local recording</translation>
    </message>
    <message>
        <source>云端录制</source>
        <translation>Cloud recording</translation>
    </message>
    <message>
        <source>停止云端录制</source>
        <translation>Stop cloud recording</translation>
    </message>
    <message>
        <source>远端云录制中</source>
        <translation>Cloud recording by others</translation>
    </message>
    <message>
        <source>停止本地录制</source>
        <translation>Stop local recording</translation>
    </message>
</context>
<context>
    <name>RecordingSelectionMenuItem</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>本地录制</source>
        <translation>Local recording</translation>
    </message>
</context>
<context>
    <name>RegisterWithPhone</name>
    <message>
        <source>验证手机号码</source>
        <translation>Verify Mobile Number</translation>
    </message>
    <message>
        <source>+86</source>
        <translation>+86</translation>
    </message>
    <message>
        <source>验证码</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>Send Code</translation>
    </message>
    <message>
        <source>验证码不正确，请检查后重新输入</source>
        <translation>Incorrect verification code, please check it and try again</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>Verify</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>点击验证即表示同意</source>
        <translation>By verifying you agree to the </translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>Terms of Service</translation>
    </message>
    <message>
        <source>和</source>
        <translation>and</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>已有账号，</source>
        <translation>Have an account? </translation>
    </message>
    <message>
        <source>登录入会</source>
        <translation>Sign in and join</translation>
    </message>
    <message>
        <source>输入手机号</source>
        <translation>Enter mobile number</translation>
    </message>
    <message>
        <source>输入验证码</source>
        <translation>Enter code</translation>
    </message>
    <message>
        <source>请输入正确的手机号码</source>
        <translation>Enter a valid mobile number</translation>
    </message>
    <message>
        <source>s后重新发送</source>
        <translation>s to resend</translation>
    </message>
</context>
<context>
    <name>ScheduleMeetingDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>会议提醒</source>
        <translation>Meeting Reminder</translation>
    </message>
    <message>
        <source>您有一个会议即将召开：</source>
        <translation>You have a meeting starting soon: </translation>
    </message>
    <message>
        <source>发起人:</source>
        <translation>Organiser: </translation>
    </message>
    <message>
        <source>加入会议</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>ServerConfigDialog</name>
    <message>
        <source>设置服务器</source>
        <translation>Server Settings</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>Enter the server address</translation>
    </message>
    <message>
        <source>服务器地址:</source>
        <translation>Server address:</translation>
    </message>
    <message>
        <source>HTTP端口:</source>
        <translation>HTTP port:</translation>
    </message>
    <message>
        <source>HTTPS端口:</source>
        <translation>HTTPS port:</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>服务器地址输入非法，请输入有效的地址或IP</source>
        <translation>Invalid server address, please enter a valid address or IP</translation>
    </message>
    <message>
        <source>端口号输入错误</source>
        <translation>Invalid port number</translation>
    </message>
</context>
<context>
    <name>ShareConfidentialityTipsWidget</name>
    <message>
        <source>安全提醒</source>
        <translation>Security reminder</translation>
    </message>
    <message>
        <source>青禾畅联提醒您，请不要在“共享屏幕”的情况下，进行涉及财务转账的操作。</source>
        <translation>Please do not make money transfers while you are sharing your screen.</translation>
    </message>
    <message>
        <source>警惕不法分子仿冒公检法、校园借贷和客服等使用“共享屏幕”功能进行诈骗。</source>
        <translation>Beware of fraudsters posing as police, lenders or customer service who ask you to share your screen.</translation>
    </message>
    <message>
        <source>知道了(%1s)</source>
        <translation>Got it (%1s)</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Got it</translation>
    </message>
</context>
<context>
    <name>ShareMediaPlayer</name>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>个本地文件</source>
        <translation> local files</translation>
    </message>
    <message>
        <source>0个本地文件</source>
        <translation>0 local files</translation>
    </message>
</context>
<context>
    <name>ShareMoreWidget</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>键盘</source>
        <translation>Keypad</translation>
    </message>
    <message>
        <source>挂断</source>
        <translation>Hang up</translation>
    </message>
    <message>
        <source>聊天</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>···</source>
        <translation>···</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ShareOperationButton</name>
    <message>
        <source>停止共享</source>
        <translation>Stop sharing</translation>
    </message>
    <message>
        <source>暂停共享</source>
        <translation>Pause sharing</translation>
    </message>
    <message>
        <source>继续共享</source>
        <translation>Resume sharing</translation>
    </message>
</context>
<context>
    <name>ShareOtherSourceSelect</name>
    <message>
        <source>视频输入</source>
        <translation>Video input</translation>
    </message>
    <message>
        <source>网络视频设备</source>
        <translation>Network video device</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ShareOtherSourceVideo</name>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>共享视频流</source>
        <translation>Shared video stream</translation>
    </message>
</context>
<context>
    <name>ShareReminder</name>
    <message>
        <source>···</source>
        <translation>···</translation>
    </message>
</context>
<context>
    <name>ShareScreenPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>共享屏幕</source>
        <translation>Share Screen</translation>
    </message>
    <message>
        <source>本地或会议中共享屏幕，无音视频入会</source>
        <translation>Share your screen locally or into a meeting, joining without audio or video</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Start Sharing</translation>
    </message>
    <message>
        <source>请输入云会议号或终端号</source>
        <translation>Enter a cloud meeting ID or terminal number</translation>
    </message>
    <message>
        <source>暂不支持与手机号共享桌面,请重新输入云会议室号或终端号</source>
        <translation>Sharing the desktop with a mobile number is not supported. Enter a cloud meeting room ID or terminal number</translation>
    </message>
    <message>
        <source>暂不支持与特服号共享桌面，请重新输入云会议号或终端号</source>
        <translation>Sharing the desktop with a special service number is not supported. Enter a cloud meeting ID or terminal number</translation>
    </message>
</context>
<context>
    <name>ShareScreen_SuspendedWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ShareToolbar</name>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotate</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>新的共享</source>
        <translation>New share</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>开启摄像头</source>
        <translation>Start video</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ShareToolbarButton</name>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>标注</source>
        <translation>Annotate</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Start recording</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Stop recording</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Stop video</translation>
    </message>
    <message>
        <source>开启摄像头</source>
        <translation>Start video</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>取消静音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>举手发言</source>
        <translation>Raise hand</translation>
    </message>
    <message>
        <source>取消举手</source>
        <translation>Lower hand</translation>
    </message>
    <message>
        <source>结束发言</source>
        <translation>Stop speaking</translation>
    </message>
</context>
<context>
    <name>ShareToolbarInfoWidget</name>
    <message>
        <source>您的屏幕共享已暂停</source>
        <translation>Your screen sharing is paused</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>SimPlePasswordDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>修改密码</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>当前密码</source>
        <translation>Current Password</translation>
    </message>
    <message>
        <source>密码输入有误，请重新输入</source>
        <translation>Wrong password. Please enter it again</translation>
    </message>
    <message>
        <source>请输入当前密码</source>
        <translation>Enter the current password</translation>
    </message>
    <message>
        <source>新密码</source>
        <translation>New Password</translation>
    </message>
    <message>
        <source>8-16位数字、大小写字母和字符组成</source>
        <translation>8 to 16 digits, upper and lower case letters and symbols</translation>
    </message>
    <message>
        <source>密码由8~16位数字、大小写字母组成</source>
        <translation>8 to 16 characters: digits, upper and lower case letters</translation>
    </message>
    <message>
        <source>确认新密码</source>
        <translation>Confirm New Password</translation>
    </message>
    <message>
        <source>两次输入不一致，请检查后重新输入</source>
        <translation>The two entries differ. Please check and enter them again</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>StartMeetingPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>发起会议</source>
        <translation>Start Meeting</translation>
    </message>
    <message>
        <source>您的个人专属会议室, 随时邀请他人召开多方视频会议</source>
        <translation>Your personal meeting room: invite others to a video meeting at any time</translation>
    </message>
    <message>
        <source>已设置入会密码</source>
        <translation>Meeting password set</translation>
    </message>
    <message>
        <source>开始会议</source>
        <translation>Start Meeting</translation>
    </message>
    <message>
        <source>微信邀请</source>
        <translation>Invite via WeChat</translation>
    </message>
    <message>
        <source>复制入会链接</source>
        <translation>Copy Meeting Link</translation>
    </message>
    <message>
        <source>复制邀请文本</source>
        <translation>Copy Invitation</translation>
    </message>
    <message>
        <source>未设置入会密码</source>
        <translation>No meeting password</translation>
    </message>
</context>
<context>
    <name>SuspendWaitRoomWidget</name>
    <message>
        <source>等待入会</source>
        <translation>Waiting to join</translation>
    </message>
    <message>
        <source>主持人稍后邀请您入会</source>
        <translation>The host will let you in shortly</translation>
    </message>
</context>
<context>
    <name>ThirdLoginWindow</name>
    <message>
        <source>其他账号登录</source>
        <translation>Other sign-in</translation>
    </message>
    <message>
        <source>企业的域名</source>
        <translation>Enterprise domain</translation>
    </message>
    <message>
        <source>第三方登录</source>
        <translation>Third-party sign-in</translation>
    </message>
    <message>
        <source>请选择认证机构</source>
        <translation>Choose an authentication provider</translation>
    </message>
    <message>
        <source>SSO登录</source>
        <translation>SSO sign-in</translation>
    </message>
    <message>
        <source>使用SSO登录</source>
        <translation>Sign in with SSO</translation>
    </message>
    <message>
        <source>未找到匹配域名</source>
        <translation>No matching domain found</translation>
    </message>
    <message>
        <source>企业域名不存在，请重新输入</source>
        <translation>The enterprise domain does not exist, please try again</translation>
    </message>
    <message>
        <source>请输入您企业的电子邮件</source>
        <translation>Enter your enterprise e-mail</translation>
    </message>
    <message>
        <source>搜索企业域名</source>
        <translation>Find the enterprise domain</translation>
    </message>
    <message>
        <source>使用认证机构登录</source>
        <translation>Sign in with an authentication provider</translation>
    </message>
    <message>
        <source>记住企业域名</source>
        <translation>Remember the domain</translation>
    </message>
    <message>
        <source>查找我的企业域名</source>
        <translation>Find my enterprise domain</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>TranslatePassView</name>
    <message>
        <source>英语</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
</context>
<context>
    <name>TranslationDialog</name>
    <message>
        <source>同声传译</source>
        <translation>Simultaneous interpretation</translation>
    </message>
    <message>
        <source>请选择翻译语言通道</source>
        <translation>Please choose an interpretation channel</translation>
    </message>
    <message>
        <source>主持人已设置原音通道，禁止自行设置</source>
        <translation>The host has set the original sound; you cannot change it</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭翻译通道</source>
        <translation>Close the interpretation channel</translation>
    </message>
    <message>
        <source>关闭原音</source>
        <translation>Original sound off</translation>
    </message>
    <message>
        <source>开启原音</source>
        <translation>Original sound on</translation>
    </message>
</context>
<context>
    <name>TranslatorDialog</name>
    <message>
        <source>同声传译</source>
        <translation>Simultaneous interpretation</translation>
    </message>
    <message>
        <source>管理员已经指定您为传译员</source>
        <translation>The administrator has appointed you interpreter</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>English</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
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
    <name>UpgradeDialog</name>
    <message>
        <source>检查升级</source>
        <translation>Check upgrades</translation>
    </message>
    <message>
        <source>检测到新版本</source>
        <translation>New version detected</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>version number</translation>
    </message>
    <message>
        <source>%p%</source>
        <translation>%p%</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Prompt later</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update immediately</translation>
    </message>
    <message>
        <source>版本号：</source>
        <translation>Software Version:</translation>
    </message>
    <message>
        <source>您的应用已是新版本</source>
        <translation>Your app is already a new version</translation>
    </message>
    <message>
        <source>知道了</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>您当前版本过低，请安装新版本</source>
        <translation>Your version is too old, please install the new version</translation>
    </message>
    <message>
        <source>下载中...</source>
        <translation>downloading...</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>download completed</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>Download Failed</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
</context>
<context>
    <name>UpgradingDialog</name>
    <message>
        <source>升级中，请稍后</source>
        <translation>Upgrading, please wait</translation>
    </message>
</context>
<context>
    <name>VideoCell</name>
    <message>
        <source>共享内容请求中...</source>
        <translation>Requesting shared content...</translation>
    </message>
    <message>
        <source>正在接听手机电话</source>
        <translation>On a phone call</translation>
    </message>
    <message>
        <source>视频请求中...</source>
        <translation>Requesting video...</translation>
    </message>
    <message>
        <source>正在共享音频文件</source>
        <translation>Sharing an audio file</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>*.png</source>
        <translation>*.png</translation>
    </message>
    <message>
        <source>标注图片保存失败</source>
        <translation>The annotated picture could not be saved</translation>
    </message>
</context>
<context>
    <name>VideoSettingsPage</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>视频输入</source>
        <translation>Video Input</translation>
    </message>
    <message>
        <source>新建项目</source>
        <translation>New</translation>
    </message>
    <message>
        <source>本地视频以镜像效果显示</source>
        <translation>Local video is mirrored</translation>
    </message>
    <message>
        <source>视频降噪</source>
        <translation>Video Noise Cancellation</translation>
    </message>
    <message>
        <source>强弱光环境调节</source>
        <translation>Ambient light adjustment</translation>
    </message>
    <message>
        <source>会议</source>
        <translation>Meeting</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off video when join meeting</translation>
    </message>
    <message>
        <source>看不到视频?</source>
        <translation>Can&apos;t see the video?</translation>
    </message>
    <message>
        <source>点击进行故障排查</source>
        <translation>Click to troubleshoot</translation>
    </message>
    <message>
        <source>专业调试模式</source>
        <translation>Professional Debugging Mode</translation>
    </message>
    <message>
        <source>● 请确认你的摄像头已接通并开启。
● 检查视频选项以使用正确的网络摄像头。
● 请确认其他程序没有占用你的摄像头。
● 请换一个USB口连接你的摄像头。
● 重启你的电脑。</source>
        <translation>● Please confirm that your camera is connected and turned on.
● Please check video options to use the correct webcam.
● Please confirm if other programs are occupying your camera.
● Please connect your camera to another USB port.
● Restart your computer.</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>手动</source>
        <translation>Manual</translation>
    </message>
</context>
<context>
    <name>VirtualBackgroundItem</name>
    <message>
        <source>背景虚化</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>添加图片</source>
        <translation>Add picture</translation>
    </message>
</context>
<context>
    <name>WaitingRoomBubbleView</name>
    <message>
        <source>不再提醒</source>
        <translation>Do not remind me again</translation>
    </message>
    <message>
        <source>人在等候室</source>
        <translation> in the waiting room</translation>
    </message>
    <message>
        <source>查看等候室</source>
        <translation>View waiting room</translation>
    </message>
</context>
<context>
    <name>WebLoadFailView</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>页面加载失败</source>
        <translation>The page failed to load</translation>
    </message>
    <message>
        <source>别紧张，请刷新或退出重试</source>
        <translation>Don&apos;t worry, refresh or leave and try again</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>刷新中...</source>
        <translation>Refreshing...</translation>
    </message>
</context>
<context>
    <name>ZkAIVideoManager</name>
    <message>
        <source>Images (*.png *.jpg *.jpeg)</source>
        <translation>Images (*.png *.jpg *.jpeg)</translation>
    </message>
</context>
<context>
    <name>ZkApplication</name>
    <message>
        <source>加入会议</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>链接中的会议号无效，未加入会议</source>
        <translation>The meeting number in the link is not valid; you did not join</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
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
    <name>ZkCallTimeText</name>
    <message>
        <source>昨天</source>
        <translation>Yesterday</translation>
    </message>
</context>
<context>
    <name>ZkDataFolder</name>
    <message>
        <source>主文件夹 %1 不存在，客户端无法存放数据。请检查主文件夹的设置后重新启动。</source>
        <translation>The home folder %1 does not exist, so the client has nowhere to keep its data. Check the home folder setting and start again.</translation>
    </message>
    <message>
        <source>找不到存放数据的文件夹，请检查主文件夹的设置。</source>
        <translation>No folder to keep the client&apos;s data in was found. Please check the settings of your home folder.</translation>
    </message>
    <message>
        <source>无法使用客户端的文件夹 %1：%2。</source>
        <translation>The client&apos;s folder %1 cannot be used: %2.</translation>
    </message>
    <message>
        <source>无法创建客户端的文件夹 %1：%2。</source>
        <translation>The client&apos;s folder %1 cannot be created: %2.</translation>
    </message>
    <message>
        <source>客户端的文件夹 %1 是其他用户设置的链接，为保护您的数据，客户端不使用它。请删除它后重新启动。</source>
        <translation>The client&apos;s folder %1 is a link set by another user. To protect your data the client does not use it. Please delete it and start again.</translation>
    </message>
    <message>
        <source>%1 不是文件夹，客户端无法在其中存放数据。请删除它后重新启动。</source>
        <translation>%1 is not a folder, so the client cannot keep its data there. Please delete it and start again.</translation>
    </message>
    <message>
        <source>客户端的文件夹 %1 属于其他用户，为保护您的数据，客户端不使用它。请删除它或将它改为您自己的文件夹后重新启动。</source>
        <translation>The client&apos;s folder %1 belongs to another user. To protect your data the client does not use it. Please delete it or make it your own folder, then start again.</translation>
    </message>
    <message>
        <source>客户端的文件夹 %1 允许其他用户写入，其中的 %2 不是您的文件。为保护您的数据，客户端不使用它。请检查并删除它后重新启动。</source>
        <translation>The client&apos;s folder %1 can be written by other users, and %2 in it is not yours. To protect your data the client does not use it. Please check it, delete it and start again.</translation>
    </message>
    <message>
        <source>无法写入客户端的文件夹 %1：%2。</source>
        <translation>The client cannot write into its folder %1: %2.</translation>
    </message>
    <message>
        <source>无法使用文件夹 %1，请检查它的所有者和权限后重新启动。</source>
        <translation>The folder %1 cannot be used. Please check its owner and permissions, then start again.</translation>
    </message>
</context>
<context>
    <name>ZkDebugWidget</name>
    <message>
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>UpdateDumpFlags</source>
        <translation>UpdateDumpFlags</translation>
    </message>
    <message>
        <source>SaveDump</source>
        <translation>SaveDump</translation>
    </message>
    <message>
        <source>DBA</source>
        <translation>DBA</translation>
    </message>
    <message>
        <source>ETC</source>
        <translation>ETC</translation>
    </message>
    <message>
        <source>ARX</source>
        <translation>ARX</translation>
    </message>
    <message>
        <source>ATX</source>
        <translation>ATX</translation>
    </message>
    <message>
        <source>VRX</source>
        <translation>VRX</translation>
    </message>
    <message>
        <source>VTX</source>
        <translation>VTX</translation>
    </message>
    <message>
        <source>ROSTER</source>
        <translation>ROSTER</translation>
    </message>
    <message>
        <source>CARX</source>
        <translation>CARX</translation>
    </message>
    <message>
        <source>CATX</source>
        <translation>CATX</translation>
    </message>
    <message>
        <source>CVRX</source>
        <translation>CVRX</translation>
    </message>
    <message>
        <source>CVTX</source>
        <translation>CVTX</translation>
    </message>
    <message>
        <source>DecInputPVRX</source>
        <translation>DecInputPVRX</translation>
    </message>
    <message>
        <source>DecInputCVRX</source>
        <translation>DecInputCVRX</translation>
    </message>
    <message>
        <source>EncOutputPVTX</source>
        <translation>EncOutputPVTX</translation>
    </message>
    <message>
        <source>EncOutputCVTX</source>
        <translation>EncOutputCVTX</translation>
    </message>
    <message>
        <source>RTPInputPVRX</source>
        <translation>RTPInputPVRX</translation>
    </message>
    <message>
        <source>RTPInputCVRX</source>
        <translation>RTPInputCVRX</translation>
    </message>
    <message>
        <source>RTPOutputPVTX</source>
        <translation>RTPOutputPVTX</translation>
    </message>
    <message>
        <source>RTPOutputCVTX</source>
        <translation>RTPOutputCVTX</translation>
    </message>
    <message>
        <source>Better to update dump flags before a call. After a call, retrieve dump files from your LOG folder</source>
        <translation>Better to update dump flags before a call. After a call, retrieve dump files from your LOG folder</translation>
    </message>
</context>
<context>
    <name>ZkFECCDialog</name>
    <message>
        <source>遥控摄像头</source>
        <translation>Remote camera control</translation>
    </message>
    <message>
        <source>默认控制当前大窗口中的参会终端摄像头；或者双击视频窗口，全屏后再进行遥控</source>
        <translation>Controls the camera shown in the large window; or double-click a video window and control it once it fills the screen</translation>
    </message>
</context>
<context>
    <name>ZkFaceOptionsDialog</name>
    <message>
        <source>人脸识别</source>
        <translation>Face recognition</translation>
    </message>
    <message>
        <source>人脸检测</source>
        <translation>Face detection</translation>
    </message>
    <message>
        <source>广播本地电子铭牌</source>
        <translation>Broadcast my electronic nameplate</translation>
    </message>
</context>
<context>
    <name>ZkLaunchServer</name>
    <message>
        <source>切换服务器</source>
        <translation>Switch Server</translation>
    </message>
    <message>
        <source>会议链接要求连接服务器 %1:%2，当前服务器为 %3:%4。请确认链接来源可信后再切换。</source>
        <translation>The meeting link asks to connect to server %1:%2, but the current server is %3:%4. Make sure the link comes from a trusted source before switching.</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>切换</source>
        <translation>Switch</translation>
    </message>
</context>
<context>
    <name>ZkMeetingBubbleView</name>
    <message>
        <source>人在等候室</source>
        <translation>people in the waiting room</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Don&apos;t remind me again</translation>
    </message>
    <message>
        <source>查看等候室</source>
        <translation>View waiting room</translation>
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
    <name>ZkModifyNameDialog</name>
    <message>
        <source>改名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>不支持输入表情和特殊符号</source>
        <translation>Emoji and special symbols are not supported</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ZkPasswordChangeDialog</name>
    <message>
        <source>密码由8-16位数字、大小写字母组成</source>
        <translation>8 to 16 characters: digits, upper and lower case letters</translation>
    </message>
    <message>
        <source>您修改的密码与上次相同，请重新输入修改的密码</source>
        <translation>The new password is the same as the last one. Please enter another</translation>
    </message>
    <message>
        <source>两次输入不一致，请检查后重新输入</source>
        <translation>The two entries differ. Please check and enter them again</translation>
    </message>
    <message>
        <source>密码输入有误，请重新输入</source>
        <translation>Wrong password. Please enter it again</translation>
    </message>
</context>
<context>
    <name>ZkPlayerAudioBackground</name>
    <message>
        <source>正在播放音频文件</source>
        <translation>Playing an audio file</translation>
    </message>
</context>
<context>
    <name>ZkPlayerMediaItem</name>
    <message>
        <source>· </source>
        <translation>· </translation>
    </message>
</context>
<context>
    <name>ZkPlayerMenu</name>
    <message>
        <source>顺序播放</source>
        <translation>Sequential</translation>
    </message>
    <message>
        <source>单个循环</source>
        <translation>Repeat one</translation>
    </message>
    <message>
        <source>列表循环</source>
        <translation>Repeat all</translation>
    </message>
    <message>
        <source>随机播放</source>
        <translation>Shuffle</translation>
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
<context>
    <name>ZkRejoinConfDialog</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>检测到您上次异常退出，是否要恢复会议</source>
        <translation>The client closed unexpectedly last time. Rejoin the meeting?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>立即入会</source>
        <translation>Join Now</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>ZkResourceLimits</name>
    <message>
        <source>进程可打开的文件数上限为 %1，客户端至少需要 %2。请提高上限（ulimit -n）后重新启动。</source>
        <translation>The process may open at most %1 files; the client needs at least %2. Raise the limit (ulimit -n) and start again.</translation>
    </message>
    <message>
        <source>进程可用的地址空间上限为 %1 MB，客户端至少需要 %2 MB。请提高上限（ulimit -v）后重新启动。</source>
        <translation>The process may use at most %1 MB of address space; the client needs at least %2 MB. Raise the limit (ulimit -v) and start again.</translation>
    </message>
    <message>
        <source>进程可用的地址空间上限为 %1 MB，网页至少需要 %2 MB，无法显示。请提高上限（ulimit -v）后重新启动。</source>
        <translation>The process may use at most %1 MB of address space; web pages need at least %2 MB and cannot be shown. Raise the limit (ulimit -v) and start again.</translation>
    </message>
    <message>
        <source>系统中找不到任何字体，客户端无法显示文字。请安装字体或检查字体设置（fontconfig）后重新启动。</source>
        <translation>No font can be found on this system, so the client cannot show any text. Install fonts or check the font settings (fontconfig) and start again.</translation>
    </message>
</context>
<context>
    <name>ZkShareSelectionCell</name>
    <message>
        <source>白板</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>音视频文件</source>
        <translation>Audio and video files</translation>
    </message>
    <message>
        <source>屏幕的部分区域</source>
        <translation>Part of the screen</translation>
    </message>
    <message>
        <source>其他视频源</source>
        <translation>Other video source</translation>
    </message>
</context>
<context>
    <name>ZkShareSelectionWidget</name>
    <message>
        <source>请选择共享内容</source>
        <translation>Choose what to share</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>共享时采集电脑声音</source>
        <translation>Share computer sound</translation>
    </message>
    <message>
        <source>共享内容时禁止他人批注</source>
        <translation>Do not let others annotate</translation>
    </message>
    <message>
        <source>隐藏视频小窗口</source>
        <translation>Hide the small video window</translation>
    </message>
    <message>
        <source>优先保障共享视频流畅度</source>
        <translation>Favour smooth shared video</translation>
    </message>
    <message>
        <source>开始共享</source>
        <translation>Start sharing</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Share</translation>
    </message>
</context>
<context>
    <name>ZkStartRefusal</name>
    <message>
        <source>无法启动</source>
        <translation>Cannot start</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ZkTextBrowser</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>ZkToolBar</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>ZkToolBarController</name>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>取消全屏</source>
        <translation>Exit Full Screen</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>主持直播</source>
        <translation>Host Live</translation>
    </message>
    <message>
        <source>主持会议</source>
        <translation>Host Meeting</translation>
    </message>
    <message>
        <source>参会者</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>共享</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>窗口布局</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>开始录制</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>停止录制</source>
        <translation>Stop Recording</translation>
    </message>
    <message>
        <source>打开摄像头</source>
        <translation>Start Video</translation>
    </message>
    <message>
        <source>关闭摄像头</source>
        <translation>Stop Video</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>取消静音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>举手发言</source>
        <translation>Raise Hand</translation>
    </message>
    <message>
        <source>取消举手</source>
        <translation>Lower Hand</translation>
    </message>
    <message>
        <source>离开</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>挂断</source>
        <translation>Hang Up</translation>
    </message>
</context>
<context>
    <name>ZkUpdatedClientNotice</name>
    <message>
        <source>客户端版本已变更</source>
        <translation>The client changed version</translation>
    </message>
    <message>
        <source>客户端版本已变更，请重新启动后继续使用</source>
        <translation>The client changed version. Please restart it to continue</translation>
    </message>
    <message>
        <source>重新启动</source>
        <translation>Restart</translation>
    </message>
</context>
<context>
    <name>ZkWebView</name>
    <message>
        <source>浏览器打开</source>
        <translation>Open in browser</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Open Dev Tool</source>
        <translation>Open Dev Tool</translation>
    </message>
    <message>
        <source>Close Dev Tool</source>
        <translation>Close Dev Tool</translation>
    </message>
    <message>
        <source>Dev Tools</source>
        <translation>Dev Tools</translation>
    </message>
</context>
<context>
    <name>ZkWriteFailure</name>
    <message>
        <source>磁盘空间已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>磁盘为只读</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>原因不明</source>
        <translation>reason unknown</translation>
    </message>
    <message>
        <source>设置未能保存：%1</source>
        <translation>Settings could not be saved: %1</translation>
    </message>
    <message>
        <source>文件未能写入：%1（%2）</source>
        <translation>A file could not be written: %1 (%2)</translation>
    </message>
    <message>
        <source>路径中有符号链接，为保护您的数据未写入</source>
        <translation>the path holds a symbolic link; not written, to protect your data</translation>
    </message>
    <message>
        <source>路径中有一项不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>路径过长</source>
        <translation>the path is too long</translation>
    </message>
    <message>
        <source>目标是一个文件夹</source>
        <translation>the target is a folder</translation>
    </message>
    <message>
        <source>磁盘读写出错</source>
        <translation>the disk could not be read or written</translation>
    </message>
</context>
<context>
    <name>ZkWriteFailureNotice</name>
    <message>
        <source>未能保存</source>
        <translation>Not saved</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>annotation_toolbar_save</name>
    <message>
        <source>浏览文件夹</source>
        <translation>Browse for folder</translation>
    </message>
    <message>
        <source>请选择您需要的目的文件夹：</source>
        <translation>Choose the destination folder:</translation>
    </message>
    <message>
        <source>若要查看子文件夹，请单击文件夹旁边的符号。</source>
        <translation>To see sub-folders, click the sign next to a folder.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>无法创建保存文件夹</source>
        <translation>The folder for the pictures could not be made</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>annotationdelegate</name>
    <message>
        <source>无法截取共享的屏幕</source>
        <translation>The shared screen could not be captured</translation>
    </message>
    <message>
        <source>标注图片保存失败</source>
        <translation>The annotated picture could not be saved</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>标注图片已保存至 %1</source>
        <translation>Annotation picture saved to %1</translation>
    </message>
</context>
<context>
    <name>confJoinWechatDialog</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>微信邀请</source>
        <translation>Invite via WeChat</translation>
    </message>
    <message>
        <source>微信扫描二维码，邀请朋友一键入会</source>
        <translation>Scan the QR code with WeChat to join in one step</translation>
    </message>
</context>
<context>
    <name>joinmeetingwithurl</name>
    <message>
        <source>加入会议</source>
        <translation>Join Meeting</translation>
    </message>
    <message>
        <source>入会时关闭摄像头</source>
        <translation>Turn off camera when joining</translation>
    </message>
    <message>
        <source>入会时静音</source>
        <translation>Mute when joining</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>注册账号</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>输入终端号/会议号</source>
        <translation>Enter a terminal or meeting number</translation>
    </message>
    <message>
        <source>会议中显示的名字</source>
        <translation>Name shown in the meeting</translation>
    </message>
    <message>
        <source>无效的号码，请重新输入</source>
        <translation>Invalid number, please enter again</translation>
    </message>
    <message>
        <source>externalId参数错误，请检查是否正确！</source>
        <translation>The externalId parameter is wrong, please check it!</translation>
    </message>
    <message>
        <source>参数错误，请检查是否正确！</source>
        <translation>Wrong parameters, please check them!</translation>
    </message>
    <message>
        <source>【 启动异常，请确认以下内容】</source>
        <translation>[Start-up failed, please check the following]</translation>
    </message>
    <message>
        <source>1、安全工作台网络是否正常。</source>
        <translation>1. Is the secure workbench network working?</translation>
    </message>
    <message>
        <source>2、安全工作台和视频会议插件是否最新版本。</source>
        <translation>2. Are the secure workbench and the video conferencing plug-in up to date?</translation>
    </message>
    <message>
        <source>如以上都正常，请通过澄e讯联系管理员：视频会议运维1</source>
        <translation>If all of the above are fine, contact the administrator through the messenger: video conferencing operations 1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>livePlayerWideget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>paint_toolbar_color</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>paint_toolbar_notice</name>
    <message>
        <source>青禾畅联</source>
        <translation>Mivolane</translation>
    </message>
    <message>
        <source>清除白板</source>
        <translation>Clear whiteboard</translation>
    </message>
    <message>
        <source>    确定清除白板中的所有内容？</source>
        <translation>    Clear everything on the whiteboard?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭白板</source>
        <translation>Close whiteboard</translation>
    </message>
    <message>
        <source>关闭白板将会使通话中的所有人退出白板功能</source>
        <translation>Closing the whiteboard closes it for everybody in the call</translation>
    </message>
    <message>
        <source>您没有权限关闭白板</source>
        <translation>You have no right to close the whiteboard</translation>
    </message>
    <message>
        <source>清除提示</source>
        <translation>Clear annotations</translation>
    </message>
    <message>
        <source>您将清除所有人的标注内容，请确认是否继续？</source>
        <translation>This clears everybody&apos;s annotations. Continue?</translation>
    </message>
</context>
<context>
    <name>privacyNotice</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>服务协议和隐私策略</source>
        <translation>Terms of Service and Privacy Policy</translation>
    </message>
    <message>
        <source> 感谢您信任并使用青禾畅联！我们非常重视您的隐私保护和个人信息保护，</source>
        <translation> Thank you for trusting and using KestroPrivate! We take the protection of your privacy and personal information very seriously,</translation>
    </message>
    <message>
        <source> 特别提示您阅读并充分理解“服务协议”和“隐私政策”各条款。</source>
        <translation> and we ask you to read and fully understand every clause of the “Terms of Service” and the “Privacy Policy”.</translation>
    </message>
    <message>
        <source> 我们会严格按照法律规定存储和使用您的个人信息，未经您同意，我们不会提供给</source>
        <translation> We store and use your personal information strictly as the law requires, and without your consent we will not provide it to</translation>
    </message>
    <message>
        <source> 任何第三方进行使用。我们会采用业界领先的安全措施保护您的个人信息安全。</source>
        <translation> any third party. We use industry-leading security measures to keep your personal information safe.</translation>
    </message>
    <message>
        <source> 您可以阅读</source>
        <translation> You can read the</translation>
    </message>
    <message>
        <source>《服务协议》</source>
        <translation>Terms of Service</translation>
    </message>
    <message>
        <source>和</source>
        <translation>and</translation>
    </message>
    <message>
        <source>《隐私政策》</source>
        <translation>Privacy Policy</translation>
    </message>
    <message>
        <source>了解详细信息。如您同意，请点击“同意”</source>
        <translation>for details. If you agree, click “Agree”</translation>
    </message>
    <message>
        <source> 开始接受我们的服务。</source>
        <translation> to start using our services.</translation>
    </message>
    <message>
        <source>暂不使用</source>
        <translation>Not Now</translation>
    </message>
    <message>
        <source>同意 </source>
        <translation>Agree </translation>
    </message>
</context>
<context>
    <name>recordFinishNotice</name>
    <message>
        <source>录制完成，录制视频已保存到云会议室管理员的文件夹中</source>
        <translation>Recording finished; the video was saved to the cloud meeting room administrator&apos;s folder</translation>
    </message>
</context>
<context>
    <name>upgrade_detail_dialog</name>
    <message>
        <source>检查升级</source>
        <translation>Check upgrades</translation>
    </message>
    <message>
        <source>新版本</source>
        <translation>New version</translation>
    </message>
    <message>
        <source>版本号</source>
        <translation>version number</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>Prompt later</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>Update immediately</translation>
    </message>
    <message>
        <source>版本号:</source>
        <translation>version number:</translation>
    </message>
    <message>
        <source>检测到新版本，请下载更新</source>
        <translation>New version detected, please download the update</translation>
    </message>
    <message>
        <source>下载中...</source>
        <translation>downloading...</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>download completed</translation>
    </message>
    <message>
        <source>下载失败</source>
        <translation>Download Failed</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>Confirm</translation>
    </message>
</context>
<context>
    <name>whiteboard</name>
    <message>
        <source>正在分享白板</source>
        <translation>is sharing the whiteboard</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>白板图片保存失败</source>
        <translation>The whiteboard picture could not be saved</translation>
    </message>
</context>
<context>
    <name>whiteboard_tool</name>
    <message>
        <source>铅笔</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>荧光笔</source>
        <translation>Highlighter</translation>
    </message>
    <message>
        <source>擦除</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
</context>
</TS>
