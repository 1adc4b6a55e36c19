#include "sdk/IKorvSDK.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <cstring>

namespace {
// Table index of a virtual member function, read from its member pointer as
// the Itanium C++ ABI lays it out (ARM keeps the virtual bit in the adjustment).
template <typename Member> long tableIndex(Member member)
{
    struct Representation
    {
        uintptr_t pointer;
        ptrdiff_t adjustment;
    } representation;
    static_assert(sizeof(Member) == sizeof(Representation), "Itanium member pointers");
    std::memcpy(&representation, &member, sizeof representation);
#if defined(__arm__) || defined(__aarch64__)
    if (!(representation.adjustment & 1))
        return -1;
    return long(representation.pointer / sizeof(void*));
#else
    if (!(representation.pointer & 1))
        return -1;
    return long((representation.pointer - 1) / sizeof(void*));
#endif
}
} // namespace

// The closed library calls through fixed table positions: slot N must be the
// N-th entry of IKorvSDK's virtual table.
class TestSdkSlots : public QObject
{
    Q_OBJECT

private slots:
    void slotSitsAtItsTablePosition_data();
    void slotSitsAtItsTablePosition();
};

void TestSdkSlots::slotSitsAtItsTablePosition_data()
{
    QTest::addColumn<long>("position");
    QTest::addColumn<long>("slot");

#define SLOT_ROW(slot, result, name, params, args)                                                           \
    QTest::newRow(#name) << tableIndex(&KorvSDK::IKorvSDK::name) << long(slot);
    KORV_SDK_SLOTS(SLOT_ROW)
#undef SLOT_ROW
}

void TestSdkSlots::slotSitsAtItsTablePosition()
{
    QFETCH(long, position);
    QFETCH(long, slot);
    QCOMPARE(position, slot);
}

ZK_TEST_MAIN(TestSdkSlots)
#include "tst_sdkslots.moc"
