// A message whose links stand alone on their lines: a file, a signed PDF, a spreadsheet the
// panel cannot show, a picture, a video, a web address; and one of record links, which answer
// from fixtures here (a subject has no fetch and settles on its underlined fallback).
#include "shot_registry.h"

#include "features/chat/link_cards/entity_link_card.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "utils/widget_context.h"

#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Builds two chat messages from markdown and registers three shots of them. The message of files
// and addresses is taken at two media widths, the message of record links once. Both builders
// return a box without a parent that holds the markdown widget and a stretch below it, so the text
// keeps to the top of the window. The record shot first installs a fetch that answers from fixed
// data, and only then makes the widget that holds the links.
const char *kMessage = R"md(Here is everything for the spring launch.

[Spring launch plan](https://files.example.com/plans/spring-launch.pdf)

[Quarterly report](https://files.example.com/d/8812/pdf?sig=4f1c&exp=1767225600)

[Sales by branch, week 10](https://files.example.com/sheets/sales-week-10.xls)

[Menu photo](https://127.0.0.1:9/photos/spring-menu.webp)

[Kitchen tour](https://files.example.com/video/kitchen-tour.mp4)

[Supplier price list](https://greenleaf.example/prices)

)md";

// The blank lines matter: markdown joins neighbouring lines into one paragraph, and then no link
// would stand alone.
const char *kRecords = R"md(Here is where things stand.

[Book the photographer](/tasks/task-menu-photos)

[Spring plates goal](/goals/goal-spring-plates)

[Weekend staffing rule](/decisions/dec-weekend-staff)

[Riverside weekly report](/reports/rep-weekly-riverside)

[Anita Roy](/contacts/contact-anita)

[Riverside branch](/subjects/sub-riverside)
)md";

// Answers by the kind of link alone; both strings are ignored, so two links of one kind would show
// the same record. It never awaits anything, so it runs to its end without suspending.
QCoro::Task<std::optional<EntityDisplay>> fixtureRecord(LinkKind kind, QString, QString)
{
    switch (kind) {
    case LinkKind::task:
        co_return EntityDisplay{QStringLiteral("Book the photographer for the spring menu"),
                                QStringLiteral("Working on it - due 5 Mar")};
    case LinkKind::goal:
        co_return EntityDisplay{QStringLiteral("Sell 600 spring plates in the launch week"),
                                QStringLiteral("On pace - by 7 Apr")};
    case LinkKind::decision:
        co_return EntityDisplay{QStringLiteral("Add a second cook on weekend evenings when bookings pass 80"),
                                QStringLiteral("Active - triggered 3 times")};
    case LinkKind::report:
        co_return EntityDisplay{QStringLiteral("Riverside branch"), QStringLiteral("Riverside branch - Weekly")};
    case LinkKind::contact:
        co_return EntityDisplay{QStringLiteral("Anita Roy"), QStringLiteral("Sales lead at Greenleaf Dairy")};
    // Other kinds fall through to the empty optional below, which means there is no record to
    // show.
    default: break;
    }
    co_return std::nullopt;
}

QWidget *records()
{
    // Set on the class and not on one card, and not put back afterwards, so it stays in force for
    // whatever is built later in the same process.
    EntityLinkCard::setFetchForPreviews(&fixtureRecord);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(
        new UnifiedMarkdownWidget(QString::fromUtf8(kRecords), MarkdownWidgetVariant::conversation, {}, box));
    layout->addStretch();
    return box;
}

QWidget *message(double width)
{
    auto *box = new QWidget;
    // Set before the markdown widget exists, so the width is already there while its children are
    // being built. It is independent of the window: the wide shot pairs 1200 with a window of 640,
    // the narrow one 600 with 480.
    WidgetContext::setMediaWidth(box, width);
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(
        new UnifiedMarkdownWidget(QString::fromUtf8(kMessage), MarkdownWidgetVariant::conversation, {}, box));
    layout->addStretch();
    return box;
}

} // namespace

SOLMEK_SHOT(
    "link-cards-wide", [](QWidget *) { return message(1200); }, QSize(640, 720), 400);
SOLMEK_SHOT(
    "link-cards-records", [](QWidget *) { return records(); }, QSize(640, 560), 200);
SOLMEK_SHOT(
    "link-cards-narrow", [](QWidget *) { return message(600); }, QSize(480, 760), 400);

} // namespace solmek::shots
