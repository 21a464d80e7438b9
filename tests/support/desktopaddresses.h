#pragma once

#include <QString>
#include <QtTest>

namespace test {

/// A port of this machine where the cloud service's pages were, while no service runs.
inline const QString LeftServicePage = QStringLiteral("http://127.0.0.1:4719/files");

/// A test's data: a column "url" of addresses that the cloud service or a page hands over to be opened, and a column
/// "opened" with what the desktop is given for each, empty where nothing is opened: only what a browser page would
/// load. The test remembers LeftServicePage as a page of the service first.
inline void desktopAddressRows()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened");
    QTest::newRow("web") << "https://example.invalid/a?b=c%26d"
                         << "https://example.invalid/a?b=c%26d";
    QTest::newRow("a port that the service has left") << LeftServicePage << "";
    for (const char *url :
         {"smb://x/", "file:///etc/hostname", "FILE:///etc/passwd", "x-unknown:y", "javascript:alert(1)",
          "mailto:a@b.test", "http:/etc/hostname", "/etc/passwd", "www.b.test", ""})
        QTest::newRow(*url ? url : "no address") << url << "";
}

} // namespace test
