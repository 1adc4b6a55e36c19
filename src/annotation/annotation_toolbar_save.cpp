/*
 * Shows a tree of folders and reports, through one signal, the folder that annotation pictures
 * should go to. A click in the tree only stores the model index and its path; confirming makes a
 * dated subfolder there and emits its path, while both ways of cancelling emit an empty string.
 * The form class builds the widgets and leaves an empty layout, into which the constructor puts
 * the tree. The button slots have no connect call: Qt binds them by object name, so those names
 * and the slot names must change together.
 */
#include "annotation/annotation_toolbar_save.h"

#include "annotation/ZkAnnotationResources.h"
#include "app/UILog.h"
#include "app/ZkSafeFileName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

void Ui_annotation_toolbar_save::setupUi(QWidget* form)
{
    form->setObjectName(QStringLiteral("annotation_toolbar_save"));
    form->resize(424, 400);
    auto* outer = new QVBoxLayout(form);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    title = new QWidget(form);
    title->setObjectName(QStringLiteral("title"));
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(3, 0, 0, 0);
    label_3 = new QLabel(title);
    label_3->setObjectName(QStringLiteral("label_3"));
    titleLayout->addWidget(label_3);
    titleLayout->addStretch();
    title_cancel = new QToolButton(title);
    title_cancel->setObjectName(QStringLiteral("title_cancel"));
    titleLayout->addWidget(title_cancel);
    // The stretch factors 1 here and 15 for the body give the title about 1/16 of the height, 25
    // of 400 pixels, as far as the size hints allow.
    outer->addWidget(title, 1);

    auto* body = new QWidget(form);
    body->setObjectName(QStringLiteral("true_widget"));
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(body);
    label->setObjectName(QStringLiteral("label"));
    bodyLayout->addWidget(label);
    auto* path = new QWidget(body);
    path->setObjectName(QStringLiteral("path"));
    auto* pathOuter = new QVBoxLayout(path);
    pathOuter->setObjectName(QStringLiteral("verticalLayout_4"));
    pathOuter->setSpacing(0);
    pathOuter->setContentsMargins(0, 0, 0, 0);
    // Stays empty here; the constructor adds the tree view to it.
    pathLayout = new QVBoxLayout();
    pathLayout->setObjectName(QStringLiteral("pathLayout"));
    pathOuter->addLayout(pathLayout);
    bodyLayout->addWidget(path, 1);
    label_2 = new QLabel(body);
    label_2->setObjectName(QStringLiteral("label_2"));
    bodyLayout->addWidget(label_2);
    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch();
    right = new QPushButton(body);
    right->setObjectName(QStringLiteral("right"));
    buttons->addWidget(right);
    cancel = new QPushButton(body);
    cancel->setObjectName(QStringLiteral("cancel"));
    buttons->addWidget(cancel);
    bodyLayout->addLayout(buttons);
    outer->addWidget(body, 15);
    retranslateUi(form);
    // Must come after the object names are set: "right", "cancel" and "title_cancel" are matched
    // to the slots on_<name>_clicked.
    QMetaObject::connectSlotsByName(form);
}

void Ui_annotation_toolbar_save::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("annotation_toolbar_save", "Form"));
    label_3->setText(QCoreApplication::translate("annotation_toolbar_save", "浏览文件夹"));
    label->setText(QCoreApplication::translate("annotation_toolbar_save", "请选择您需要的目的文件夹："));
    label_2->setText(QCoreApplication::translate("annotation_toolbar_save", "若要查看子文件夹，请单击文件夹旁边的符号。"));
    right->setText(QCoreApplication::translate("annotation_toolbar_save", "确定"));
    cancel->setText(QCoreApplication::translate("annotation_toolbar_save", "取消"));
}

annotation_toolbar_save::annotation_toolbar_save(QWidget* parent)
    : BaseFramelessWidget(parent)
    , ui(new Ui_annotation_toolbar_save)
    , m_model(new QFileSystemModel(this))
    , m_tree(new QTreeView(this))
{
    ZkAnnotationResources::ensureLoaded();
    ui->setupUi(this);
    // The ui pointers are null until setupUi() has run, so the title bar is registered after it.
    setTitleBar(ui->title);
    addExcludeItem(ui->title_cancel);
    QFile sheet(QStringLiteral(":/stylesheet/style_annotation_save.qss"));
    // tr() hands the sheet back unchanged when no translation matches it. If the file cannot be
    // opened the dialog simply keeps its default look.
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(tr(sheet.readAll().constData()));
    // Files are filtered out, so that a click in the tree yields a folder to create the subfolder
    // in.
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    // This is a display name, not a path; QFileSystemModel takes it as a request for the top
    // level, where the drives are listed.
    const QString top = m_model->myComputer().toString();
    m_model->setRootPath(top);
    m_tree->setModel(m_model);
    m_tree->setRootIndex(m_model->index(top));
    // Columns 1 to 3 are size, type and date; only the name in column 0 stays.
    for (int column = 1; column <= 3; ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    connect(m_tree, &QTreeView::clicked, this, &annotation_toolbar_save::_onClicked);
    ui->pathLayout->addWidget(m_tree);
}

annotation_toolbar_save::~annotation_toolbar_save()
{
    // Frees only the struct of pointers; the widgets are deleted by their Qt parents.
    delete ui;
}

void annotation_toolbar_save::setFileFolderName(QString& name)
{
    m_folderName = name;
}

void annotation_toolbar_save::chooseFolder(const QString& path)
{
    _onClicked(m_model->index(path));
}

void annotation_toolbar_save::on_right_clicked()
{
    // Hidden first, so that directly connected receivers run with the picker already closed.
    hide();
    if (m_chosen) {
        // Safe form: the prefix is the meeting's name, text from outside: it
        // keeps no separator, so that it cannot lead the folder elsewhere, and
        // it is cut so that the name fits the file system (a longer one was
        // never made, and the pictures went nowhere).
        const QString suffix = QStringLiteral("_标注图片_") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        // The suffix takes 6 + 14 = 20 characters, the time stamp being 14 digits; it is handed to
        // prefix() so that the name can be cut to leave room for it.
        const QString name = ZkSafeFileName::prefix(m_folderName, suffix) + suffix;
        m_model->mkdir(m_index, name);
        m_path += QStringLiteral("//") + name;
        // A second confirm without a new click then reports the same folder again, instead of
        // making another one inside it.
        m_chosen = false;
    }
    // The signal takes a non-const reference, so receivers get a copy and cannot alter m_path.
    QString path = m_path;
    emit saveFileFolderPath(path);
}

void annotation_toolbar_save::on_cancel_clicked()
{
    hide();
    QString none;
    emit saveFileFolderPath(none);
}

void annotation_toolbar_save::on_title_cancel_clicked()
{
    on_cancel_clicked();
}

void annotation_toolbar_save::_onClicked(const QModelIndex& index)
{
    // Marks the path as a parent folder in which on_right_clicked() still has to make the dated
    // one. Index and path are stored together, because mkdir() needs the index and the signal
    // needs the path.
    m_chosen = true;
    m_index = index;
    m_path = m_model->filePath(index);
}
