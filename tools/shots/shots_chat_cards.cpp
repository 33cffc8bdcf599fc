// The cards of the chat: artifact cards (one, a stack with the open one bordered, a temporary
// link), the copy button before and after a copy, and resolved interrupt bars closed and open.
#include "shot_registry.h"

#include "features/chat/artifact_card_stack.h"
#include "features/chat/artifact_message_card.h"
#include "features/chat/copy_message_button.h"
#include "features/chat/prompt_suggestions.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "theme/app_theme.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// Builds widgets of the chat outside any conversation, each from data written here, and registers
// four pictures of them. Artifact cards come from BoundArtifact values and share one panel
// controller, which tells them what is open; interrupt bars come from messages whose metadata is
// parsed from JSON text. States that normally need a user, such as a copied message or an opened
// bar, are reached by calling the widget before it is returned. The builders hand back a widget
// tree and keep no pointer to it.
BoundArtifact artifact(const QString &id, const QString &kind, const QString &fileName,
                       std::optional<QString> summary = std::nullopt,
                       std::optional<QString> url = QStringLiteral("https://files.solmek.app/f/1"))
{
    BoundArtifact a;
    a.artifactId = id;
    a.kind = kind;
    a.fileName = fileName;
    a.role = BoundArtifactRole::created;
    a.summary = std::move(summary);
    a.downloadUrl = std::move(url);
    return a;
}

QWidget *artifactCards(QWidget *window)
{
    // The panel shows "art-2", so its card is bordered.
    auto *panel = new ArtifactPanelController(window);
    // The last argument is the artifact id that has to equal the id of a card below; change one
    // and the border is lost. The panel is opened before the stacks are built, so they find the
    // open artifact already set. The controller is a child of the window, not of the returned
    // page, because the cards only borrow the pointer.
    panel->open(OpenArtifact(MarkdownBuffer::fromBytes("# Plan"), DocumentFormat::markdown, OpenArtifact::newId(),
                             InlineSource{}, QStringLiteral("Spring menu launch plan"), std::nullopt,
                             QStringLiteral("art-2")));

    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setSpacing(AppTheme::space24);
    // A stack of one. It gets the same panel as the next stack, but "art-1" is not the open id, so
    // this card shows the plain look.
    column->addWidget(new ArtifactCardStack(
        {artifact(QStringLiteral("art-1"), QStringLiteral("csv"), QStringLiteral("q3_sales-report.final.csv"))},
        panel));
    // Three cards that differ in what they carry: "art-2" has a summary, "art-3" has neither a
    // summary nor a link of its own and so takes the default link, and "art-4" passes nullopt for
    // the summary only to reach the link argument behind it.
    column->addWidget(new ArtifactCardStack(
        {artifact(QStringLiteral("art-2"), QStringLiteral("markdown"), QStringLiteral("spring-menu-plan.md"),
                  QStringLiteral("Spring menu launch plan")),
         artifact(QStringLiteral("art-3"), QStringLiteral("xlsx"), QStringLiteral("supplier_prices_2025.xlsx")),
         artifact(QStringLiteral("art-4"), QStringLiteral("pdf"), QStringLiteral("health-inspection.pdf"), std::nullopt,
                  QStringLiteral("https://files.solmek.app/f/9/pdf?sig=ab12&exp=1767225600"))},
        panel));
    column->addStretch(1);
    return page;
}

QWidget *copyButtons(QWidget *)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(new CopyMessageButton(QStringLiteral("**Plan**")));
    auto *copied = new CopyMessageButton(QStringLiteral("**Plan**"));
    // click() runs the connected slots before it returns, so this button has handled its copy by
    // the time it joins the row. The first button holds the same text and is left alone, which
    // makes the state the only difference between the two.
    copied->click();
    layout->addWidget(copied);
    layout->addStretch(1);
    return row;
}

// Makes the message a bar is built from. The JSON is parsed at run time: on malformed text
// fromJson gives a null document and object() an empty object, so a slip in one of the literals
// below shows up as a bar without its metadata and not as an error.
Message resolved(const char *metadata, const QString &content = {})
{
    Message m;
    m.id = QStringLiteral("interrupt-1");
    m.content = content;
    m.metadata = QJsonDocument::fromJson(QByteArray(metadata)).object();
    return m;
}

