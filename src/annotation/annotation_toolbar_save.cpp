#include "annotation/annotation_toolbar_save.h"

#include "annotation/ZkAnnotationResources.h"
#include "app/UILog.h"
#include "app/ZkSafeFileName.h"
#include "ui/widgets/ZkToast.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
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
    // For the mouse: the keys cancel with Escape and "取消".
    title_cancel->setFocusPolicy(Qt::NoFocus);
    titleLayout->addWidget(title_cancel);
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
    // Return presses the button that has the focus.
    right->setAutoDefault(true);
    buttons->addWidget(right);
    cancel = new QPushButton(body);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(true);
    buttons->addWidget(cancel);
    bodyLayout->addLayout(buttons);
    outer->addWidget(body, 15);
    retranslateUi(form);
    QMetaObject::connectSlotsByName(form);
}

void Ui_annotation_toolbar_save::retranslateUi(QWidget* form)
{
    form->setWindowTitle(QCoreApplication::translate("annotation_toolbar_save", "浏览文件夹"));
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
    setTitleBar(ui->title);
    addExcludeItem(ui->title_cancel);
    QFile sheet(QStringLiteral(":/stylesheet/style_annotation_save.qss"));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(tr(sheet.readAll().constData()));
    m_model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    const QString top = m_model->myComputer().toString();
    m_model->setRootPath(top);
    m_tree->setModel(m_model);
    m_tree->setRootIndex(m_model->index(top));
    for (int column = 1; column <= 3; ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    connect(m_tree, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        m_revealing.clear();
        _onClicked(index);
    });
    connect(m_model, &QFileSystemModel::directoryLoaded, this, &annotation_toolbar_save::_onDirectoryLoaded);
    // The model sorts a folder's rows a moment after it has read them, which
    // moves the start folder's row away from where the tree went.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] {
        if (!m_revealing.isEmpty())
            _revealStartFolder();
    });
    // A folder reached with the keys counts as one clicked.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_inReveal)
                    m_revealing.clear();
                _onClicked(current);
            });
    // The user's own scrolling ends the search for the start folder.
    connect(m_tree->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_inReveal)
            m_revealing.clear();
    });
    ui->pathLayout->addWidget(m_tree);
}

annotation_toolbar_save::~annotation_toolbar_save()
{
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

QString annotation_toolbar_save::startFolder() const
{
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

void annotation_toolbar_save::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    // Open where the pictures are expected, not at the file system's root.
    m_revealing = startFolder();
    _revealStartFolder();
    activateWindow();
    m_tree->setFocus();
}

void annotation_toolbar_save::hideEvent(QHideEvent* event)
{
    m_revealing.clear();
    BaseFramelessWidget::hideEvent(event);
}

void annotation_toolbar_save::_revealStartFolder()
{
    const QModelIndex start = m_model->index(m_revealing);
    if (!start.isValid())
        return;
    // Until the user scrolls, clicks or moves with the keys, every folder on
    // the way that loads (or is sorted) brings the start folder back into
    // view: the rows read after the first attempt push it down, and the
    // tree was left at the file system's root.
    const QScopedValueRollback<bool> revealing(m_inReveal, true);
    for (QModelIndex above = start.parent(); above.isValid(); above = above.parent())
        m_tree->expand(above);
    if (m_tree->currentIndex() != start)
        m_tree->setCurrentIndex(start);
    m_tree->scrollTo(start, QAbstractItemView::PositionAtCenter);
    m_tree->expand(start);
}

void annotation_toolbar_save::_onDirectoryLoaded(const QString& folder)
{
    // The model reads folders on a thread of its own: at the first opening
    // the rows that lead to the start folder arrive after the show, and the
    // tree can only go there once they have.
    if (m_revealing.isEmpty())
        return;
    if (!m_revealing.startsWith(QDir(folder).absolutePath()))
        return;
    _revealStartFolder();
}

void annotation_toolbar_save::keyPressEvent(QKeyEvent* event)
{
    // A button with the focus takes Return itself; anywhere else it confirms.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_right_clicked();
        return;
    case Qt::Key_Escape:
        on_cancel_clicked();
        return;
    default:
        BaseFramelessWidget::keyPressEvent(event);
    }
}

void annotation_toolbar_save::on_right_clicked()
{
    hide();
    if (m_chosen) {
        m_chosen = false;
        // The display name is one path component inside the chosen folder, cut
        // so that the whole name fits the file system.
        const QString suffix = QStringLiteral("_标注图片_") +
                               QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
        const QString name = ZkSafeFileName::withSuffix(m_folderName, suffix) + suffix;
        const QString parent = m_path;
        QDir folder(parent);
        if (!folder.exists(name) && !folder.mkdir(name)) {
            UILogImpl("UI", 1, "annotation save folder could not be made in %s", qUtf8Printable(parent));
            ZkToast::instance()->show(nullptr, tr("无法创建保存文件夹"), ZkToast::Info);
            QString none;
            emit saveFileFolderPath(none);
            return;
        }
        m_path = folder.filePath(name);
        m_lastFolder = parent;
    }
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
    if (!index.isValid())
        return;
    m_chosen = true;
    m_index = index;
    m_path = m_model->filePath(index);
}
