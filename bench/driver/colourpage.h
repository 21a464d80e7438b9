#pragma once

#include <QColor>
#include <QUrl>

#include <memory>

class QThread;

/// Serves one page of one colour over HTTP on the loopback address, from a thread of its own, so that the programs'
/// requests are answered at once while the bench waits for their paints.
class ColourPage
{
public:
    explicit ColourPage(const QColor &colour);
    ~ColourPage();

    QUrl url() const { return m_url; }
    QColor colour() const { return m_colour; }

private:
    class Server;

    QColor m_colour;
    std::unique_ptr<QThread> m_thread;
    Server *m_server = nullptr;
    QUrl m_url;
};
