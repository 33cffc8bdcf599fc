// Assistant-written markdown in each variant: headings, lists, a table, code with its copy
// button, the rating and why-this-matters boxes and a URL box.
#include "shot_registry.h"

#include "features/chat/markdown/unified_markdown_widget.h"

#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Renders one fixed answer in four markdown variants, one shot for each. The four shots share this
// text and one builder, so what differs between the pictures comes from the variant and not from
// the content. An element added here therefore shows up in all four, and their heights may need to
// grow with it.
const char *kAnswer = R"md(## Your week at a glance

Here is what stands out for **Acme Renovations** this week, with a [source](https://example.com/week) and `inline code`.

### Priorities

1. Close the *Harbor Street* kitchen proposal by Thursday.
2. Follow up with the leads from the home show:
   - Dana Whitfield (bathroom remodel)
   - Marco Ruiz
3. Review the supplier invoice that came in ~~twice~~ on Monday.

| Lead | Stage | Value |
|---|---|---:|
| Dana Whitfield | Qualified | $18,400 |
| Marco Ruiz | New | $9,200 |
| Priya Natarajan | Proposal | $31,000 |
| Harbor Street | Negotiation | $46,500 |

```python
def follow_up(leads):
    # only the ones we have not called yet
    return [l for l in leads if not l.get("called")]
```

**Relevance**: 8/10

**Why This Matters**: two of the four open deals expire this month.

https://docs.example.com/pricing/2026/renovation-rates-and-margins-q1-final.xlsx

---

###### Figures are estimates.
)md";

// The returned box has no parent, so the caller takes it over; the box in turn owns the layout and
// the widget.
QWidget *markdown(MarkdownWidgetVariant variant)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new UnifiedMarkdownWidget(QString::fromUtf8(kAnswer), variant, {}, box));
    // Takes up the spare height, so the answer is not spread out when the window is taller than
    // the text.
    layout->addStretch();
    return box;
}

} // namespace

// The four windows share the width of 760, so lines wrap within the same space; only the height is
// fitted to the variant.
SOLMEK_SHOT(
    "markdown-conversation", [](QWidget *) { return markdown(MarkdownWidgetVariant::conversation); }, QSize(760, 1180),
    50);
SOLMEK_SHOT(
    "markdown-digest", [](QWidget *) { return markdown(MarkdownWidgetVariant::digest); }, QSize(760, 1240), 50);
SOLMEK_SHOT(
    "markdown-compact", [](QWidget *) { return markdown(MarkdownWidgetVariant::compact); }, QSize(760, 1100), 50);
SOLMEK_SHOT(
    "markdown-standard", [](QWidget *) { return markdown(MarkdownWidgetVariant::standard); }, QSize(760, 1200), 50);

} // namespace solmek::shots
