/*
 * Checks the readers that look settings up in the user's and the machine's hive, and which hive
 * wins in each. The two registry members write to the same product key, one per hive, and the
 * readers are then asked for the result. What one test stores is still there for the next, so some
 * expectations hold only in the order of the slots.
 */
#include "support/testmain.h"
#include "util/system/registrypath.h"
#include "util/system/zrtliteregistry.h"
#include "util/system/zrtliteswitches.h"
#include "util/system/zrtliteuwp.h"

using os::Hive;
using os::Registry;

class TestRegistryReaders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    const QString m_commonKey = Registry::productKey("6.0/Common");
    Registry m_user{Hive::User, m_commonKey};
    Registry m_machine{Hive::Machine, m_commonKey};

private slots:
    // Moves the machine hive into the temporary folder before a test writes to it.
    void initTestCase() { Registry::relocateMachineHive(m_folder.filePath("machine.json")); }

    void onlyAUsersTextHidesTheMachines()
    {
        m_machine.setValue("Name", "machine");
        // A number in the user's hive does not count as text: with 1 stored there, the machine's
        // "machine" is still the answer.
        for (const QVariant &own : QVariantList{"", 1, "user"}) {
            m_user.setValue("Name", own);
            QCOMPARE(zrtlite::readUserOrMachineString(m_commonKey, "Name"), own == "user" ? "user" : "machine");
        }
    }

    void aPathNamesOneHive()
    {
        Registry(Hive::Machine, "X").setValues({{"Y", 5}, {"", "default"}});
        QCOMPARE(regQueryValueByPath("hklm\\X\\Y").value(), "5");
        QCOMPARE(regQueryValueByPath("HKEY_LOCAL_MACHINE\\X\\").value(), "default");
        // The value was written to the machine hive, so the same path under HKCU finds nothing.
        // "HKLM\\X" lacks the closing backslash that asks for the key's default value.
        for (const char *path : {"HKCU\\X\\Y", "HKEY_PERFORMANCE_DATA\\X\\Y", "HKLM\\X", "HKLM"})
            QVERIFY2(!regQueryValueByPath(path), path);

        // The version is taken from the machine hive, the distribution source is not. This needs a
        // user hive without DistSrc, which the next test fills.
        m_machine.setValues({{"Version", "12.1"}, {"DistSrc", "1.1"}});
        QCOMPARE(readInstalledVersion(), "12.1");
        QCOMPARE(readDistributionSource(), "");
    }

    void theDistributionSourceLosesItsPadding()
    {
        // Zeros go from the start and from behind the first dot, no further: "1.02.03" becomes
        // "1.2.03". Zeros with no other digit after them stay, as in "000" and "12.000".
        const std::pair<const char *, const char *> cases[] = {
            {"00012.0034", "12.34"}, {"000", "000"}, {"12.000", "12.000"}, {"00.01", ".1"}, {"1.02.03", "1.2.03"}};
        for (const auto &[stored, expected] : cases) {
            m_user.setValue("DistSrc", stored);
            QCOMPARE(readDistributionSource(), expected);
        }
    }

    void aSwitchKeepsItsFirstAnswer()
    {
        using zrtlite::product::getFuncSwitchState;
        Registry key(Hive::User, "Software/Tolvane/ardocloud/usercenter/funcRegSw");
        key.setValues({{"upper", "TRUE"}, {"one", "1"}, {"yes", "yes"}, {"number", 0}, {"empty", ""}});
        QVERIFY(getFuncSwitchState("upper", false, {}) && getFuncSwitchState("one", false, {}));
        QVERIFY(!getFuncSwitchState("yes", true, {}));
        QVERIFY(getFuncSwitchState("number", true, {}) && getFuncSwitchState("empty", true, {}));

        // Asking for "late" before it is stored fixes the answer at the default, false. Neither
        // the stored "1" nor the other default changes it afterwards, so a switch has to be
        // written before it is first asked for.
        QVERIFY(!getFuncSwitchState("late", false, {}));
        key.setValue("late", "1");
        QVERIFY(!getFuncSwitchState("late", true, {}));
    }

    void aRefreshRecordsThePackagedFolderForTheUser()
    {
        QCOMPARE(zrtlite::uwp::appDataPath(false), "");
        m_machine.setValue("uwp/Appdata", "/packaged");
        // Passing true reads the machine's value and also copies it to the user's hive, which the
        // next line reads back.
        QCOMPARE(zrtlite::uwp::appDataPath(true), "/packaged");
        QCOMPARE(m_user.value("uwp/Appdata"), "/packaged");
    }
};

DROV_TEST_MAIN(TestRegistryReaders)
#include "tst_registryreaders.moc"
