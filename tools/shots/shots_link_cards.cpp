// A message whose links stand alone on their lines: a file, a signed PDF, a spreadsheet the
// panel cannot show, a picture, a video, a plain link and a record link (no backend here, so
// the record settles on its underlined fallback).
#include "shot_registry.h"

#include "utils/widget_context.h"
#include "widgets/unified_markdown_widget/unified_markdown_widget.h"

#include <QVBoxLayout>

namespace solmek::shots {
namespace {

const char *kMessage = R"md(Here is everything for the spring launch.

[Spring launch plan](https://files.example.com/plans/spring-launch.pdf)

[Quarterly report](https://files.example.com/d/8812/pdf?sig=4f1c&exp=1767225600)

[Sales by branch, week 10](https://files.example.com/sheets/sales-week-10.xls)

[Menu photo](https://127.0.0.1:9/photos/spring-menu.webp)

[Kitchen tour](https://files.example.com/video/kitchen-tour.mp4)

[Supplier price list](https://greenleaf.example/prices)

[Book the photographer](/tasks/task-menu-photos)
)md";

QWidget *message(double width)
{
    auto *box = new QWidget;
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
    "link-cards-narrow", [](QWidget *) { return message(600); }, QSize(480, 760), 400);

} // namespace solmek::shots
