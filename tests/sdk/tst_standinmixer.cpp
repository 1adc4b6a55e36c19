#include "StandInMixer.h"
#include "sdk/KorvSdkAdaptor.h"
#include "sdk/ZaZozevuvAzuConfigs.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// The stand-in's speaker and microphone volumes belong to the machine: what
// one run of the client sets, the next run reads back, as from a system mixer.
class TestStandInMixer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setVolumesOutliveTheRun();
    void nextRunReads_data();
    void nextRunReads();
    void unreadableStoreGivesTheDefaults();
    void fifoInPlaceOfTheStoreGivesTheDefaults();

private:
    QTemporaryDir m_config;
    QTemporaryDir m_logs;
};

void TestStandInMixer::initTestCase()
{
    QVERIFY(m_config.isValid());
    QVERIFY(m_logs.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TestStandInMixer::cleanupTestCase()
{
    KorvSdkAdaptor::getInstance()->shutdown();
}

// The settings page sets both volumes through the adaptor; a later run of the
// library (a fresh mixer reading the store) finds them.
void TestStandInMixer::setVolumesOutliveTheRun()
{
    KorvSdkAdaptor* sdk = KorvSdkAdaptor::getInstance();
    ZaZozevuvAzuConfigs configs = ZaZozevuvAzuConfigs::withBuiltInCredentials();
    configs.logDirectory = m_logs.path();
    QCOMPARE(sdk->init(configs), 0);
    QSignalSpy changes(sdk, &KorvSdkAdaptor::sigAudioVolumeChanged);
    sdk->setSpeakerVolume(70);
    sdk->setMicVolume(70);
    QTRY_COMPARE(changes.count(), 2);
    QCOMPARE(sdk->getSpeakerVolume(), 70);
    QCOMPARE(sdk->getMicVolume(), 70);

    StandInMixer nextRun;
    QCOMPARE(nextRun.volume(StandInMixer::Speaker), 70);
    QCOMPARE(nextRun.volume(StandInMixer::Microphone), 70);
    // The store is the user's alone.
    const QFileInfo store(QString::fromStdString(StandInMixer::filePath()));
    QVERIFY(store.filePath().startsWith(m_config.path()));
    QCOMPARE(store.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                    QFileDevice::WriteOther),
             QFileDevice::Permissions());
}

void TestStandInMixer::nextRunReads_data()
{
    QTest::addColumn<int>("speaker");
    QTest::addColumn<int>("microphone");
    QTest::addColumn<int>("keptSpeaker");
    QTest::addColumn<int>("keptMicrophone");

    QTest::newRow("silent and full") << 0 << 100 << 0 << 100;
    QTest::newRow("different volumes") << 35 << 64 << 35 << 64;
    QTest::newRow("beyond the scale") << 130 << -5 << 100 << 0;
}

void TestStandInMixer::nextRunReads()
{
    QFETCH(int, speaker);
    QFETCH(int, microphone);
    QFETCH(int, keptSpeaker);
    QFETCH(int, keptMicrophone);

    StandInMixer run;
    QCOMPARE(run.setVolume(StandInMixer::Speaker, speaker), keptSpeaker);
    QCOMPARE(run.setVolume(StandInMixer::Microphone, microphone), keptMicrophone);
    StandInMixer nextRun;
    QCOMPARE(nextRun.volume(StandInMixer::Speaker), keptSpeaker);
    QCOMPARE(nextRun.volume(StandInMixer::Microphone), keptMicrophone);
}

void TestStandInMixer::unreadableStoreGivesTheDefaults()
{
    QFile store(QString::fromStdString(StandInMixer::filePath()));
    QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
    store.write("speaker loud\nmicrophone\n\x01\x02 7\n");
    store.close();
    StandInMixer run;
    QCOMPARE(run.volume(StandInMixer::Speaker), 80);
    QCOMPARE(run.volume(StandInMixer::Microphone), 80);
}

// A FIFO where the store belongs must not hold the reader (the audio page)
// in open(): the store is read only when it is a regular file.
void TestStandInMixer::fifoInPlaceOfTheStoreGivesTheDefaults()
{
    const QByteArray path = QFile::encodeName(QString::fromStdString(StandInMixer::filePath()));
    QFile::remove(QString::fromStdString(StandInMixer::filePath()));
    QVERIFY(QDir().mkpath(QFileInfo(QString::fromStdString(StandInMixer::filePath())).path()));
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    std::atomic<int> speaker{-1};
    std::thread reader([&speaker] {
        StandInMixer run;
        speaker = run.volume(StandInMixer::Speaker);
    });
    const bool answered = QTest::qWaitFor([&speaker] { return speaker.load() != -1; });
    if (!answered) {
        // Let a reader stuck in open() go, so that the test can end.
        const int writer = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    ::unlink(path.constData());
    QVERIFY(answered);
    QCOMPARE(speaker.load(), 80);
}

ZK_TEST_MAIN(TestStandInMixer)
#include "tst_standinmixer.moc"
