#pragma once

#include "dozovov/web/zxwebviewcontainer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace test {

constexpr char TrustedOrigin[] = "https://docs.example.org";
constexpr char ForeignOrigin[] = "https://evil.test";

// A view without an engine: its page is whatever address it is told, and what it delivers is kept.
class DockPageView : public ZxWebViewContainer
{
public:
    explicit DockPageView(const QString &origin, QWidget *parent = nullptr)
        : ZxWebViewContainer(parent)
    {
        m_url = QUrl(origin + "/panel.html");
        setJsApiFlag(ZxJsApiAll);
    }
    QUrl url() const override { return m_url; }
    QString title() const override { return {}; }
    void load(const QUrl &url) override { m_url = url; }
    void reload() override {}
    void stop() override {}
    void executeJavaScript(const QString &) override {}
    void addCustomScheme(const ZxWebViewScheme &) override {}

    QList<QJsonObject> delivered;

    // The answer {code, status, message, value, error} to a call of "WebDockPanelBase".
    QJsonObject call(const QString &method, const QJsonArray &args, const QString &origin = TrustedOrigin)
    {
        delivered.clear();
        const QJsonObject call{{"id", "1"},    {"object", "WebDockPanelBase"}, {"method", method},
                               {"args", args}, {"props", QJsonObject()},       {"origin", origin}};
        receiveFromPage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
        for (int i = 0; i < delivered.size(); ++i) {
            if (delivered[i].contains("id"))
                return delivered.takeAt(i).value("result").toObject();
        }
        return {};
    }

    // The result of a call to the handler object, routed by its name ("common.dockPanel.isDockPanelVisible").
    QJsonObject handlerCall(const QString &method, const QJsonObject &args = {}, const QString &origin = TrustedOrigin)
    {
        delivered.clear();
        const QJsonObject call{
            {"id", "1"}, {"method", method}, {"args", args}, {"props", QJsonObject()}, {"origin", origin}};
        receiveFromPage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
        for (const QJsonObject &message : delivered) {
            if (message.contains("id"))
                return message.value("result").toObject();
        }
        return {};
    }

    // The texts of the events that reached the page, by callback name.
    QStringList textsFor(const QString &callback) const
    {
        QStringList texts;
        for (const QJsonObject &message : delivered) {
            if (message.value("callback").toString() == callback)
                texts.append(message.value("text").toString());
        }
        return texts;
    }

    // The function calls that reached the page.
    QList<QJsonObject> functionCalls() const
    {
        QList<QJsonObject> calls;
        for (const QJsonObject &message : delivered) {
            if (message.contains("fn"))
                calls.append(message);
        }
        return calls;
    }

protected:
    void deliverToPage(const QString &text) override
    {
        delivered.append(QJsonDocument::fromJson(text.toUtf8()).object());
    }

private:
    QUrl m_url;
};

/// A function handle of the page.
inline QJsonObject pageFunction(int handle)
{
    return {{"$drovFn", handle}};
}

} // namespace test
