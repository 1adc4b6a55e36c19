/*
 * Groups the widget pointers of one window so that its code can reach each control by name. The
 * pointers start null, so none may be used before setupUi has filled it in. The class declares no
 * destructor, so destroying the form object deletes none of the widgets; their lifetime has to be
 * settled elsewhere, in Qt usually by their parents.
 */
#pragma once

class BaseLineEdit;
class ImageButton;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace Ui {
// The sign-on window's form, built in code with the object names its style
// sheet and its slots use.
class ThirdLoginWindow
{
public:
    void setupUi(QWidget* window);

    QFrame* content_frame = nullptr;
    QWidget* titlebar = nullptr;
    ImageButton* more_btn = nullptr;
    ImageButton* min_btn = nullptr;
    ImageButton* close_btn = nullptr;
    QWidget* logo_widget = nullptr;
    QLabel* subtitle = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QPushButton* third_login_btn = nullptr;
    QPushButton* sso_login_btn = nullptr;
    QFrame* third_frame = nullptr;
    BaseLineEdit* company_name_lineedit = nullptr;
    ImageButton* arrow_btn = nullptr;
    QFrame* sso_frame = nullptr;
    BaseLineEdit* sso_lineedit = nullptr;
    QLabel* error_label = nullptr;
    QCheckBox* checkBox = nullptr;
    QPushButton* search_btn = nullptr;
    QStackedWidget* stackedWidget_2 = nullptr;
    QPushButton* back_btn = nullptr;
    QPushButton* continue_btn = nullptr;
    QPushButton* back_btn_2 = nullptr;
};
} // namespace Ui
