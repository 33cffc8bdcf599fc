#include "features/reports/mentions_report_body.h"

#include "features/reports/reports_page_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "platform/ui_host.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

ElidedText *line(const QString &text, const TextStyle &style, ElidedText::ColorToken color, int lines, QWidget *parent,
                 const char *name)
{
    auto *label = new ElidedText(text, style, color, lines, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(text);
    return label;
}

ElegantTone toneOf(const QString &sentiment)
{
    if (sentiment == QLatin1String("positive"))
        return ElegantTone::success;
    if (sentiment == QLatin1String("negative"))
        return ElegantTone::critical;
    return ElegantTone::neutral;
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

bool openMentionLink(const QString &url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    // Only web addresses leave the app.
    if (!address.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    UiHost *host = UiHost::instance();
    return host && host->openExternalUrl(address);
}

QString MentionsReportBody::countersText(const MentionsReportViewModel &model)
{
    QStringList parts;
    for (auto it = model.byPlatform.begin(); it != model.byPlatform.end(); ++it)
        parts.append(capitalised(it.key()) + QStringLiteral(" ") + QString::number(it.value()));
    return parts.join(QStringLiteral("  ·  "));
}

MentionsReportBody::MentionsReportBody(const MentionsReportViewModel &model, const QString &emptyText, QWidget *parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("mentionsReportBody"));
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ReportsPageStyle::formGap);
    if (!model.dateLabel.isEmpty())
        layout->addWidget(
            line(model.dateLabel.toUpper(), style.caption, AppTheme::txtTertiary, 1, this, "mentionsDateLabel"));
    const QString total = QString::number(model.totalMentions) +
                          (model.totalMentions == 1 ? QStringLiteral(" mention") : QStringLiteral(" mentions"));
    layout->addWidget(line(total, style.formHeading, AppTheme::txtPrimary, 1, this, "mentionsTotal"));
    const QString counters = countersText(model);
    if (!counters.isEmpty())
        layout->addWidget(line(counters, style.formText, AppTheme::txtSecondary, 0, this, "mentionsCounters"));
    if (model.executiveSummary)
        layout->addWidget(
            line(*model.executiveSummary, style.stateText, AppTheme::txtPrimary, 0, this, "mentionsSummary"));
    else if (model.pendingNote)
        layout->addWidget(line(*model.pendingNote, style.formText, AppTheme::txtTertiary, 0, this, "mentionsPending"));
    for (const MentionRowItem &row : model.mentions)
        layout->addWidget(mentionRow(row));
    if (model.mentions.isEmpty()) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(ReportsPageStyle::stripGap);
        column->addWidget(line(QStringLiteral("NOTHING HERE YET"), style.caption, AppTheme::txtTertiary, 1, content,
                               "mentionsEmptyCaption"));
        column->addWidget(line(emptyText, style.formText, AppTheme::txtSecondary, 0, content, "mentionsEmptyText"));
        const int pad = ReportsPageStyle::cardPadding;
        auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
        card->setObjectName(QStringLiteral("mentionsEmpty"));
        layout->addWidget(card);
    }
}

QWidget *MentionsReportBody::mentionRow(const MentionRowItem &row)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(ReportsPageStyle::stripGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(ReportsPageStyle::cardSpacing);
    top->addWidget(line(row.platform.toUpper(), style.caption, AppTheme::txtTertiary, 1, content, "mentionPlatform"),
                   1);
    if (row.sentiment) {
        auto *chip = new ElegantToneChip(capitalised(*row.sentiment), toneOf(*row.sentiment), false, content);
        chip->setObjectName(QStringLiteral("mentionSentiment"));
        top->addWidget(chip);
    }
    layout->addLayout(top);
    if (row.title)
        layout->addWidget(line(*row.title, style.stripLabel, AppTheme::txtPrimary, ReportsPageStyle::titleLines,
                               content, "mentionTitle"));
    if (row.snippet && !row.snippet->isEmpty())
        layout->addWidget(line(*row.snippet, style.stripSummary, AppTheme::txtSecondary, ReportsPageStyle::snippetLines,
                               content, "mentionSnippet"));
    if (row.url) {
        auto *open = new TextActionButton(
            QStringLiteral("Open source"), [url = *row.url] { openMentionLink(url); }, content);
        open->setObjectName(QStringLiteral("mentionLink"));
        open->setAccessibleName(QStringLiteral("Open source"));
        open->setAccessibleDescription(*row.url);
        layout->addWidget(open, 0, Qt::AlignLeft);
    }
    const int pad = ReportsPageStyle::cardPadding;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("mentionRow"));
    card->setAccessibleName(row.platform + (row.title ? QStringLiteral(", ") + *row.title : QString()));
    return card;
}

} // namespace solmek
