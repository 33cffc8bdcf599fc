// The console panel: empty, with lines of every level, filtered to warnings and errors with a
// text, and just after "Copy all"; each at its smallest and largest height.
#include "shot_registry.h"

#include "fake_clipboard.h"
#include "kit/glyph_button.h"
#include "services/logging/console_log_service.h"
#include "shell/debug_console.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace solmek::shots {
namespace {

// Empty skips the seeding; the other three start from the same lines and differ in what is clicked
// afterwards.
enum class ConsoleState { empty, mixed, filtered, copied };

// Records 30 ticks and then nine varied lines, 39 in all. The order counts, as the varied lines
// come last and so are the newest.
void seedLines()
{
    ConsoleLogService &log = ConsoleLogService::instance();
    for (int i = 0; i < 30; ++i)
        log.record(LogLevel::info, QStringLiteral("[Poll] tick %1").arg(i));
    log.record(LogLevel::debug, QStringLiteral("[Router] go /dashboard"));
    log.record(LogLevel::info, QStringLiteral("[AppVersion] v1.4.2 (120)"));
    log.record(LogLevel::info, QStringLiteral("[UpdateService] Checking for updates"));
    log.record(LogLevel::info, QStringLiteral("[DioClient] GET /dashboard/menu-counts Authorization: Bearer abc.def"));
    log.record(LogLevel::warning,
               QStringLiteral("[Messaging] All selected platforms are unsupported, showing coming soon"));
    // Recorded as info although the text tells of a failure, so level and wording can be told
    // apart.
    log.record(LogLevel::info, QStringLiteral("[MenuCountsBus] fetch failed: Connection refused"));
    // This error and the warning after it are the lines meant for the filtered shot: both carry a
    // high enough level and the word Update. The messaging warning above lacks the word, and the
    // "Checking for updates" line is only info.
    log.record(LogLevel::error, QStringLiteral("[UpdateService] Update check failed: version is not a string"));
    log.record(LogLevel::warning, QStringLiteral("[UpdateService] Download slow, retrying the manifest"));
    log.record(LogLevel::info,
               QStringLiteral("[TeamContext] Set current team leader-1 with a very long line that runs past the "
                              "panel's width so that it is cut with an ellipsis at its end"));
}

QWidget *console(ConsoleState state, double height)
{
    // The panel is handed a pointer to this clipboard and lives on after the function returns, so
    // the clipboard has to be static. It also keeps the copied shot from writing to the system
    // clipboard.
    static test::FakeClipboard clipboard;
    // The log service is one instance for the whole process. Without the clear, lines from an
    // earlier shot would show up in the empty state and pile up in the others.
    ConsoleLogService::instance().clear();
    if (state != ConsoleState::empty)
        seedLines();
    // Both callbacks do nothing, so the panel keeps the height it is given here.
    auto *panel = new DebugConsole([] {}, height, [](double) {});
    // Must come before the copy click below, which would otherwise not reach the fake clipboard.
    panel->setClipboard(&clipboard);
    if (state == ConsoleState::filtered) {
        // The level chip and the text field are used together, so a line has to pass both to stay
        // in view.
        panel->chip(QStringLiteral("WRN"))->click();
        panel->filterField()->setText(QStringLiteral("update"));
    }
    if (state == ConsoleState::copied)
        panel->copyButton()->click();
    return panel;
}

} // namespace

// Every shot is 40 pixels higher than its panel: 160 for the 120 panel and 640 for the 600 one.
SOLMEK_SHOT(
    "console-empty-120", [](QWidget *) { return console(ConsoleState::empty, 120); }, QSize(1000, 160), 100);
SOLMEK_SHOT(
    "console-mixed-120", [](QWidget *) { return console(ConsoleState::mixed, 120); }, QSize(1000, 160), 100);
SOLMEK_SHOT(
    "console-filtered-120", [](QWidget *) { return console(ConsoleState::filtered, 120); }, QSize(1000, 160), 100);
SOLMEK_SHOT(
    "console-copied-120", [](QWidget *) { return console(ConsoleState::copied, 120); }, QSize(1000, 160), 100);
SOLMEK_SHOT(
    "console-empty-600", [](QWidget *) { return console(ConsoleState::empty, 600); }, QSize(1000, 640), 100);
SOLMEK_SHOT(
    "console-mixed-600", [](QWidget *) { return console(ConsoleState::mixed, 600); }, QSize(1000, 640), 100);
SOLMEK_SHOT(
    "console-filtered-600", [](QWidget *) { return console(ConsoleState::filtered, 600); }, QSize(1000, 640), 100);
SOLMEK_SHOT(
    "console-copied-600", [](QWidget *) { return console(ConsoleState::copied, 600); }, QSize(1000, 640), 100);

} // namespace solmek::shots
