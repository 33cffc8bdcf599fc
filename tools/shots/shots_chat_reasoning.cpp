// The reasoning box above an answer: live (thinking, a trail of steps with sources, a status
// line) and settled (the duration alone, closed, opened onto steps and sources, opened onto
// reasoning text).
#include "shot_registry.h"

#include "features/chat/reasoning_box.h"
#include "theme/app_theme.h"

#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Shows the reasoning box in seven states, each described by a filled-in ReasoningBox::Inputs. The
// small builders turn text into the JSON objects that the box takes as steps and sources, and the
// live and settled pictures draw on the same two lists, so an edit to a list changes both. The
// live boxes set isStreaming and the settled ones set hasContent; no box here sets both. Boxes
// that should appear open are toggled after they are built, before they go into the column.
QJsonObject step(const char *message, const char *icon)
{
    return {{QStringLiteral("message"), QString::fromUtf8(message)}, {QStringLiteral("icon"), QString::fromUtf8(icon)}};
}

// A null state leaves the key out altogether, which is not the same as an empty state. "Events"
// below is the source that uses this.
QJsonObject source(const char *label, const char *title, const char *state)
{
    QJsonObject s{{QStringLiteral("label"), QString::fromUtf8(label)},
                  {QStringLiteral("title"), QString::fromUtf8(title)}};
    if (state)
        s.insert(QStringLiteral("state"), QString::fromUtf8(state));
    return s;
}

// The order counts: the live trail takes all six, while the settled boxes take the first three
// with mid(0, 3), which end at "Searching recent reviews".
QList<QJsonObject> steps()
{
    return {step("Understanding the question", "thinking"), step("Checking this week's bookings", "calendar"),
            step("Searching recent reviews", "search"),     step("Comparing covers with last spring", "analytics"),
            step("Reading the team rota", "team"),          step("Drafting the Tuesday promotion", "post")};
}

// Together these cover done, fetching, analyzing, failed and no state. The first four, which the
// opened box uses, contain no failed source and none without a state, so keep that in mind when
// reordering.
QList<QJsonObject> sources()
{
    return {source("Bookings", "Week 11", "done"),
            source("Reviews", "Google, last 30 days", "fetching"),
            source("Rota", "March", "done"),
            source("Sales", "Q1 by weekday", "analyzing"),
            source("Menu", "Spring draft", "done"),
            source("Weather", "Lisbon forecast", "failed"),
            source("Suppliers", "Price list", "done"),
            source("Events", "Local calendar", nullptr),
            source("Newsletter", "February issue", "done")};
}

// The layout makes each box a child of the page, so the page owns them. They stand in list order,
// with the spare height below the last.
QWidget *column(const QList<ReasoningBox *> &boxes)
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->setSpacing(AppTheme::space12);
    for (ReasoningBox *box : boxes)
        layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QWidget *liveBoxes(QWidget *)
{
    // Nothing but the streaming flag: the box as it looks before any step, source or status has
    // come in.
    ReasoningBox::Inputs thinking;
    thinking.isStreaming = true;

    ReasoningBox::Inputs trail;
    trail.isStreaming = true;
    trail.reasoningSteps = steps();
    trail.toolProgressSources = sources();

    // A status message without steps, so the line isn't competing with a trail.
    ReasoningBox::Inputs status;
    status.isStreaming = true;
    status.statusMessage = QStringLiteral("Looking at your Tuesday bookings");
    return column({new ReasoningBox(thinking), new ReasoningBox(trail), new ReasoningBox(status)});
}

QWidget *settledBoxes(QWidget *)
{
    ReasoningBox::Inputs duration;
    duration.hasContent = true;
    duration.thinkingDurationLabel = QStringLiteral("Thought for 12s");

    ReasoningBox::Inputs closed;
    closed.hasContent = true;
    closed.reasoningSteps = steps().mid(0, 3);
    closed.thinkingDurationLabel = QStringLiteral("Thought for 1m 15s");

    // A copy by value, so the three steps and the duration carry over while the reasoning and
    // sources added next do not reach the closed box. Set anything both should share before this
    // line.
    ReasoningBox::Inputs opened = closed;
    opened.reasoning = QStringLiteral("Tuesdays run at half the covers of the weekend, so a set menu for two "
                                      "gives the quiet evening a reason.");
    opened.toolProgressSources = sources().mid(0, 4);

    // Reasoning text alone, without steps, sources or a duration. The blank line in it separates
    // two paragraphs.
    ReasoningBox::Inputs bullets;
    bullets.hasContent = true;
    bullets.reasoning = QStringLiteral("Tuesday covers are down 18% on last spring.\n\n"
                                       "Two reviews mention slow service on quiet nights.");

    auto *openedBox = new ReasoningBox(opened);
    // This flips the state and does not set it; one call on a new box opens it.
    openedBox->toggleExpanded();
    auto *bulletBox = new ReasoningBox(bullets);
    bulletBox->toggleExpanded();
    return column({new ReasoningBox(duration), new ReasoningBox(closed), openedBox, bulletBox});
}

} // namespace

SOLMEK_SHOT("chat-reasoning-live", liveBoxes, QSize(560, 420), 400);
SOLMEK_SHOT("chat-reasoning-settled", settledBoxes, QSize(560, 720), 100);

} // namespace solmek::shots
