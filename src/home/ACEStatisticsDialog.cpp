/*
 * Builds the notice about the debug files and turns the confirm button into a request for them.
 * The tick box is read only at that moment, so ticking it and then using the close button asks for
 * nothing.
 */
#include "home/ACEStatisticsDialog.h"

#include "home/HomeResources.h"

#include "ui_ACEStatisticsDialog.h"

ACEStatisticsDialog::ACEStatisticsDialog(QWidget* parent, const QString& directory)
    : FramelessDialog(parent, true, false)
    , ui(new Ui::ACEStatisticsDialog)
{
    HomeResources::ensureLoaded();
    ui->setupUi(this);
    setWindowTitle(tr("Aec 调试开关窗口"));
    // Has to come before setText, since plain text takes the colour that is current when it is
    // set.
    ui->textEdit->setTextColor(QColor(QStringLiteral("red")));
    ui->textEdit->setEnabled(false);
    // This replaces the window flags set so far; it does not add to them.
    setWindowFlags(Qt::WindowType(0x2812));
    const QStringList notice{tr("调试AEC用户须知:"), tr("1.本窗口作为音频调试使用;"),
                             tr("2.打开调试开关之后，将会在通话过程中生成调试文件（保存路径：%1）")
                                 .arg(directory + QStringLiteral("/AEDumper")),
                             tr("3.本文件不会自动上传；如果用户有音频方面问题，可以打开调试开关进行通话，"
                                "通话结束之后把调试文件发送给青禾科技的研发人员；"),
                             tr("4.APP关闭之后，调试开关自动关闭，无需用户再次打开调试窗口关闭调试。")};
    // With the directory "/tmp/app" the second line names "/tmp/app/AEDumper".
    ui->textEdit->setText(notice.join(QLatin1Char('\n')));
    connect(ui->sureButton, &QPushButton::clicked, this, [this] {
        if (ui->checkBox->checkState() == Qt::Checked)
            emit sigEnableAudioDump();
        close();
    });
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::close);
}

ACEStatisticsDialog::~ACEStatisticsDialog()
{
    delete ui;
}
