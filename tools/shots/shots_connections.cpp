// Connection shots: the X link hand-off sheet over a page.
#include "shot_registry.h"

#include "features/connections/x_link_handoff_sheet.h"
#include "kit/elided_text.h"
#include "theme/app_theme.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Stands in for a page under the sheet: one heading, three plain text lines and a stretch that
// keeps them at the top. The lines are labels, so nothing reacts to a click.
QWidget *signInBackdrop()
{
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(
        new ElidedText(QStringLiteral("Welcome back"), AppTheme::headlineLarge(), &AppTheme::txtPrimary, 1));
    for (const char *line : {"Sign in with Email", "Sign in with X", "Sign in with Microsoft"})
        layout->addWidget(new ElidedText(QString::fromLatin1(line), AppTheme::bodyLarge(), &AppTheme::txtSecondary, 1));
    layout->addStretch();
    return page;
}

} // namespace

SOLMEK_SHOT(
    "x-link-handoff-sheet",
    [](QWidget *window) -> QWidget * {
        // The window is filled, sized and shown, and its events are processed, before the sheet
        // opens, so the sheet meets a page that is already laid out.
        QWidget *page = signInBackdrop();
        page->setParent(window);
        window->layout()->addWidget(page);
        window->resize(760, 560);
        window->show();
        QCoreApplication::processEvents();
        auto t = XLinkHandoffSheet::show(window);
        Q_UNUSED(t);
        // Null, because the content has already been put into the window here.
        return nullptr;
    },
    QSize(760, 560), 500);

} // namespace solmek::shots
