/*
 * Lays the data source's items out on a fixed grid of cells and reports what the user picks.
 * updateDataSource fills m_sources, _refreshCurrentPage hands one page of them to the cells and
 * connects each filled cell, and a cell's signal ends in _onItemSelected, which stores m_selection
 * and has scanItems redraw the cells. The option boxes mirror bits of m_options. Listing and
 * drawing are separate steps, so on a visible window reloadItems must follow updateDataSource.
 */
#include "share/ZkShareSelectionWidget.h"

#include "share/ZkShareSelectionCell.h"
#include "ui_ZkShareSelectionWidget.h"

#include "app/UILog.h"
#include "app/ZkApplicationObserver.h"

#include <QCheckBox>
#include <QGridLayout>

ZkShareSelectionWidget::ZkShareSelectionWidget(QWidget* parent, ZkShareSelectionWidgetDataSource* dataSource,
                                               QPoint point, bool hideForbid)
    : BaseFramelessWidget(parent)
    , m_ui(new Ui::ZkShareSelectionWidget)
    , m_dataSource(dataSource)
    , m_point(point)
{
    // setupUi() also connects the slots named after an object and its signal, such as
    // on_nextBtn_clicked. Renaming the widget or the slot breaks that link without a compile
    // error.
    m_ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    QPalette white = palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        white.setColor(role, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    m_ui->titleWidget->setAttribute(Qt::WA_StyledBackground);
    m_ui->titleWidget->setStyleSheet(QStringLiteral("background-color: rgb(42, 46, 51);"));
    setTitleBar(m_ui->titleWidget, false);
    setWindowTitle(tr("共享"));
    m_ui->gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (hideForbid)
        m_ui->checkBox_forbid->hide();
    _refreshShareOptions();
    m_ui->previousBtn->hide();
    m_ui->nextBtn->hide();
    m_ui->btClose->setStyleSheet(QStringLiteral(
        "#btClose{border:none;}  #btClose:hover{background-color:#CCFF6666;} #btClose:pressed{background-color:#FF6666;}"));
    m_ui->btClose->setIcon(QStringLiteral(":/res/meeting/meeting_close.png"));
    connect(m_ui->btClose, &QPushButton::clicked, this, &ZkShareSelectionWidget::onCloseClicked);
    updateDataSource();
    m_ui->checkBox_fluent->hide();
    m_ui->checkBox_forbid->hide();
    m_ui->checkBox_hideWin->hide();
    if (ZkApplicationObserver::instance()->currentLanguage() == QLatin1String("en_US"))
        m_ui->optionWidget_2->layout()->setSpacing(12);
    resize(916, 656);
}

ZkShareSelectionWidget::~ZkShareSelectionWidget()
{
    delete m_ui;
}

ZkShareSelectionCell* ZkShareSelectionWidget::item(int row, int column) const
{
    // Cells are found by object name, so row 2, column 3 is "shareItem2_3"; the result is null if
    // the form has no such cell.
    return m_ui->contentWidget->findChild<ZkShareSelectionCell*>(QStringLiteral("shareItem%1_%2").arg(row).arg(column));
}

void ZkShareSelectionWidget::updateDataSource()
{
    m_sources.clear();
    // The order of these calls fixes the order on the pages: screens, then media items, then
    // application windows.
    m_sources += m_dataSource->shareItemsMonitorDataSource();
    m_sources += m_dataSource->shareItemsMediaDataSource();
    m_sources += m_dataSource->shareItemsAppDataSource();
    if (m_sources.isEmpty())
        hide();
}

void ZkShareSelectionWidget::reloadItems()
{
    _refreshCurrentPage();
}

void ZkShareSelectionWidget::showEvent(QShowEvent* event)
{
    BaseFramelessWidget::showEvent(event);
    _refreshShareOptions();
    reloadItems();
}

void ZkShareSelectionWidget::_refreshTurnPageBtn()
{
    m_ui->previousBtn->hide();
    m_ui->nextBtn->hide();
    if (m_page > 0)
        m_ui->previousBtn->show();
    // With 30 sources, pages 0 and 1 offer a next page (12 and 24 are below 30) and page 2 does
    // not (36). Exactly 12 sources give no second page.
    if (kItemsPerPage * (m_page + 1) < m_sources.size())
        m_ui->nextBtn->show();
}

void ZkShareSelectionWidget::_refreshCurrentPage()
{
    _refreshTurnPageBtn();
    for (int k = 0; k < kItemsPerPage; ++k) {
        // On page 1, k = 5 takes source 17 and puts it in row 1, column 1.
        const int i = kItemsPerPage * m_page + k;
        ZkShareSelectionCell* cell = item(k / 4, k % 4);
        if (!cell)
            continue;
        m_ui->gridLayout->setAlignment(cell, Qt::AlignLeft | Qt::AlignTop);
        if (i < m_sources.size()) {
            cell->setTopLevelRenderWidget(this);
            cell->setSource(m_sources.at(i));
            // The cells are reused on every redraw. setConnection() drops the previous connection,
            // without which one click would be handled once per earlier redraw.
            cell->setConnection(connect(cell, &ZkShareSelectionCell::selectedSource, cell,
                                        [this](const ShareSource& source, bool doubleClick) {
                                            _onItemSelected(source, doubleClick);
                                        },
                                        Qt::DirectConnection));
            cell->show();
            // Runs once the cell has its source and connection, because with nothing selected yet
            // the scan emits the first cell's signal and relies on that connection.
            scanItems();
        } else {
            cell->setSource(ShareSource());
            cell->hide();
        }
    }
}

void ZkShareSelectionWidget::_onItemSelected(const ShareSource& source, bool doubleClick)
{
    m_selection = source;
    scanItems();
    if (doubleClick)
        emit onStartCapture(m_selection);
}

void ZkShareSelectionWidget::scanItems()
{
    for (int i = 0; i < m_sources.size(); ++i) {
        // i is a position in the grid here, not a source on the current page. With 30 sources, 0
        // to 11 visit the twelve cells whatever the page, and the rest yield null.
        ZkShareSelectionCell* cell = i < kItemsPerPage ? item(i / 4, i % 4) : nullptr;
        if (!cell)
            continue;
        if (m_selection.type == ShareSource::None) {
            // Nothing chosen yet: the first item becomes the selection, which scans again.
            emit cell->selectedSource(cell->source(), false);
            return;
        }
        cell->compare(m_selection);
    }
}

void ZkShareSelectionWidget::_refreshShareOptions()
{
    if (m_dataSource)
        m_options = unsigned(m_dataSource->shareItemsDefaultOptions());
    UILogImpl("UI", 2, "track audio capture value, fresh option value:%d", int(m_options));
    // If the check state changes, the box's slot runs at once. It writes the bit m_options already
    // holds, so the value stays the same, but onShareOptionChanged is emitted.
    m_ui->checkBox_audio->setChecked(m_options & ShareOption::ComputerSound);
    m_ui->checkBox_fluent->setChecked(m_options & ShareOption::Smoothness);
    m_ui->checkBox_forbid->setChecked(m_options & ShareOption::NoAnnotationByOthers);
    m_ui->checkBox_hideWin->setChecked(m_options & ShareOption::NoFloatingWindow);
}

void ZkShareSelectionWidget::_optionChanged(unsigned bit, int state, const char* logText)
{
    // With m_options 5 and bit 4, unchecking leaves 1 and checking again gives 5.
    if (state != Qt::Unchecked)
        m_options |= bit;
    else
        m_options &= ~bit;
    // logText serves as the format string, so it must contain exactly one %d.
    UILogImpl("UI", 2, logText, int(m_options));
    emit onShareOptionChanged(int(m_options));
}

void ZkShareSelectionWidget::on_checkBox_audio_stateChanged(int state)
{
    _optionChanged(ShareOption::ComputerSound, state, "track audio capture value, selection widget value changed:%d");
}

void ZkShareSelectionWidget::on_checkBox_fluent_stateChanged(int state)
{
    _optionChanged(ShareOption::Smoothness, state, "track audio capture value, fluent value changed:%d");
}

void ZkShareSelectionWidget::on_checkBox_forbid_stateChanged(int state)
{
    _optionChanged(ShareOption::NoAnnotationByOthers, state, "track audio capture value, forbid value changed:%d");
}

void ZkShareSelectionWidget::on_checkBox_hideWin_stateChanged(int state)
{
    _optionChanged(ShareOption::NoFloatingWindow, state, "track audio capture value, hide value changed:%d");
}

void ZkShareSelectionWidget::on_previousBtn_clicked()
{
    m_page = qMax(m_page - 1, 0);
    _refreshCurrentPage();
}

void ZkShareSelectionWidget::on_nextBtn_clicked()
{
    // There is no upper limit here: the page stays in range because _refreshTurnPageBtn() hides
    // the button on the last page.
    ++m_page;
    _refreshCurrentPage();
}

void ZkShareSelectionWidget::on_shareButton_clicked()
{
    emit onShareClick(m_selection);
}

void ZkShareSelectionWidget::onCloseClicked()
{
    emit onCloseClick();
}