// Collapsed bars of several outcomes, then three opened ones.
QWidget *resolvedBars(QWidget *)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setSpacing(AppTheme::space4);
    // One closed bar per outcome, with %1 replaced by the outcome, as in
    // "resolutionKind":"declined". The pointer from constData() belongs to a temporary that lives
    // until the end of the whole statement, and resolved() has copied and parsed the bytes by
    // then. Don't keep that pointer in a variable of its own.
    for (const char *kind : {"approved", "declined", "refining", "superseded", "blocked"})
        column->addWidget(new ResolvedInterruptBar(
            resolved(QStringLiteral(R"({"payloadKind":"goal-proposal-v1","resolutionKind":"%1"})")
                         .arg(QLatin1String(kind))
                         .toUtf8()
                         .constData()),
            QStringLiteral("RESOLVED")));
    // The adjacent raw strings are joined into one JSON object, so the comma at the end of each
    // piece is part of the data. Two entity ids go with two names, in the same order.
    auto *goal = new ResolvedInterruptBar(
        resolved(R"({"payloadKind":"goal-proposal-v1","resolutionKind":"approved","resolvedBy":"Mara Okafor",)"
                 R"("resolvedAt":"2025-03-05T15:07:00Z","resolvedEntityIds":["g1","g2"],)"
                 R"("resolvedEntityNames":["Fill 40 covers on Tuesday evenings","Reach 4.6 stars by June"]})",
                 QStringLiteral("I drafted two goals for the spring menu: more covers on quiet Tuesday evenings "
                                "and a better rating before summer.")),
        QStringLiteral("RESOLVED"));
    goal->setExpanded(true);
    column->addWidget(goal);
    // The answer refers to the options by value: "tue" and "wed" in selectedValues are the options
    // labelled Tuesday and Wednesday. Free text and a confirmation come along with them, so the
    // opened bar has all three parts of an answer to deal with.
    auto *question = new ResolvedInterruptBar(
        resolved(R"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolvedBy":"Mara Okafor",)"
                 R"("resolvedAt":"2025-03-06T09:41:00Z","payload":{"question":"Which days?","kind":"multi_select",)"
                 R"("options":[{"value":"tue","label":"Tuesday"},{"value":"wed","label":"Wednesday"}]},)"
                 R"("resolutionPayload":{"selectedValues":["tue","wed"],"freeText":"lunch too","confirmed":true}})",
                 QStringLiteral("Which days should the promotion run?")),
        QStringLiteral("RESOLVED"));
    question->setExpanded(true);
    column->addWidget(question);
    // Nobody resolved this one, so it has no resolvedBy and no resolvedAt, and the bar has to open
    // without them. Its label differs from that of the bars above as well.
    auto *expired =
        new ResolvedInterruptBar(resolved(R"({"payloadKind":"widget-proposal-v1","resolutionKind":"expired",)"
                                          R"("resolvedEntityNames":["Covers this week"]})",
                                          QStringLiteral("Shall I pin a covers tile to your dashboard?")),
                                 QStringLiteral("EXPIRED"));
    expired->setExpanded(true);
    column->addWidget(expired);
    column->addStretch(1);
    return page;
}

// The home page's starter prompts as pills, fully faded in.
QWidget *promptPills(QWidget *window)
{
    auto *page = new QWidget(window);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
    // The one text fills three fields of the preset, so a pill reads the same whichever of them it
    // draws from.
    const auto preset = [](const char *id, const char *text) {
        const QString t = QString::fromUtf8(text);
        return InteractionPreset{QString::fromUtf8(id), t, t, QString(), t};
    };
    auto *row = new PromptSuggestions({preset("social_media", "What is happening on Social Media?"),
                                       preset("team_review", "What's my team doing?"),
                                       preset("analytics_overview", "Get me analytics from last week"),
                                       preset("supporters_overview", "How is our supporter base doing?")},
                                      {}, nullptr, page);
    column->addWidget(row);
    column->addStretch(1);
    return page;
}

} // namespace

SOLMEK_SHOT("chat-prompt-suggestions", promptPills, QSize(900, 120), 50);
SOLMEK_SHOT("chat-resolved-bars", resolvedBars, QSize(640, 620), 50);
SOLMEK_SHOT("chat-artifact-cards", artifactCards, QSize(640, 420), 50);
SOLMEK_SHOT("chat-copy-button", copyButtons, QSize(200, 80), 50);

} // namespace solmek::shots
