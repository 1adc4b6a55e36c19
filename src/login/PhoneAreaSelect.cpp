/*
 * Shows a small panel listing calling codes, read from a JSON resource, sorted and put into a
 * model that MuItemDelegate paints. A click passes the code and name to the owner's callback and
 * hides the panel. While shown, the panel filters the whole application's events, so a press
 * elsewhere closes it. The same resource also serves callers that need only a map from name to
 * code.
 */
#include "login/PhoneAreaSelect.h"

#include "app/ZkApplicationObserver.h"
#include "login/LoginResources.h"
#include "login/MuItemDelegate.h"
#include "login/PhoneAreaItem.h"
#include "ui/widgets/BaseScrollBar.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
const char kCountriesResource[] = ":/raw/countries.json";

// The resource must be loaded before it can be opened. A file that does not open or does not parse
// gives an empty array, so the list is then empty and no error is raised.
QJsonArray readCountries()
{
    LoginResources::ensureLoaded();
    QFile file(QString::fromLatin1(kCountriesResource));
    if (!file.open(QIODevice::ReadOnly))
        return QJsonArray();
    return QJsonDocument::fromJson(file.readAll()).array();
}

// Only a string is accepted: "86" gives 86, while a JSON number 86 or a text that is not a number
// gives 0.
int codeOf(const QVariantMap& entry)
{
    const QVariant code = entry.value(QStringLiteral("code"));
    return code.type() == QVariant::String ? code.toString().toInt(nullptr, 10) : 0;
}
} // namespace

// Holds plain pointers only. The widgets belong to their Qt parents, so deleting the form in the
// destructor does not delete them.
struct PhoneAreaSelect::Form
{
    QVBoxLayout* verticalLayout = nullptr;
    QFrame* frame = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QListView* listView = nullptr;
};

