// A page shown in light and switched to dark must look as the page built in dark: every colour,
// palette, style sheet and picture a widget took when it was built is taken again on the change.
#include "shot_registry.h"

#include "config/brand_config.h"
#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

// The shot in a window as tools/shots frames it, shown and settled.
std::unique_ptr<QWidget> showShot(const shots::Shot &shot)
{
    auto window = std::make_unique<QWidget>();
    window->setAttribute(Qt::WA_StyledBackground);
    window->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(24, 24, 24, 24);
    OverlayHost::install(window.get());
    if (QWidget *piece = shot.factory(window.get())) {
        layout->addWidget(piece);
        if (!shot.windowSize.isValid())
            layout->addStretch();
    }
    window->resize(shot.windowSize.isValid() ? shot.windowSize : window->sizeHint().expandedTo(QSize(200, 120)));
    window->show();
    shots::settle(shot.settleMs);
    return window;
}

const shots::Shot *findShot(const QString &name)
{
    const auto &all = shots::ShotRegistry::all();
    const auto found = std::find_if(all.begin(), all.end(), [&](const shots::Shot &s) { return s.name == name; });
    return found == all.end() ? nullptr : &*found;
}

// Whether two channels differ by more than what antialiasing and text rendering leave.
bool differs(QRgb a, QRgb b)
{
    constexpr int kChannel = 40;
    return std::abs(qRed(a) - qRed(b)) > kChannel || std::abs(qGreen(a) - qGreen(b)) > kChannel ||
           std::abs(qBlue(a) - qBlue(b)) > kChannel;
}

// Where the spinners and shimmers of `window` are drawn: they turn with the clock, so the two
// pictures catch them at different points of their turn whatever the mode.
QRegion turningParts(const QWidget *window)
{
    QRegion region;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        for (const char *turning :
             {"solmek::CircularLoader", "solmek::LoadingIndicator", "solmek::PaginationLoadingIndicator",
              "solmek::ShimmerLoader", "solmek::PanelBusySpinner"}) {
            if (w->inherits(turning)) {
                region += QRect(w->mapTo(window, QPoint()), w->size());
                break;
            }
        }
    }
    return region;
}

} // namespace

class LiveThemeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        BrandConfig::initialize();
    }
    void cleanup() { AppTheme::applyDarkMode(false); }

    void switchedToDarkLooksBuiltInDark_data()
    {
        QTest::addColumn<QString>("shot");
        // A survey over other shots: SOLMEK_LIVE_THEME_SHOTS names them (comma-separated, or "all").
        const QString survey = qEnvironmentVariable("SOLMEK_LIVE_THEME_SHOTS");
        if (!survey.isEmpty()) {
            QStringList names = survey.split(u',', Qt::SkipEmptyParts);
            if (survey == u"all"_s) {
                names.clear();
                for (const shots::Shot &s : shots::ShotRegistry::all())
                    names << s.name;
            }
            for (const QString &name : std::as_const(names))
                QTest::newRow(qPrintable(name)) << name.trimmed();
            return;
        }
        // The dashboard's briefing and tiles, the broadcast pages with their badges, and the chip
        // kinds of the kit and the tasks.
        for (const char *shot :
             {"dashboard-briefing-one-card", "dashboard-briefing-last-week", "dashboard-briefing-last-week-narrow",
              "dashboard-focused-subject", "dashboard-tile-bodies", "dashboard-tile-rows", "broadcasts-activity",
              "broadcasts-requests", "broadcast-saga-posts", "kit-elegant-tones", "kit2a-table", "tasks-tag-chips",
              "tasks-status-pills",
              // Sheets over the window's picture, the wizards' fields, the panel's document views,
              // search fills, button inks, glyphs, chips, placeholders and labels coloured once.
              "sheet", "dashboard-tracking-health", "wizard-mailgun-entry", "artifact-panel-pdf-failed",
              "artifact-panel-docx", "artifact-panel-audio-failed", "document-picker", "connection-settings",
              "pending-detail-error", "competitors-page", "competitors-section-placeholder", "messaging-inbox-all",
              "messaging-thread-whatsapp", "chat-screen-error", "lab-saas-step9", "check-ins-list",
              "conversation-accordions"})
            QTest::newRow(shot) << QString::fromLatin1(shot);
    }
    void switchedToDarkLooksBuiltInDark()
    {
        QFETCH(QString, shot);
        const shots::Shot *found = findShot(shot);
        QVERIFY2(found, qPrintable(shot + u" is no shot"_s));

        AppTheme::applyDarkMode(false);
        std::unique_ptr<QWidget> live = showShot(*found);
        AppTheme::applyDarkMode(true);
        shots::settle(found->settleMs);
        const QImage switched = live->grab().toImage().convertToFormat(QImage::Format_RGB32);

        std::unique_ptr<QWidget> fresh = showShot(*found);
        const QImage built = fresh->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(switched.size(), built.size());

        // Where they differ, the widgets drawn there (the deepest under each pixel), most first.
        const QRegion turning = turningParts(live.get()) + turningParts(fresh.get());
        qsizetype different = 0;
        QHash<QString, int> where;
        for (int y = 0; y < built.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(switched.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(built.constScanLine(y));
            for (int x = 0; x < built.width(); ++x) {
                if (!differs(a[x], b[x]) || turning.contains(QPoint(x, y)))
                    continue;
                ++different;
                const QWidget *w = live->childAt(x, y);
                ++where[w ? QStringLiteral("%1 \"%2\" at %3,%4")
                                .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                                .arg(w->mapTo(live.get(), QPoint()).x())
                                .arg(w->mapTo(live.get(), QPoint()).y())
                          : u"window"_s];
            }
        }
        // Room for a caret's blink, never for a badge or a glyph in the wrong colour.
        constexpr qsizetype allowed = 32;
        QList<std::pair<int, QString>> ranked;
        for (auto it = where.cbegin(); it != where.cend(); ++it)
            ranked.append({it.value(), it.key()});
        std::sort(ranked.begin(), ranked.end(), std::greater<>());
        QStringList report;
        for (int i = 0; i < ranked.size() && i < 6; ++i)
            report << QStringLiteral("%1 px in %2").arg(ranked.at(i).first).arg(ranked.at(i).second);
        // For a look at a failure: SOLMEK_LIVE_THEME_OUT names a folder for both pictures.
        if (const QString out = qEnvironmentVariable("SOLMEK_LIVE_THEME_OUT"); different > allowed && !out.isEmpty()) {
            switched.save(out + u'/' + shot + u"-switched.png"_s);
            built.save(out + u'/' + shot + u"-built.png"_s);
        }
        QVERIFY2(different <= allowed, qPrintable(QStringLiteral("%1 pixels differ from the page built in dark:\n%2")
                                                      .arg(different)
                                                      .arg(report.join(u'\n'))));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    LiveThemeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_live_theme.moc"
