/*
 * Checks what zdrovbrowser::chooseEngineSwitches makes of two environment variables, given what
 * the user had set and whether the process runs as root. Each row writes one variable, calls the
 * function and reads the variable back. Unset and set but empty are different cases throughout,
 * which is why a value is an optional.
 */
#include "engineswitches.h"
#include "support/testmain.h"

#include <optional>

namespace {

using Value = std::optional<QByteArray>;

constexpr char Sandbox[] = "QTWEBENGINE_DISABLE_SANDBOX";
constexpr char Accessibility[] = "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY";

// qgetenv gives an empty array both for an unset variable and for an empty one, so presence is
// asked for separately.
Value valueOf(const char *variable)
{
    return qEnvironmentVariableIsSet(variable) ? Value(qgetenv(variable)) : std::nullopt;
}

void setValue(const char *variable, const Value &value)
{
    if (value)
        qputenv(variable, *value);
    else
        qunsetenv(variable);
}

} // namespace

// Lets the optional be a test data column; it has to stand before the first addColumn or QFETCH
// that uses it.
Q_DECLARE_METATYPE(Value)

class TestEngineSwitches : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each row, so that no value reaches the next one through the environment of the
    // process.
    void cleanup()
    {
        qunsetenv(Sandbox);
        qunsetenv(Accessibility);
    }

    // The engine takes a variable that is there, whatever it holds, for on: what the user wrote to turn a switch off
    // leaves nothing for the engine to find, what turns it on reaches the engine as it was written.
    void theUsersChoiceReachesTheEngine_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<Value>("users");
        QTest::addColumn<Value>("engines");

        const struct
        {
            const char *name;
            Value users;
            bool on;
        } written[] = {{"1", "1", true},      {"yes", "yes", true},      {"0", "0", false},
                       {" 0 ", " 0 ", false}, {"false", "FALSE", false}, {"empty", "", false}};
        // A value that means on is kept as written, so "yes" stays "yes"; one that means off, such
        // as " 0 " or "FALSE", leaves the variable unset.
        for (const auto &[name, users, on] : written) {
            QTest::addRow("accessibility: %s", name)
                << QByteArray(Accessibility) << false << users << (on ? users : std::nullopt);
            QTest::addRow("sandbox off: %s", name)
                << QByteArray(Sandbox) << false << users << (on ? users : std::nullopt);
            // As root the user's value does not count: "0" and "yes" both end as "1".
            QTest::addRow("sandbox off: %s, as root", name) << QByteArray(Sandbox) << true << users << Value("1");
        }
        QTest::newRow("accessibility unset: on") << QByteArray(Accessibility) << false << Value() << Value("1");
        QTest::newRow("sandbox unset: kept") << QByteArray(Sandbox) << false << Value() << Value();
        QTest::newRow("sandbox unset, as root: off") << QByteArray(Sandbox) << true << Value() << Value("1");
    }

    void theUsersChoiceReachesTheEngine()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, asRoot);
        QFETCH(Value, users);
        setValue(variable.constData(), users);
        zdrovbrowser::chooseEngineSwitches(asRoot);
        // QTEST fetches the expected value from the row's "engines" column itself.
        QTEST(valueOf(variable.constData()), "engines");
    }
};

DROV_TEST_MAIN(TestEngineSwitches)
#include "tst_engineswitches.moc"
