// Report page shots against the devbackend's reports: a full weekly memo, a quiet period, a
// body that did not read and the error view.
#include "shot_registry.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/reports/report_detail_page.h"
#include "report_routes.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;

namespace solmek::shots {
namespace {

// The lambda behind the static pointer runs on the first call alone: it starts one backend, owned
// by the application object, and installs the report routes. Later calls return the same server,
// so the four shots here share one origin.
FakeBackend &reportsBackend()
{
    static FakeBackend *backend = [] {
        auto *b = new FakeBackend(qApp);
        // A failed listen is only logged and the backend is still returned, so this warning is the
        // clue when the pictures show no report.
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        solmek::test::installReportRoutes(*b);
        return b;
    }();
    return *backend;
}

ReportDetailPage *reportPage(QWidget *window, const QString &id, QSize size)
{
    // The base URLs are switched before the page exists, so a request it sends while being built
    // already goes to the fake origin.
    EnvConfig::setAllBaseUrlsForTesting(reportsBackend().origin());
    QTimer::singleShot(2500, qApp, [] { EnvConfig::setAllBaseUrlsForTesting(QString()); });
    window->resize(size);
    return new ReportDetailPage(id);
}

} // namespace

SOLMEK_SHOT(
    "report-full", [](QWidget *w) { return reportPage(w, u"rep-bistro-w"_s, QSize(1200, 2400)); }, QSize(1200, 2400),
    1200);
SOLMEK_SHOT(
    "report-quiet", [](QWidget *w) { return reportPage(w, u"rep-quiet"_s, QSize(1000, 600)); }, QSize(1000, 600), 1000);
SOLMEK_SHOT(
    "report-missing-body", [](QWidget *w) { return reportPage(w, u"rep-unreadable"_s, QSize(1000, 600)); },
    QSize(1000, 600), 1000);
SOLMEK_SHOT(
    "report-error", [](QWidget *w) { return reportPage(w, u"rep-gone"_s, QSize(1000, 600)); }, QSize(1000, 600), 1000);

} // namespace solmek::shots