PhoneAreaSelect::PhoneAreaSelect(int mode, QWidget* parent)
    : BaseWidget(parent, true, false)
    , m_form(new Form)
    , m_mode(mode)
{
    qRegisterMetaType<PhoneAreaItem>("PhoneAreaItem");
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PhoneAreaSelect"));
    resize(260, 244);
    setMinimumSize(260, 244);
    setMaximumSize(260, 244);

    m_form->verticalLayout = new QVBoxLayout(this);
    m_form->verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_form->verticalLayout->setSpacing(0);
    // The margins leave room around the frame for its shadow, with the most below. Of the 260 by
    // 244 panel the frame gets 256 by 233.
    m_form->verticalLayout->setContentsMargins(2, 2, 2, 9);
    m_form->frame = new QFrame(this);
    m_form->frame->setObjectName(QStringLiteral("frame"));
    m_form->frame->setFrameShape(QFrame::StyledPanel);
    m_form->frame->setFrameShadow(QFrame::Raised);
    m_form->verticalLayout_2 = new QVBoxLayout(m_form->frame);
    m_form->verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_form->verticalLayout_2->setSpacing(0);
    m_form->verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    m_form->listView = new QListView(m_form->frame);
    m_form->listView->setObjectName(QStringLiteral("listView"));
    m_form->verticalLayout_2->addWidget(m_form->listView);
    m_form->verticalLayout->addWidget(m_form->frame);
    setWindowTitle(QApplication::translate("PhoneAreaSelect", "Form"));
    // Connects on_listView_clicked by the child's object name, so "listView" must be set before
    // this call and must match the slot's name.
    QMetaObject::connectSlotsByName(this);

    setStyleSheet(QStringLiteral("border:none;"));
    m_form->listView->setStyleSheet(QStringLiteral("#listView{background:white;padding-top:8px;}"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(m_form->frame);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(5);
    shadow->setColor(QColor(0, 0, 0, 76));
    m_form->frame->setGraphicsEffect(shadow);

    m_form->listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Needs the list view and m_mode to be in place, since it hands the view its delegate and
    // model.
    loadJsonInfo();
    auto* scrollBar = new BaseScrollBar(this);
    scrollBar->bindListView(m_form->listView);

    // The panel watches itself for its own Show and Hide, which switch the application-wide filter
    // on and off.
    installEventFilter(this);
}

PhoneAreaSelect::~PhoneAreaSelect()
{
    // A panel destroyed while still shown has not had the Hide that takes this filter off.
    if (m_watchingApplication)
        qApp->removeEventFilter(this);
    delete m_form;
}

QListView* PhoneAreaSelect::listView() const
{
    return m_form->listView;
}

// The constructor fixes the size by setting equal limits, so both limits must change too; resize
// alone would be held at 260 by 244.
void PhoneAreaSelect::resizeContent(int width, int height)
{
    resize(width, height);
    setMinimumSize(width, height);
    setMaximumSize(width, height);
}

void PhoneAreaSelect::loadJsonInfo()
{
    // Each entry's key read once: the sort compares every entry many times,
    // and the login window builds this list before it first shows.
    std::vector<std::pair<QString, QVariantMap>> entries;
    for (const QJsonValue& value : readCountries()) {
        QVariantMap entry = value.toObject().toVariantMap();
        // std::move is only a cast here: the entry is moved when the pair is built, after its key
        // has been read.
        entries.emplace_back(entry.value(QStringLiteral("pinyin")).toString().toLower(), std::move(entry));
    }
    // A stable sort, so that one list always comes out in one order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    const QString language = ZkApplicationObserver::instance()->currentLanguage();
    // Any language other than these two falls back to ctName. An entry without the chosen key gets
    // an empty name but keeps its row.
    const QString nameKey = language == QLatin1String("zh_CN")   ? QStringLiteral("csName")
                            : language == QLatin1String("en_US") ? QStringLiteral("enName")
                                                                 : QStringLiteral("ctName");
    m_model = new QStandardItemModel(this);
    for (const auto& keyed : entries) {
        const QVariantMap& entry = keyed.second;
        PhoneAreaItem area;
        area.code = codeOf(entry);
        area.name = entry.value(nameKey).toString();
        auto* row = new QStandardItem;
        row->setData(QVariant::fromValue(area), Qt::UserRole + 1);
        m_model->appendRow(row);
    }
    auto* delegate = new MuItemDelegate(this);
    delegate->setMode(m_mode);
    m_form->listView->setItemDelegate(delegate);
    m_form->listView->setModel(m_model);
}

// Keys are the csName values whatever the interface language. The map is not cleared first, and
// when a name occurs twice the later entry's code replaces the earlier one.
void PhoneAreaSelect::loadJsonInfoIntoMap(QMap<QString, int>& map)
{
    for (const QJsonValue& value : readCountries()) {
        const QVariantMap entry = value.toObject().toVariantMap();
        map.insert(entry.value(QStringLiteral("csName")).toString(), codeOf(entry));
    }
}

void PhoneAreaSelect::on_listView_clicked(const QModelIndex& index)
{
    // The row's data is copied out before the callback runs, and the panel is still visible during
    // that call.
    const PhoneAreaItem area = index.data(Qt::UserRole + 1).value<PhoneAreaItem>();
    // Owners set a callback before showing the panel; a click without one only closes it.
    if (m_callback)
        m_callback(area.code, area.name);
    hide();
}

// Serves both as the panel's own filter and, while it is shown, as the application's. The flag
// records whether the second is installed, so a Hide that passes through both removes it only
// once.
bool PhoneAreaSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show && !m_watchingApplication) {
            qApp->installEventFilter(this);
            m_watchingApplication = true;
        } else if (event->type() == QEvent::Hide && m_watchingApplication) {
            qApp->removeEventFilter(this);
            m_watchingApplication = false;
        }
    }
    // A press outside the panel is swallowed as it closes it, so the widget underneath does not
    // react to that click. With the pointer over the panel the press goes through, and rows can be
    // chosen.
    if (m_watchingApplication && event->type() == QEvent::MouseButtonPress && isVisible()
        && !testAttribute(Qt::WA_UnderMouse)) {
        hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
