/*
 * Gives ZkDialog direct pointers to the parts of its form. They are null until setupUi runs, and
 * none is owned here: the widgets belong to their Qt parents, so deleting this object frees none
 * of them.
 */
#pragma once

class ImageButton;
class QCheckBox;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// The message dialog's form, built in code with the object names that the
// style sheets and callers rely on.
class Ui_ZkDialog
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* contentView = nullptr;
    QVBoxLayout* contentLayout = nullptr;
    QWidget* titleBar = nullptr;
    QHBoxLayout* titleBarLayout = nullptr;
    QLabel* titleLabel = nullptr;
    ImageButton* closeBtn = nullptr;
    QWidget* lineWidget = nullptr;
    QFrame* line = nullptr;
    // Page numbers start at 1 and stack indexes at 0: contentPage4 is index 3.
    QStackedWidget* contentStackedWidget = nullptr;
    QWidget* contentPage1 = nullptr;
    QLabel* lb_subTitle_p1 = nullptr;
    QLabel* lb_msg_p1 = nullptr;
    QWidget* contentPage2 = nullptr;
    QLineEdit* lineEdit_p2 = nullptr;
    QLabel* lb_msg_p2 = nullptr;
    QWidget* contentPage3 = nullptr;
    QLabel* lb_subTitle_p3 = nullptr;
    QLabel* lb_msg1_p3 = nullptr;
    QLabel* lb_msg2_p3 = nullptr;
    QLabel* lb_note_p3 = nullptr;
    QWidget* contentPage4 = nullptr;
    QLabel* lb_subTitle_p4 = nullptr;
    QWidget* widget_p4 = nullptr;
    QCheckBox* cb_camera_p4 = nullptr;
    QCheckBox* cb_mute_p4 = nullptr;
    QWidget* contentPage5 = nullptr;
    QLabel* lb_msg_p5 = nullptr;
    QStackedWidget* bottomStackedWidget = nullptr;
    QWidget* bottomPage1 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    // Check boxes go in at the front and buttons at the end, with the spacers between them.
    QHBoxLayout* bottonLayout = nullptr;
    QWidget* bottomPage2 = nullptr;
    QProgressBar* progressBar = nullptr;

    void setupUi(QDialog* dialog);
    // Needs the widgets from setupUi; it changes texts only and creates nothing.
    void retranslateUi(QDialog* dialog);
};
