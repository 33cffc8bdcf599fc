// Starts the client and a bare widget window alternately and prints the medians of the time to
// their ready line, of their resident memory one second later and of the UI thread's wakeups per
// second while idle after that (and of all the client's threads), with the client's ratios to the
// bare window and the machine's load. Signed out, each
// client run has a fresh home and is ready at the end of its deferred start; signed in
// (--signed-in, a client of the local environment with the devbackend running), the runs share
// one home with a stored session and are ready at the dashboard's first refresh. Run it on an X
// display inside a D-Bus session with an unlocked keyring (bench/startup/run-startup-bench sets
// both up).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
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
    double wakeupsPerSecond = 0;
    double processWakeupsPerSecond = 0; // every thread's waits, with no preemption counted
    QStringList mapped;                 // libraries of interest the process maps once it is ready
    QString breakdown;                  // resident memory by mapping, with --breakdown
};

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The machine's load averages over 1, 5 and 15 minutes: the runs share the machine with whatever
// else runs, and the ratios to the bare window, measured in turn with it, are what compares.
QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly))
        return u"unknown"_s;
    return QString::fromLatin1(file.readAll()).section(u' ', 0, 2);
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

// The GL driver, the web engine, the media framework and the sound server: none should be in a freshly started client. The
// GL dispatch libraries (libGLX, libEGL) come with QtGui itself and load no driver.
QStringList mappedOf(qint64 pid)
{
    QFile maps(u"/proc/%1/maps"_s.arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = maps.readAll();
    QStringList found;
    for (const char *name :
         {"libLLVM", "swrast", "_dri.so", "libgallium", "libGLX_mesa", "libEGL_mesa", "libQt6OpenGL", "libQt6WebEngine",
          "libQt6Quick", "libQt6Qml", "libQt6Multimedia", "libQt6Pdf", "libgst", "libpulse", "libasound"}) {
        if (text.contains(name))
            found << QString::fromLatin1(name);
    }
    return found;
}

// Resident memory by mapping (files by name, anonymous memory as the heap, the stacks and the rest), largest first:
// where the memory over the bare window's goes.
QString breakdownOf(qint64 pid)
{
    QFile smaps(u"/proc/%1/smaps"_s.arg(pid));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    struct Use {
        double rss = 0, privateDirty = 0;
    };
    QHash<QString, Use> uses;
    QString current;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            current = fields.size() >= 6 ? QString::fromUtf8(fields.mid(5).join(' ')) : u"[anonymous]"_s;
            continue;
        }
        if (fields.size() < 2)
            continue;
        if (fields[0] == "Rss:")
            uses[current].rss += fields[1].toDouble() / 1024.0;
        else if (fields[0] == "Private_Dirty:")
            uses[current].privateDirty += fields[1].toDouble() / 1024.0;
    }
    QList<std::pair<QString, Use>> sorted;
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        sorted.append({it.key(), it.value()});
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.second.rss > b.second.rss; });
    QString text;
    for (const auto &[name, use] : std::as_const(sorted)) {
        if (use.rss < 0.2)
            break;
        text +=
            u"  %1 MB (%2 private dirty)  %3\n"_s.arg(use.rss, 6, 'f', 1).arg(use.privateDirty, 5, 'f', 1).arg(name);
    }
    return text;
}

// Context switches of the process's main thread: each is a wake-up of the UI thread or a wait.
qint64 mainThreadSwitches(qint64 pid)
{
    QFile status(u"/proc/%1/task/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

// Voluntary context switches of every thread of the process: each is one of its threads going
// back to sleep after it woke, whatever woke it (a preemption under load is not one).
qint64 processWakeups(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(u"/proc/%1/task"_s.arg(pid));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + u"/status"_s));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A process environment whose home and data folders are all in `homePath`, on the real display.
QProcessEnvironment environmentIn(const QString &homePath)
{
    const QDir home(homePath);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, home.path());
    env.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u".config"_s));
    env.insert(u"XDG_DATA_HOME"_s, home.filePath(u".local/share"_s));
    env.insert(u"XDG_CACHE_HOME"_s, home.filePath(u".cache"_s));
    env.remove(u"QT_QPA_PLATFORM"_s);
    return env;
}

constexpr int kIdleSettleMs = 3000;
constexpr int kIdleMs = 3000;

