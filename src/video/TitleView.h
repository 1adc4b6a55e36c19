#pragma once

#include <QWidget>

class QFrame;
class QLabel;
struct FaceInfo;

// The name card above a scanned face: name, enterprise and one more line,
// sized by the width of the face.
class TitleView : public QWidget
{
    Q_OBJECT

public:
    explicit TitleView(QWidget* parent = nullptr);

    void updatePos(const QRect& faceRect);
    void updateFaceInfo(const FaceInfo& info);

    int level() const { return m_level; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* secondLabel() const { return m_second; }
    QLabel* thirdLabel() const { return m_third; }

private:
    QLabel* _initLabel();
    void _applyLevel(int level);

    int m_level = -1;
    QFrame* m_frame = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_second = nullptr;
    QLabel* m_third = nullptr;
};
