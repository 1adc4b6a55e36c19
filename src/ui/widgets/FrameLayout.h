#pragma once

#include <QLayout>
#include <QList>

// Stacks its widgets on top of each other, each over the whole rectangle less
// the margins. The meeting window's caption bar ("SubtitleBar" and its
// subclasses) stays in the layout but keeps the geometry its owner gives it.
class FrameLayout : public QLayout
{
public:
    // The parent and the trailing ints are accepted for the callers' sake;
    // the caller installs the layout with setLayout.
    FrameLayout(QWidget* parent, int margin = 0, int hSpacing = -1, int vSpacing = -1);
    explicit FrameLayout(int margin = 0, int hSpacing = -1, int vSpacing = -1);
    ~FrameLayout() override;

    void addItem(QLayoutItem* item) override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;

private:
    QList<QLayoutItem*> m_items;
};
