/*
 * Dims a main window while dialogs picked by object name are open. A single instance filters the
 * events of the whole application: a Show or Hide from a named dialog shows or hides a separate
 * overlay widget. setMainWidget has to come first, since it creates the overlay, and until then
 * setBgColor, setOpacity and the filter have nothing to act on. The overlay is a child of the main
 * window while registered and is owned here after removeMainWidget.
 */
#include "ui/framework/MaskWidget.h"

#include "ui/framework/IZkUiCompat.h"

#include <QApplication>
#include <QBitmap>
#include <QEvent>
#include <QMutex>
#include <QPainter>
#include <QScreen>

QScopedPointer<MaskWidget> MaskWidget::self;

MaskWidget* MaskWidget::Instance()
{
    if (self.isNull()) {
        static QMutex mutex;
        QMutexLocker locker(&mutex);
        if (self.isNull()) {
            self.reset(new MaskWidget);
            // Widgets must go while the application object still exists.
            qAddPostRoutine([]() { self.reset(); });
        }
    }
    return self.data();
}

MaskWidget::MaskWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_NoMouseReplay);
    setObjectName(QStringLiteral("MaskWidget"));
    if (const QScreen* screen = IZkUiCompat::primaryScreen())
        setGeometry(IZkUiCompat::screenGeometry(screen));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    // Installed on the application, the filter sees events of objects of every kind, so
    // eventFilter must narrow them down itself.
    qApp->installEventFilter(this);
}

MaskWidget::~MaskWidget()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // While registered, the overlay belongs to the main window.
    if (m_overlay && !m_overlay->parent())
        delete m_overlay;
}

void MaskWidget::setMainWidget(QWidget* mainWidget)
{
    m_mainWidget = mainWidget;
    if (!m_overlay) {
        m_overlay = new QWidget;
        m_overlay->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,0.25);border-radius: 4;"));
    }
    // Being a child, the overlay dies with its main window; the guarded pointer then reads null
    // and the next call builds a new one.
    m_overlay->setParent(mainWidget);
    if (mainWidget)
        m_overlay->setGeometry(mainWidget->contentsRect());
    m_overlay->hide();
}

void MaskWidget::removeMainWidget()
{
    // Detaching also hides the overlay and keeps it from being deleted together with the main
    // window.
    if (m_overlay)
        m_overlay->setParent(nullptr);
}

void MaskWidget::setDialogNames(QStringList dialogNames)
{
    if (dialogNames != m_dialogNames)
        m_dialogNames = dialogNames;
}

void MaskWidget::setBgColor(QColor bgColor)
{
    if (!m_overlay)
        return;
    QPalette palette = m_overlay->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(bgColor));
    m_overlay->setPalette(palette);
}

void MaskWidget::setOpacity(double opacity)
{
    if (m_overlay)
        m_overlay->setWindowOpacity(opacity);
}

void MaskWidget::setRadius(double radius)
{
    const QSize size = m_overlay ? m_overlay->size() : this->size();
    // Pixels of color1 stay visible and those of color0 are cut away, so only the rounded
    // rectangle remains.
    QBitmap bitmap(size);
    bitmap.fill(Qt::color0);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(bitmap.rect(), radius, radius, Qt::AbsoluteSize);
    painter.end();
    setMask(bitmap);
}

bool MaskWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The isWidgetType test is what makes the static_cast below valid.
    if ((type == QEvent::Show || type == QEvent::Hide) && m_overlay && m_mainWidget && watched->isWidgetType()
        && m_dialogNames.contains(watched->objectName())) {
        auto* dialog = static_cast<QWidget*>(watched);
        if (type == QEvent::Show) {
            m_overlay->show();
            dialog->raise();
            // Centres the dialog: a 400x300 dialog over a 1000x700 main window goes to (300, 200).
            dialog->move((m_mainWidget->width() - dialog->width()) / 2,
                         (m_mainWidget->height() - dialog->height()) / 2);
        } else {
            m_overlay->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MaskWidget::showEvent(QShowEvent* event)
{
    Q_UNUSED(event)
    if (!m_mainWidget)
        return;
    setGeometry(m_mainWidget->contentsRect());
    if (m_overlay)
        m_overlay->setWindowOpacity(0.25);
    setRadius(4);
}
