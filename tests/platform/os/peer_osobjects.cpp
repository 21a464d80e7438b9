// The other process in the tests of the registry, the named objects, the quit signals and the environment of children.

#include "os/damagedfile.h"
#include "os/event.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "os/quitsignalwatcher.h"
#include "os/registry.h"
#include "os/sharedmemory.h"
#include "os/x11/toolkitopengl.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int Rounds = 50;

void say(const char *line)
{
    std::cout << line << std::endl;
}

void awaitLine()
{
    std::string line;
    std::getline(std::cin, line);
}

constexpr char OpenGlVariable[] = "QT_XCB_GL_INTEGRATION";

QByteArray describe(const char *value)
{
    return value ? '"' + QByteArray(value) + '"' : QByteArray("unset");
}

// The toolkit's OpenGL integration as this process has it, and as each way of starting a program passes it on.
int reportOpenGlIntegration()
{
    os::declineToolkitOpenGl();
    std::cout << "own " << describe(std::getenv(OpenGlVariable)).constData() << std::endl;
    const QString report =
        QString(R"(if [ "${%1+set}" ]; then echo "$0 \"$%1\""; else echo "$0 unset"; fi)").arg(OpenGlVariable);
    for (const auto &[way, environment] : {std::pair{"inherited", std::optional<QProcessEnvironment>()},
                                           {"given", QProcessEnvironment::systemEnvironment()}}) {
        const auto child = os::Process::start("sh", {"-c", report, way}, {{}, environment});
        if (!child || !child->wait(60'000))
            return 1;
    }
    char *entries[1024];
    if (!os::childEnvironment(entries, std::size(entries)))
        return 1;
    const char *passed = nullptr;
    for (char **entry = entries; *entry; ++entry) {
        if (qstrncmp(*entry, OpenGlVariable, qstrlen(OpenGlVariable)) == 0 && (*entry)[qstrlen(OpenGlVariable)] == '=')
            passed = *entry + qstrlen(OpenGlVariable) + 1;
    }
    std::cout << "exec " << describe(passed).constData() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Before the application object, as in the suite's programs.
    if (argc > 1 && qstrcmp(argv[1], "opengl") == 0)
        return reportOpenGlIntegration();

    // The main thread ends first; the process lives on in the other one until a line arrives.
    if (argc > 1 && qstrcmp(argv[1], "outlive-main") == 0) {
        std::thread(awaitLine).detach();
        say("ready");
        ::pthread_exit(nullptr);
    }

    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString command = arguments.value(1);
    const QString name = arguments.value(2);
    os::Registry registry(os::Hive::User);

    if (command == "write") {
        registry.setValue(name, arguments.value(3));
    } else if (command == "write-in-background") {
        // Key\A and then Key\B take each number up to the one named, stored by the settings' own thread; the program
        // then ends as the last argument says.
        // Registered before the settings' own exit handler, it runs after it: Key\Late is written as the program ends,
        // which it does at once.
        if (arguments.value(3) == "write as it ends")
            std::atexit([] {
                os::Registry(os::Hive::User).setValue("Key/Late", 1);
                ::_exit(0);
            });
        os::Registry::storeInBackground(true);
        const int last = name.toInt();
        for (int number = 1; number <= last; ++number)
            registry.setValues({{"Key/A", number}}) && registry.setValues({{"Key/B", number}});
        const QString end = arguments.value(3);
        if (end == "at once")
            os::exitImmediately(0);
        // As a crash handler ends the program: with no exit handler.
        if (end == "crash")
            ::_exit(os::Registry::awaitHandedOverChanges(5000) ? 0 : 1);
        return 0;
    } else if (command == "write-and-start") {
        // Key\Started is 0, then 1 once a line asks, stored by the settings' own thread; a program started at once
        // says what it reads.
        os::Registry::storeInBackground(true);
        registry.setValue("Key/Started", 0);
        say("ready");
        awaitLine();
        registry.setValue("Key/Started", 1);
        const auto child = os::Process::start(QCoreApplication::applicationFilePath(), {"read", "Key\\Started"});
        return child && child->wait(60'000) ? 0 : 1;
    } else if (command == "read") {
        say(qUtf8Printable(registry.value(name).toString()));
    } else if (command == "write-and-quit") {
        // What the user is told of the settings, the last as the program quits.
        os::setDamagedFileListener([](const os::DamagedFile &file) { say(("told " + file.notice).toUtf8()); });
        say(registry.setValue(name, arguments.value(3)) ? "stored" : "kept");
        // Asked to, it ends as a program does that starts another in its place: without its exit handlers.
        std::string line;
        std::getline(std::cin, line);
        if (line == "end at once")
            os::exitImmediately(0);
    } else if (command == "hold-lock") {
        // As a writer of the settings does while it writes: the file named is their lock.
        const int lock = ::open(QFile::encodeName(name).constData(), O_RDWR | O_CLOEXEC);
        if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
            return 1;
        say("holding");
        awaitLine();
        ::flock(lock, LOCK_UN);
        say("free");
        awaitLine();
    } else if (command == "write-many") {
        say("ready");
        awaitLine();
        for (int round = 0; round < Rounds; ++round)
            registry.setValue(name + QString::number(round), round);
    } else if (command == "write-forever") {
        for (int round = 0;; ++round) {
            registry.setValue(name, QString(200'000, QChar('a' + round % 26)));
            if (round == 0)
                say("writing");
        }
    } else if (command == "hold") {
        os::NamedMutex mutex(name);
        const os::SharedMemory memory(name, 100);
        os::Event event(name, os::Event::Reset::Auto);
        mutex.lock();
        qstrcpy(memory.data(), "from the peer");
        say("holding");
        event.wait();
        say("signalled");
        awaitLine();
    } else if (command == "count") {
        // Opening the objects anew each round races their removal by the last holder.
        const os::SharedMemory memory("counter");
        for (int round = 0; round < Rounds * 10; ++round) {
            os::NamedMutex mutex(name);
            const std::lock_guard guard(mutex);
            const QByteArray next = QByteArray::number(QByteArray(memory.data()).toInt() + 1);
            qstrcpy(memory.data(), next);
        }
    } else if (command == "quit") {
        const os::QuitSignalWatcher watcher;
        QObject::connect(&watcher, &os::QuitSignalWatcher::quitRequested, [] { QCoreApplication::exit(7); });
        say("ready");
        return application.exec();
    }
    return 0;
}
