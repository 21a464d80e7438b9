#pragma once

class QString;

/// Names in the shell's window a file that another program of the user, such as the cloud service, has set aside as
/// damaged: \a what as that program named it ("the login cache"), \a keptAs where the copy is kept now. Each copy is
/// named once, however often it is heard of, and only once the first window is up.
void tellOfSetAsideFile(const QString &what, const QString &keptAs);
