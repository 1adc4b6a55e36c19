#pragma once

#include "ui/framework/BaseFramelessWidget.h"

#include <QModelIndex>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeView;
class QVBoxLayout;

class Ui_annotation_toolbar_save
{
public:
    QWidget* title = nullptr;
    QLabel* label_3 = nullptr;
    QToolButton* title_cancel = nullptr;
    QLabel* label = nullptr;
    QVBoxLayout* pathLayout = nullptr;
    QLabel* label_2 = nullptr;
    QPushButton* right = nullptr;
    QPushButton* cancel = nullptr;

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);
};

// The folder picker of annotation saving: confirming makes a dated folder
// for the pictures inside the chosen one and reports its path.
class annotation_toolbar_save : public BaseFramelessWidget
{
    Q_OBJECT

public:
    explicit annotation_toolbar_save(QWidget* parent = nullptr);
    ~annotation_toolbar_save() override;

    void setFileFolderName(QString& name);
    QTreeView* tree() const { return m_tree; }
    QFileSystemModel* model() const { return m_model; }
    // As a click on that folder in the tree.
    void chooseFolder(const QString& path);

signals:
    // The folder made (or last used); empty when cancelled.
    void saveFileFolderPath(QString& str);

public slots:
    void on_right_clicked();
    void on_cancel_clicked();
    void on_title_cancel_clicked();

private:
    void _onClicked(const QModelIndex& index);

    Ui_annotation_toolbar_save* ui;
    QString m_path;
    QModelIndex m_index;
    QFileSystemModel* m_model;
    QTreeView* m_tree;
    QString m_folderName;
    bool m_chosen = false;
};
