#pragma once

class QString;

/// Opens a web address, logged in when the user is.
void openUrlWithAutoLogin(const QString &url);
