#include "dozovov/script/jsinterfaces.h"
#include "dozovov/script/zsafearray.h"
#include "style/customui/zappentry.h"
#include "style/customui/zappentrywidget.h"
#include "style/customui/zappui.h"
#include "style/customui/zcategory.h"
#include "style/customui/zdrovcustomui_customui.h"
#include "support/testmain.h"

#include <QtTest>

namespace {

using Value = ZSharedVariant;
using Members = std::map<QString, Value>;

struct ScriptObject : IJSONValue
{
    ZScriptResult getMember(const QString &name, Value &value) override
    {
        return members.count(name) ? value.copyFrom(members[name]) : ZScriptResult::MemberNotFound;
    }

    Members members;
};

struct CountingFunction : IJSFunction
{
    ZScriptResult invoke(const std::vector<Value> &, IJSONValue *, Value &) override
    {
        ++calls;
        return ZScriptResult::Ok;
    }

    int calls = 0;
};

Value plain(const QVariant &value)
{
    return Value().assign(value);
}

Value object(const Members &members)
{
    const auto result = std::make_shared<ScriptObject>();
    result->members = members;
    return {Value::Dispatch, Value::Object(result)};
}

Value array(const std::vector<Value> &elements, const std::vector<ZSafeArray::Bound> &bounds = {})
{
    ZSafeArray result{bounds, elements};
    if (bounds.empty())
        result.bounds.push_back({int(elements.size()), 1});
    return {Value::SafeArray, std::make_shared<ZSafeArray>(result)};
}

std::shared_ptr<IJSONValue> script(const Members &members)
{
    return object(members).query<IJSONValue>();
}

} // namespace

class TestCustomUi : public QObject
{
    Q_OBJECT

private slots:
    void copiesShareAStringAndAssignmentsDoNot()
    {
        Value original = plain("text");
        const Value copy(original);
        Value assigned;
        assigned = original;
        QVERIFY(*copy.payload<Value::Text>() == *original.payload<Value::Text>());
        QVERIFY(*assigned.payload<Value::Text>() != *original.payload<Value::Text>());

        const Value &itself = assigned;
        assigned = itself;
        original.clear();
        QCOMPARE(*copy.text(), "text");
        QCOMPARE(*assigned.text(), "text");
        QVERIFY(!*Value().assign(nullptr, 0).payload<Value::Text>());
        QVERIFY(*Value().assign(u"", 0).payload<Value::Text>());
    }

    void aFailedConversionKeepsTheValue()
    {
        Value number = plain("12");
        QVERIFY(number.changeType(Value::Int) == ZScriptResult::Ok);
        QCOMPARE(*number.payload<qint32>(), 12);
        Value word = plain("twelve");
        QVERIFY(word.changeType(Value::Int) == ZScriptResult::TypeMismatch);
        QCOMPARE(*word.text(), "twelve");
        QVERIFY(!Value(0x8004, 7).text());
    }

    void arraysAreDuplicatedAndFlattenedInOrder()
    {
        Value table = array({plain(1), plain(2), plain(3), plain(4), plain(5), plain(6)}, {{3, 1}, {2, -1}});
        QVERIFY(*Value(table).payload<Value::Array>() != *table.payload<Value::Array>());
        QString order;
        for (const Value &element : table.flattened())
            order += element.text().value_or("?");
        QCOMPARE(order, "123456");

        table = (*table.payload<Value::Array>())->elements[1];
        QCOMPARE(*table.text(), "2");
    }

    void aDocumentBuildsEntriesThatAreHiddenAndDisabled()
    {
        ZDrovCustomUi_CustomUI ui(nullptr, nullptr);
        QVERIFY(!ui.load(QJsonDocument::fromJson("{}")));
        QVERIFY(ui.load(QJsonDocument::fromJson(R"({"other": 1})")) && !ui.getAppUI());
        QVERIFY(ui.load(QJsonDocument::fromJson(R"({"appui": {"items": [
            {"type": "category", "id": "c"}, {"type": "menu", "id": "m"},
            {"type": "category", "id": "c", "items": [
                {"type": "entry", "id": "e", "label": "First", "image": "star", "visible": true},
                {"type": "entry", "id": "e", "label": "Second"},
                {"type": "entry", "id": "f", "image": "/no/such.png"}]}]}})")));
        QCOMPARE(ui.getAppUI()->getCategoriesList(), (QStringList{"c", "c"}));
        ZCategory *category = ui.getAppUI()->getCategory("c");
        QCOMPARE(category->getEntriesList(), (QStringList{"e", "f"}));
        QCOMPARE(category->getEntry("e")->label(), "First");
        QVERIFY(!category->getEntry("e")->icon().isNull() && category->getEntry("f")->icon().isNull());
        const ZAppEntryWidget widget(nullptr, category->getEntry("e"));
        QVERIFY(widget.isHidden() && !widget.isEnabled());

        delete category;
        QVERIFY(ui.getAppUI()->getCategoriesList().isEmpty() && !ui.getAppUI()->getCategory("c"));
    }

    void aScriptChangesAndHearsItsEntries()
    {
        const auto action = std::make_shared<CountingFunction>();
        const Value entries = array(
            {object(
                 {{"type", plain("entry")}, {"id", plain("e")}, {"onAction", {Value::Unknown, Value::Object(action)}}}),
             plain(3), object({{"type", plain("entry")}, {"id", plain("f")}})});
        const Value category = object({{"type", plain("category")}, {"id", plain("c")}, {"items", entries}});
        ZDrovCustomUi_CustomUI ui(nullptr, nullptr);
        QVERIFY(!ui.load(script({{"appui", object({{"items", plain("no array")}})}}).get()));
        QVERIFY(ui.load(script({{"appui", object({{"items", array({category})}})}}).get()));

        QWidget window;
        ZAppEntryWidget first(&window, ui.getAppUI()->getCategory("c")->getEntry("e"));
        ZAppEntryWidget second(&window, ui.getAppUI()->getCategory("c")->getEntry("f"));
        ui.invalidate(script({{"id", plain("c")}, {"visible", plain(true)}, {"enabled", plain(true)}}).get());
        ui.invalidate(script({{"id", plain("f")}, {"enabled", plain(false)}, {"label", plain("Off")}}).get());
        QVERIFY(!first.isHidden() && first.isEnabled() && !second.isHidden() && !second.isEnabled());
        QCOMPARE(second.toolTip(), "Off");

        QTest::mouseClick(&first, Qt::RightButton);
        QTest::mousePress(&first, Qt::LeftButton);
        QTest::mouseRelease(&first, Qt::LeftButton, {}, {-5, -5});
        QCOMPARE(action->calls, 0);
        QTest::mouseClick(&first, Qt::LeftButton);
        QCOMPARE(action->calls, 1);
    }
};

DROV_GUI_TEST_MAIN(TestCustomUi)
#include "tst_customui.moc"