// One start in `homePath`, or in a fresh home when it is empty.
// With a `wrapper`, the program is started through it (a profiler, say) and asked to end before it is killed.
std::optional<Sample> runOnce(const QString &program, const QList<QByteArray> &readyLines, int settleMs,
                              const QString &homePath = {}, bool breakdown = false, const QString &wrapper = {})
{
    QTemporaryDir fresh;
    if (!fresh.isValid())
        return std::nullopt;
    QProcess process;
    process.setProcessEnvironment(environmentIn(homePath.isEmpty() ? fresh.path() : homePath));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    QByteArray err;
    QEventLoop loop;
    QElapsedTimer clock;
    double readyMs = -1;
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop, [&] {
        err += process.readAllStandardError();
        if (readyMs < 0 && std::any_of(readyLines.begin(), readyLines.end(),
                                       [&](const QByteArray &line) { return err.contains(line); })) {
            readyMs = double(clock.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    clock.start();
    if (wrapper.isEmpty())
        process.start(program, QStringList());
    else
        process.start(wrapper, {program});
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
    if (breakdown)
        sample.breakdown = breakdownOf(process.processId());
    if (settleMs > 0) {
        // Idle: loads answered and entrance animations over.
        wait(kIdleSettleMs);
        const qint64 before = mainThreadSwitches(process.processId());
        const qint64 processBefore = processWakeups(process.processId());
        wait(kIdleMs);
        sample.wakeupsPerSecond = double(mainThreadSwitches(process.processId()) - before) * 1000.0 / kIdleMs;
        sample.processWakeupsPerSecond = double(processWakeups(process.processId()) - processBefore) * 1000.0 / kIdleMs;
    }
    if (!wrapper.isEmpty()) {
        process.terminate();
        process.waitForFinished(30000);
    }
    process.kill();
    process.waitForFinished();
    return sample;
}

void xdotool(const QStringList &args, QByteArray *output = nullptr)
{
    QProcess p;
    p.start(u"xdotool"_s, args);
    p.waitForFinished(10000);
    if (output)
        *output = p.readAllStandardOutput();
}

// A first start in `homePath` signed in the way a person does: the demo account typed into the
// sign-in page (fields found at the default window's layout). The client keeps the session and
// its user for the next start, as after a day's use.
bool signInOnce(const QString &program, const QString &homePath, const QByteArray &signedOutReady)
{
    QProcess process;
    process.setProcessEnvironment(environmentIn(homePath));
    process.setStandardOutputFile(QProcess::nullDevice());
    QByteArray err;
    QObject::connect(&process, &QProcess::readyReadStandardError, [&] { err += process.readAllStandardError(); });
    process.start(program, QStringList());
    if (!process.waitForStarted())
        return false;
    const auto waitFor = [&](const QByteArray &line, int ms) {
        QElapsedTimer clock;
        clock.start();
        while (!err.contains(line) && clock.elapsed() < ms && process.state() == QProcess::Running)
            wait(100);
        return err.contains(line);
    };
    bool ok = waitFor(signedOutReady, 30000);
    if (ok) {
        wait(500);
        QByteArray windows;
        xdotool(
            {u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(process.processId()), u"--name"_s, u"."_s},
            &windows);
        const QString window = QString::fromLatin1(windows).split(u'\n', Qt::SkipEmptyParts).value(0);
        QByteArray geometry;
        xdotool({u"getwindowgeometry"_s, u"--shell"_s, window}, &geometry);
        int x = 0, y = 0, width = 0;
        for (const QByteArray &line : geometry.split('\n')) {
            if (line.startsWith("X="))
                x = line.mid(2).toInt();
            else if (line.startsWith("Y="))
                y = line.mid(2).toInt();
            else if (line.startsWith("WIDTH="))
                width = line.mid(6).toInt();
        }
        const QString cx = QString::number(x + width / 2);
        xdotool({u"mousemove"_s, cx, QString::number(y + 419), u"click"_s, u"1"_s});
        xdotool({u"type"_s, u"--delay"_s, u"5"_s, u"demo@solmek.test"_s});
        xdotool({u"mousemove"_s, cx, QString::number(y + 491), u"click"_s, u"1"_s});
        xdotool({u"type"_s, u"--delay"_s, u"5"_s, u"demo-password"_s});
        xdotool({u"key"_s, u"Return"_s});
        ok = waitFor("[PostAuthNav] Operator going to dashboard", 30000);
        // The session and the dashboard's modules are stored as it loads.
        wait(3000);
    }
    process.kill();
    process.waitForFinished();
    if (!ok)
        QTextStream(stderr) << "the sign-in before the signed-in runs did not reach the dashboard:\n"
                            << err << Qt::endl;
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool signedIn = args.removeAll(u"--signed-in"_s) > 0;
    const bool breakdown = args.removeAll(u"--breakdown"_s) > 0;
    QString wrapper;
    for (qsizetype i = args.size() - 1; i >= 0; --i) {
        if (args[i].startsWith(u"--wrapper="_s))
            wrapper = args.takeAt(i).mid(10);
    }
    if (args.size() < 3 || qEnvironmentVariableIsEmpty("DISPLAY")) {
        QTextStream(stderr) << "usage: " << args.value(0)
                            << " <client> <bare window> [runs] [--signed-in] [--breakdown] [--wrapper=<program>]\n"
                            << "on an X display (DISPLAY) inside a D-Bus session with an unlocked keyring;\n"
                            << "--signed-in: a client of the local environment, the devbackend running;\n"
                            << "--breakdown: the last runs' resident memory by mapping;\n"
                            << "--wrapper: the client started as `<program> <client>` (scripts/startup-order)"
                            << Qt::endl;
        return 2;
    }
    const QString client = args[1];
    const QString bare = args[2];
    const int runs = args.size() > 3 ? std::max(1, args[3].toInt()) : 7;
    const QByteArray signedOutReady = QStringLiteral("[MAIN] ✅ Deferred initialization complete").toUtf8();
    // The dashboard's first cards: from its refresh, or straight from the feed's cache.
    const QList<QByteArray> clientReady =
        signedIn ? QList<QByteArray>{"[V2Dashboard] refresh:", "[WidgetOrchestrator] Collected"}
                 : QList<QByteArray>{signedOutReady};
    const QList<QByteArray> bareReady{"[BARE] first frame"};

    // Signed in: one home for every run, signed in once before them.
    QTemporaryDir sharedHome;
    QString clientHome;
    if (signedIn) {
        clientHome = sharedHome.path();
        if (!signInOnce(client, clientHome, signedOutReady))
            return 1;
    }

    out() << "load before the runs: " << loadAverage() << Qt::endl;
    QList<double> clientMs, bareMs, clientMb, bareMb, clientWakeups, bareWakeups, clientProcessWakeups;
    QStringList clientMapped;
    QString clientBreakdown, bareBreakdown;
    for (int i = 0; i < runs; ++i) {
        const bool last = breakdown && i == runs - 1;
        const auto c = runOnce(client, clientReady, 1000, clientHome, last, wrapper);
        const auto b = runOnce(bare, bareReady, 1000, {}, last);
        if (!c || !b)
            return 1;
        clientMs << c->readyMs;
        clientMb << c->rssMb;
        clientWakeups << c->wakeupsPerSecond;
        clientProcessWakeups << c->processWakeupsPerSecond;
        bareMs << b->readyMs;
        bareMb << b->rssMb;
        bareWakeups << b->wakeupsPerSecond;
        clientBreakdown = c->breakdown;
        bareBreakdown = b->breakdown;
        for (const QString &lib : c->mapped) {
            if (!clientMapped.contains(lib))
                clientMapped << lib;
        }
        out() << u"run %1: client %2 ms %3 MB %4 wakeups/s | bare %5 ms %6 MB %7 wakeups/s | load %8"_s.arg(i + 1)
                     .arg(c->readyMs, 0, 'f', 1)
                     .arg(c->rssMb, 0, 'f', 1)
                     .arg(c->wakeupsPerSecond, 0, 'f', 1)
                     .arg(b->readyMs, 0, 'f', 1)
                     .arg(b->rssMb, 0, 'f', 1)
                     .arg(b->wakeupsPerSecond, 0, 'f', 1)
                     .arg(loadAverage())
              << Qt::endl;
    }
    const double ms = median(clientMs), bms = median(bareMs), mb = median(clientMb), bmb = median(bareMb);
    out() << (signedIn ? "signed in, to the dashboard's first cards\n" : "signed out, to the deferred start's end\n");
    out() << "load after the runs: " << loadAverage() << " (1, 5 and 15 min)" << Qt::endl;
    out() << u"median time to ready: client %1 ms, bare window %2 ms, ratio %3"_s.arg(ms, 0, 'f', 1)
                 .arg(bms, 0, 'f', 1)
                 .arg(bms > 0 ? ms / bms : 0, 0, 'f', 2)
          << Qt::endl;
    out() << u"median resident memory 1 s later: client %1 MB, bare window %2 MB, ratio %3"_s.arg(mb, 0, 'f', 1)
                 .arg(bmb, 0, 'f', 1)
                 .arg(bmb > 0 ? mb / bmb : 0, 0, 'f', 2)
          << Qt::endl;
    out() << u"median wakeups of the idle UI thread, 4 to 7 s after ready: client %1/s, bare window %2/s"_s
                 .arg(median(clientWakeups), 0, 'f', 1)
                 .arg(median(bareWakeups), 0, 'f', 1)
          << Qt::endl;
    out() << u"median wakeups of all the client's threads (waits, no preemptions), 4 to 7 s after ready: %1/s"_s.arg(
                 median(clientProcessWakeups), 0, 'f', 1)
          << Qt::endl;
    out() << "client maps: "
          << (clientMapped.isEmpty() ? u"none of the watched libraries"_s : clientMapped.join(u", "_s)) << Qt::endl;
    if (breakdown)
        out() << "client's resident memory by mapping, last run:\n"
              << clientBreakdown << "bare window's, last run:\n"
              << bareBreakdown << Qt::flush;
    return 0;
}
