// Starts the client and a bare widget window alternately, each in a fresh home, and prints the
// medians of the time to their ready line and of their resident memory one second later, with
// the client's ratios to the bare window. Run it on an X display inside a D-Bus session with an
// unlocked keyring (bench/startup/run-startup-bench sets both up).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Sample {
    double readyMs = 0;
    double rssMb = 0;
    QStringList mapped; // libraries of interest the process maps once it is ready
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double rssMbOf(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The GL driver and the web engine's libraries: none should be in a freshly started client. The
// GL dispatch libraries (libGLX, libEGL) come with QtGui itself and load no driver.
QStringList mappedOf(qint64 pid)
{
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = maps.readAll();
    QStringList found;
    for (const char *name : {"libLLVM", "swrast", "_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libQt6OpenGL",
                             "libQt6WebEngine", "libQt6Quick", "libQt6Qml"}) {
        if (text.contains(name))
            found << QString::fromLatin1(name);
    }
    return found;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<Sample> runOnce(const QString &program, const QByteArray &readyLine, int settleMs)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u".cache"_s));
    env.remove(u"QT_QPA_PLATFORM"_s);

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    QByteArray err;
    QEventLoop loop;
    QElapsedTimer clock;
    double readyMs = -1;
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        err += process.readAllStandardError();
        if (readyMs < 0 && err.contains(readyLine)) {
            readyMs = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    process.start(program, QStringList());
    loop.exec();
    if (readyMs < 0) {
        process.kill();
        process.waitForFinished();
        QTextStream(stderr) << "no ready line from " << program << ":\n" << err << Qt::endl;
        return std::nullopt;
    }
    wait(settleMs);
    Sample sample;
    sample.readyMs = readyMs;
    sample.rssMb = rssMbOf(process.processId());
    sample.mapped = mappedOf(process.processId());
    process.kill();
    process.waitForFinished();
    return sample;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || qEnvironmentVariableIsEmpty("DISPLAY")) {
        QTextStream(stderr) << "usage: " << args.value(0) << " <client> <bare window> [runs]\n"
                            << "on an X display (DISPLAY) inside a D-Bus session with an unlocked keyring" << Qt::endl;
        return 2;
    }
    const QString client = args[1];
    const QString bare = args[2];
    const int runs = args.size() > 3 ? std::max(1, args[3].toInt()) : 7;
    const QByteArray clientReady = QStringLiteral("[MAIN] ✅ Deferred initialization complete").toUtf8();
    const QByteArray bareReady = "[BARE] first frame";

    QList<double> clientMs, bareMs, clientMb, bareMb;
    QStringList clientMapped;
    for (int i = 0; i < runs; ++i) {
        const auto c = runOnce(client, clientReady, 1000);
        const auto b = runOnce(bare, bareReady, 1000);
        if (!c || !b)
            return 1;
        clientMs << c->readyMs;
        clientMb << c->rssMb;
        bareMs << b->readyMs;
        bareMb << b->rssMb;
        for (const QString &lib : c->mapped) {
            if (!clientMapped.contains(lib))
                clientMapped << lib;
        }
        out() << u"run %1: client %2 ms %3 MB | bare %4 ms %5 MB"_s.arg(i + 1)
                     .arg(c->readyMs, 0, 'f', 1)
                     .arg(c->rssMb, 0, 'f', 1)
                     .arg(b->readyMs, 0, 'f', 1)
                     .arg(b->rssMb, 0, 'f', 1)
              << Qt::endl;
    }
    const double ms = median(clientMs), bms = median(bareMs), mb = median(clientMb), bmb = median(bareMb);
    out() << u"median time to ready: client %1 ms, bare window %2 ms, ratio %3"_s.arg(ms, 0, 'f', 1)
                 .arg(bms, 0, 'f', 1)
                 .arg(bms > 0 ? ms / bms : 0, 0, 'f', 2)
          << Qt::endl;
    out() << u"median resident memory 1 s later: client %1 MB, bare window %2 MB, ratio %3"_s.arg(mb, 0, 'f', 1)
                 .arg(bmb, 0, 'f', 1)
                 .arg(bmb > 0 ? mb / bmb : 0, 0, 'f', 2)
          << Qt::endl;
    out() << "client maps: " << (clientMapped.isEmpty() ? u"no GL or web engine library"_s : clientMapped.join(u", "_s))
          << Qt::endl;
    return 0;
}
