#pragma once

#include "dozovov/web/zxwebviewcontainer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace test {

constexpr char Trusted[] = "https://docs.example.org";
constexpr char Foreign[] = "https://evil.test";

// A view without an engine: its page is whatever address it is told, and what it delivers is kept.
class PageView : public ZxWebViewContainer
{
public:
    using ZxWebViewContainer::ZxWebViewContainer;

    QUrl url() const override { return m_url; }
    QString title() const override { return {}; }
    void load(const QUrl &url) override { m_url = url; }
    void reload() override {}
    void stop() override {}
    void executeJavaScript(const QString &script) override { scripts.append(script); }
    void addCustomScheme(const ZxWebViewScheme &scheme) override { schemes.append(scheme.scheme); }

    QList<QJsonObject> delivered;
    QStringList scripts;
    QStringList schemes;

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

    // What the page gets back for a call that it sends from \a origin: the result in the answer that bears the call's
    // id. \a call holds the method and its arguments, and may name an object and props.
    QJsonObject answerTo(QJsonObject call, const QString &origin = Trusted)
    {
        call.insert("id", "1");
        if (!call.contains("props"))
            call.insert("props", QJsonObject());
        call.insert("origin", origin);
        delivered.clear();
        receiveFromPage(QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact)));
        for (const QJsonObject &message : delivered) {
            if (message.contains("id"))
                return message.value("result").toObject();
        }
        return {};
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

} // namespace test
