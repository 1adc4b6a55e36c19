/*
 * Checks the phone area picker: the rows of its model, what a click on a row reports, when a press
 * closes it and the row size its delegate gives. All tests but one build a picker without a parent
 * and work on its model, slot or delegate directly. The press test places it in a shown window,
 * because it needs a neighbouring widget and pointer positions.
 */
#include "login/MuItemDelegate.h"
#include "login/PhoneAreaItem.h"
#include "login/PhoneAreaSelect.h"
#include "support/TestEnvironment.h"

#include <QListView>
#include <QStandardItemModel>
#include <QtTest>

class TestPhoneAreaSelect : public QObject
{
    Q_OBJECT

private slots:
    void listHoldsEveryEntryInPinyinOrder();
    void sharedCodesAreListedUnderEachName();
    void clickReportsTheRowAndCloses();
    void clickWithoutCallbackOnlyCloses();
    void pressOutsideOnlyCloses();
    void modeReachesTheDelegate();
};

namespace {
// The whole entry is stored under one user role. A row without it would give a default-constructed
// item.
PhoneAreaItem itemAt(const PhoneAreaSelect& picker, int row)
{
    return picker.model()->index(row, 0).data(Qt::UserRole + 1).value<PhoneAreaItem>();
}
} // namespace

void TestPhoneAreaSelect::listHoldsEveryEntryInPinyinOrder()
{
    PhoneAreaSelect picker(0);
    QCOMPARE(picker.model()->rowCount(), 227);
    // 阿尔巴尼亚 (aerbaniya) opens the list and 中国 (zhongguo) is near its
    // end, whatever language the names are shown in.
    QCOMPARE(itemAt(picker, 0).code, 355);
    // Stays -1 if no row has code 86, so the range check below also fails on a missing entry.
    int china = -1;
    for (int row = 0; row < picker.model()->rowCount(); ++row) {
        if (itemAt(picker, row).code == 86)
            china = row;
    }
    QVERIFY(china > 200);
    QVERIFY(!itemAt(picker, china).name.isEmpty());
}

void TestPhoneAreaSelect::sharedCodesAreListedUnderEachName()
{
    PhoneAreaSelect picker(0);
    // A set counts distinct names only: code 1 must appear under at least three.
    QSet<QString> namesOfOne;
    QMap<int, int> perCode;
    for (int row = 0; row < picker.model()->rowCount(); ++row) {
        const PhoneAreaItem item = itemAt(picker, row);
        ++perCode[item.code];
        if (item.code == 1)
            namesOfOne.insert(item.name);
    }
    QVERIFY(namesOfOne.size() > 2);
    for (int shared : {1, 7, 39, 44, 262})
        QVERIFY2(perCode.value(shared) >= 2, qPrintable(QString::number(shared)));
    // value() gives 0 for a missing key, so this says that no row carries code 0.
    QCOMPARE(perCode.value(0), 0);

    // This map runs from name to code, so countries that share a code keep separate keys.
    QMap<QString, int> byName;
    PhoneAreaSelect::loadJsonInfoIntoMap(byName);
    QCOMPARE(byName.value(QStringLiteral("中国")), 86);
}

void TestPhoneAreaSelect::clickReportsTheRowAndCloses()
{
    PhoneAreaSelect picker(1);
    QList<QPair<int, QString>> reported;
    picker.m_callback = [&reported](int code, QString name) { reported.append({code, name}); };
    picker.show();
    const QModelIndex first = picker.model()->index(0, 0);
    // The slot is called directly, without a mouse event, so the result does not depend on the
    // layout.
    picker.on_listView_clicked(first);
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).first, itemAt(picker, 0).code);
    QCOMPARE(reported.at(0).second, itemAt(picker, 0).name);
    QVERIFY(picker.isHidden());
}

void TestPhoneAreaSelect::clickWithoutCallbackOnlyCloses()
{
    PhoneAreaSelect picker(0);
    picker.show();
    picker.on_listView_clicked(picker.model()->index(3, 0));
    QVERIFY(picker.isHidden());
}

void TestPhoneAreaSelect::pressOutsideOnlyCloses()
{
    QWidget window;
    window.resize(600, 500);
    auto* field = new QPushButton(QStringLiteral("+86"), &window);
    field->setGeometry(10, 10, 100, 30);
    int fieldClicks = 0;
    connect(field, &QPushButton::clicked, [&fieldClicks] { ++fieldClicks; });
    // Owned by the window through its parent. At y = 60 it lies below the field, which ends at y =
    // 40.
    auto* picker = new PhoneAreaSelect(0, &window);
    picker->move(10, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    picker->show();

    // A press inside the panel, where the pointer went first, leaves it open.
    QTest::mouseMove(picker->listView()->viewport(), QPoint(20, 20));
    // Waits until Qt has noted the pointer over the panel, as the press below depends on it.
    QTRY_VERIFY(picker->testAttribute(Qt::WA_UnderMouse));
    QTest::mousePress(picker->listView()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(picker->isVisible());
    // Completes a click, which can close the panel; it is shown again before the next step.
    QTest::mouseRelease(picker->listView()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));

    // A press on the field that opened it closes the panel and goes no further.
    picker->show();
    QTest::mouseMove(field, field->rect().center());
    QTRY_VERIFY(!picker->testAttribute(Qt::WA_UnderMouse));
    QTest::mouseClick(field, Qt::LeftButton);
    QVERIFY(picker->isHidden());
    QCOMPARE(fieldClicks, 0);
    // Closed, the panel no longer takes presses.
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(fieldClicks, 1);
}

void TestPhoneAreaSelect::modeReachesTheDelegate()
{
    for (int mode : {0, 1}) {
        PhoneAreaSelect picker(mode);
        auto* delegate = qobject_cast<MuItemDelegate*>(picker.listView()->itemDelegate());
        QVERIFY(delegate);
        QCOMPARE(delegate->mode(), mode);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 256, 40);
        // The hint keeps the option's width of 256 but not its height: 40 goes in and 25 comes
        // out, in both modes.
        QCOMPARE(delegate->sizeHint(option, picker.model()->index(0, 0)), QSize(256, 25));
    }
}

ZK_TEST_MAIN(TestPhoneAreaSelect)
#include "tst_phoneareaselect.moc"
