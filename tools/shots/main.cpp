// Renders every registered shot in light and dark mode to PNG files. Asserts nothing: the
// pictures are for people to look at.
#include "shot_registry.h"

#include "config/brand_config.h"
#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek::shots {

namespace {

// Draws one shot in one mode in a window of its own and returns whether the PNG was saved. The
// mode is set before the factory runs, so the widgets are created under it.
bool render(const Shot &shot, bool dark, const QString &dir)
{
    AppTheme::applyDarkMode(dark);
    auto *window = new QWidget();
    window->setAttribute(Qt::WA_StyledBackground);
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(24, 24, 24, 24);
    OverlayHost::install(window);
    QWidget *piece = shot.factory(window);
    if (piece) {
        layout->addWidget(piece);
        // Without a fixed size the stretch takes up spare height, so the piece is not pulled
        // taller. With one, the piece may fill the window.
        if (!shot.windowSize.isValid())
            layout->addStretch();
    }
    // The floor applies to each side separately: a hint of 150 by 300 becomes 200 by 300.
    window->resize(shot.windowSize.isValid() ? shot.windowSize : window->sizeHint().expandedTo(QSize(200, 120)));
    window->show();
    settle(shot.settleMs);
    const QString path = QDir(dir).filePath(
        QStringLiteral("%1-%2.png").arg(shot.name, dark ? QStringLiteral("dark") : QStringLiteral("light")));
    const bool ok = window->grab().save(path);
    // The window has no parent, so it is deleted here along with its layout and the piece, once
    // the picture has been taken.
    delete window;
    settle(10);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << Qt::endl;
    return ok;
}

} // namespace
} // namespace solmek::shots

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first. A
    // value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    solmek::AppFonts::ensureLoaded();
    // As the brand entry does: names and assets of this build's brand.
    solmek::BrandConfig::initialize();

    // Arguments: substrings of shot names to render (all when none); --out <dir>.
    QStringList filters;
    QString dir = QStringLiteral(SOLMEK_SHOTS_DIR);
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        // Acts at once, so the default shown is the directory as set so far: after "--out pics" it
        // prints pics.
        if (args[i] == QLatin1String("--help") || args[i] == QLatin1String("-h")) {
            QTextStream(stdout) << "Usage: shots [--out DIR] [NAME...]\n"
                                   "Renders every shot whose name contains one of the NAMEs (all shots when none)\n"
                                   "in light and dark mode to DIR/<name>-light.png and DIR/<name>-dark.png.\n"
                                   "  --out DIR   where the pictures go (default "
                                << dir
                                << ")\n"
                                   "  --help      prints this text\n";
            return 0;
        }
        // As the last argument, "--out" has no value and falls through to the unknown option error
        // with exit code 2.
        if (args[i] == QLatin1String("--out") && i + 1 < args.size())
            dir = args[++i];
        else if (args[i].startsWith(QLatin1String("--"))) {
            QTextStream(stderr) << "shots: unknown option " << args[i] << " (see --help)" << Qt::endl;
            return 2;
        } else
            filters << args[i];
    }
    // Creates missing parent directories too. If that fails, the saves fail and are counted below.
    QDir().mkpath(dir);

    int failures = 0;
    for (const auto &shot : solmek::shots::ShotRegistry::all()) {
        // Names match case-sensitively, and one matching filter is enough. Filters that match
        // nothing render nothing, and the exit code is still 0.
        const bool wanted = filters.isEmpty() || std::any_of(filters.cbegin(), filters.cend(),
                                                             [&](const QString &f) { return shot.name.contains(f); });
        if (!wanted)
            continue;
        // A failed picture does not stop the run; the rest are still rendered and the exit code
        // becomes 1.
        for (bool dark : {false, true})
            failures += solmek::shots::render(shot, dark, dir) ? 0 : 1;
    }
    return failures == 0 ? 0 : 1;
}
