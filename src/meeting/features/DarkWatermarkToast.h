#pragma once

#include "ui/framework/BaseWidget.h"

class QFrame;
class QLabel;

// The notice that the meeting carries an invisible watermark. It takes no
// input; built to hide itself, it goes three seconds after it was built.
class DarkWatermarkToast : public BaseWidget
{
    Q_OBJECT

public:
    DarkWatermarkToast(QWidget* parent, bool autoHide);

    void setContentTextSize(int pixels);
    QString content() const;

private:
    QFrame* m_frame;
    QLabel* m_content;
};
