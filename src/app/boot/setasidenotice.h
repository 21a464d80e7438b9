#pragma once

class QString;

/// Names in the shell's window a file that another program of the user, such as the cloud service, has set aside as
/// damaged: \a what as that program named it ("the login cache"), \a keptAs where the copy is kept now. Each copy is
/// named once, however often it is heard of, and only once the first window is up.
void tellOfSetAsideFile(const QString &what, const QString &keptAs);

/// Names in the shell's window a file that another program of the user could not read at all and left as it is: \a path
/// and \a why it cannot be read. Each is named once for each reason, however often it is heard of.
void tellOfUnreadableFile(const QString &what, const QString &path, const QString &why);

/// Names in the shell's window a file that another program of the user could not write, so that what it would have
/// kept there is not kept: \a path and \a why not. Each is named once for each reason, however often it is heard of.
void tellOfUnwritableFile(const QString &what, const QString &path, const QString &why);

/// Names in the shell's window why the cloud service that the shell started ended without serving, in the service's
/// own words (\a refusal), as when its store cannot be used. Each refusal is named once.
void tellOfRefusedService(const QString &refusal);
