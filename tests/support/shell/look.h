#pragma once

#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>

namespace test {

class SuiteRun;

/// A skin at a scale of the toolkit's, one of those that a surface must look right in. A test's data function adds
/// them with addLooks(), and the test applies the row that runs with applyLook().
struct Look
{
    static constexpr char LightSkin[] = "2019white";
    static constexpr char DarkSkin[] = "2019white_dark";

    QString skin;
    /// The toolkit's pixels to a device-independent one (QT_SCALE_FACTOR).
    int scale = 1;

    /// The look of the data row that runs, from its columns "skin" and "scale".
    static Look current();

    bool isDark() const { return skin == DarkSkin; }
    /// "light", "dark", "light-2x" or "dark-2x": the tag of its row in addLooks().
    QString name() const;
    /// A launch's arguments: the one that gives the programs the skin, then \a more.
    QStringList arguments(const QStringList &more = {}) const;
    /// The name of a picture of \a what in this look, such as "finish/saveas-dark-2x".
    QString pictureName(const QString &what) const;
};

/// Gives a row its values of the columns "skin" and "scale".
QTestData &operator<<(QTestData &row, const Look &look);

/// Adds the columns "skin" and "scale", after those that the test has added.
void addLookColumns();

/// Adds the columns "skin" and "scale" and a row for each skin at the scales 1 and 2, tagged with the look's name.
/// Columns that the test has added before come first: \a further gives each row its values of those.
void addLooks(const std::function<void(QTestData &row, const Look &look)> &further = {});

/// The look of the data row that runs, applied to \a run: its later launches are at the look's scale. Their arguments
/// come from Look::arguments(), which gives them the skin.
Look applyLook(SuiteRun &run);

} // namespace test
