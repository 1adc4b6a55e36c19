#pragma once

#include <QColor>
#include <QPointer>
#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

// Process-wide dimming: while a dialog whose object name is watched is
// visible, a translucent overlay covers the registered main window.
class MaskWidget : public QWidget
{
    Q_OBJECT

public:
    static MaskWidget* Instance();
    ~MaskWidget() override;

    QWidget* overlay() const { return m_overlay; }

public slots:
    void setMainWidget(QWidget* mainWidget);
    void removeMainWidget();
    void setDialogNames(QStringList dialogNames);
    void setBgColor(QColor bgColor);
    void setOpacity(double opacity);
    void setRadius(double radius);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    explicit MaskWidget(QWidget* parent = nullptr);

    static QScopedPointer<MaskWidget> self;

    // Fault mended: kept after removeMainWidget, as a raw pointer it dangles
    // once the home window that removed itself is destroyed, and the filter's
    // next watched Show uses it after free. A guarded pointer.
    QPointer<QWidget> m_mainWidget;
    QStringList m_dialogNames;
    QPointer<QWidget> m_overlay;
};
