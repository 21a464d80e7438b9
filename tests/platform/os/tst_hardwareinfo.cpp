#include "os/hardwareinfo.h"
#include "support/files.h"
#include "support/testmain.h"

#include <QDir>
#include <QTemporaryDir>

// The graphics adapters as a system's sysfs describes them, in a tree that the test lays out.
class TestHardwareInfo : public QObject
{
    Q_OBJECT

    /// A card below \a sysfs whose device's uevent says \a uevent.
    static void addCard(const QString &sysfs, const QString &card, const QByteArray &uevent)
    {
        const QString device = sysfs + "/class/drm/" + card + "/device";
        QVERIFY(QDir().mkpath(device));
        test::writeFile(device + "/uevent", uevent);
    }

private slots:
    void adaptersAreNamedByTheirMakers()
    {
        QTemporaryDir sysfs;
        addCard(sysfs.path(), "card0", "DRIVER=i915\nPCI_CLASS=30000\nPCI_ID=8086:3E92\n");
        addCard(sysfs.path(), "card1", "DRIVER=amdgpu\nPCI_ID=1002:73BF\n");
        test::writeFile(sysfs.path() + "/class/drm/card1/device/mem_info_vram_total", "17163091968\n");
        test::writeFile(sysfs.path() + "/module/amdgpu/version", "3.57\n");
        // A maker that the table does not know, and a card that says nothing about itself.
        addCard(sysfs.path(), "card2", "DRIVER=acme\nPCI_ID=ABCD:0001\n");
        addCard(sysfs.path(), "card3", "");
        // A connector of a card is no card.
        QVERIFY(QDir().mkpath(sysfs.path() + "/class/drm/card0-HDMI-A-1"));

        const QVector<os::GraphicsAdapter> adapters = os::graphicsAdapters(sysfs.path());
        QStringList names;
        for (const os::GraphicsAdapter &adapter : adapters)
            names << adapter.name;
        QCOMPARE(names, (QStringList{"Intel (i915, 8086:3E92)", "AMD (amdgpu, 1002:73BF)", "acme, ABCD:0001"}));
        QCOMPARE(adapters[1].driverVersion, QString("3.57"));
        QCOMPARE(adapters[1].memoryBytes, quint64(17163091968));
        QCOMPARE(adapters[0].driverVersion, QString());
    }

    void aSystemWithoutDisplayDriversHasNone()
    {
        QTemporaryDir sysfs;
        QVERIFY(os::graphicsAdapters(sysfs.path()).isEmpty());
    }
};

DROV_TEST_MAIN(TestHardwareInfo)
#include "tst_hardwareinfo.moc"
