// Writes the safe-start announcements that it has inherited to the file that its first argument names.

#include <QProcessEnvironment>
#include <QSaveFile>

int main(int argc, char **argv)
{
    QSaveFile file(argc > 1 ? argv[1] : "");
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QProcessEnvironment::systemEnvironment().toStringList().filter("_z_Scenario_t_").join('\n').toUtf8());
    return file.commit() ? 0 : 1;
}
