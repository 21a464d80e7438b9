// Stands in for the company-button plug-in, which the shell loads by its library's name from its own folder below the
// modules. At each login change it asks that tab bar for one button, "Company space"; a click on it asks the bar to
// take it back. Every action that a bar sends it is a line of "companyactions.jsonl" in the user's data folder.

#include "dozovov/theme/zdrawhelper.h"
#include "dozovov/widgets/zlitebutton.h"
#include "os/paths.h"
#include "pages/model/zdrovsubpage.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace ZPlexaTabButtonDef {
Q_NAMESPACE

enum CompanyTabButton_ActionType { PageChanged = 1, LoginStatusChanged = 2 };
Q_ENUM_NS(CompanyTabButton_ActionType)

} // namespace ZPlexaTabButtonDef

namespace {

void record(const QJsonObject &action)
{
    QFile file(os::dataDir() + "/companyactions.jsonl");
    if (file.open(QIODevice::Append))
        file.write(QJsonDocument(action).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

class CompanyTabButtonMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool handleNotifyActionByTabbar(ZPlexaTabButtonDef::CompanyTabButton_ActionType type,
                                                const QVariantMap &params, QVariantMap &result)
    {
        auto *bar = params.value("hostTabbar").value<QWidget *>();
        QJsonObject action{{"type", int(type)}, {"bar", bar ? bar->metaObject()->className() : ""}};
        if (type == ZPlexaTabButtonDef::PageChanged) {
            const auto *page = params.value("subPage").value<ZDrovSubPage *>();
            action.insert("adding", params.value("bPageAdding").toBool());
            action.insert("page", page != nullptr);
        } else {
            action.insert("source", params.value("source").toString());
        }
        record(action);
        if (type == ZPlexaTabButtonDef::LoginStatusChanged && bar)
            offerButton(bar);
        result.insert("handled", true);
        return true;
    }

signals:
    void sig_requestInsertButton(QWidget *hostTabBar, QWidget *button, int index);
    void sig_requestRemoveButton(QWidget *hostTabBar, QWidget *button);

private:
    void offerButton(QWidget *bar)
    {
        if (m_buttons.contains(bar) && m_buttons[bar])
            return;
        auto *button = new ZLiteButton(bar, ZLiteButton::LargeSize);
        button->setObjectName("companySpaceButton");
        button->setText("Company space");
        button->setToolTip("Your company's documents and apps");
        button->setIcon(ZDrawHelper::loadIcon("Tab_Govaffairs", button));
        m_buttons[bar] = button;
        const QPointer<QWidget> host = bar;
        connect(button, &QAbstractButton::clicked, this, [this, host, button] {
            record({{"type", 0}, {"clicked", button->text()}});
            if (host)
                emit sig_requestRemoveButton(host, button);
        });
        emit sig_requestInsertButton(bar, button, 0);
    }

    QHash<QWidget *, QPointer<QWidget>> m_buttons;
};

extern "C" Q_DECL_EXPORT QObject *GetCompanyTabButtonMgr(QObject *proxy, const QVariantMap &)
{
    return new CompanyTabButtonMgr(proxy);
}

#include "module_zcompanytabbutton.moc"
