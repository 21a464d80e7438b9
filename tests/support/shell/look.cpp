/*
 * Carries a look through a data-driven test: addLooks() writes skin and scale into each row,
 * current() fetches them back by column name, and applyLook() puts the scale in the run's
 * environment, while arguments() passes the skin.
 */
#include "look.h"

#include "suiterun.h"

namespace test {

Look Look::current()
{
    QFETCH(QString, skin);
    QFETCH(int, scale);
    return {skin, scale};
}

QString Look::name() const
{
    const QString tone = isDark() ? "dark" : "light";
    return scale == 1 ? tone : QString("%1-%2x").arg(tone).arg(scale);
}

QStringList Look::arguments(const QStringList &more) const
{
    return QStringList{"/fskin=" + skin} + more;
}

QString Look::pictureName(const QString &what) const
{
    return what + '-' + name();
}

QTestData &operator<<(QTestData &row, const Look &look)
{
    return row << look.skin << look.scale;
}

void addLookColumns()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("scale");
}

void addLooks(const std::function<void(QTestData &row, const Look &look)> &further)
{
    addLookColumns();
    for (const int scale : {1, 2}) {
        for (const char *skin : {Look::LightSkin, Look::DarkSkin}) {
            const Look look{skin, scale};
            // newRow() copies the tag, so the temporary string may go.
            QTestData &row = QTest::newRow(qPrintable(look.name()));
            // A row's values fill its columns from left to right, so the test's own must precede
            // skin and scale.
            if (further)
                further(row, look);
            row << look;
        }
    }
}

Look applyLook(SuiteRun &run)
{
    const Look look = Look::current();
    run.environment().insert("QT_SCALE_FACTOR", QString::number(look.scale));
    return look;
}

} // namespace test
