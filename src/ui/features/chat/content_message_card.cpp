/*
 * Shows one found story from a chat as a card, deriving all it displays from a JSON metadata
 * object and the message text. Static readers turn the metadata into platform, score, date, tweet
 * and rule values; rebuild() drops the whole body and makes it anew from them on a theme change,
 * new inputs or a toggle. The two open flags live outside the body and so outlast it, while the
 * turning flags serve a single rebuild. Sections carry a dynamic property that paintEvent() reads
 * back to lay surfaces and lines beneath them, so building and painting must agree on it.
 */
#include "features/chat/content_message_card.h"

#include "features/chat/chat_card_style.h"
#include "features/chat/content_message_card_parts.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "platform/ui_host.h"
#include "theme/glyphs.h"
#include "utils/content_extraction.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <utility>

namespace solmek {

using namespace content_card_parts;

namespace {

constexpr int kCardRadius = AppTheme::radiusPicker;
constexpr int kPlatformIcon = 14;
// Dynamic property with three states: true asks paintEvent() for the muted surface, false marks a
// plain section or the thin line inside the header, and unset means the widget takes no part.
const char *const kMutedSection = "solmekMutedSection";

// Accepts a value of whatever type, so a tweet object passes here although text() would not return
// it.
bool presentNonNull(const QJsonObject &m, const QString &key) { return m.contains(key) && !m.value(key).isNull(); }

} // namespace

// An empty string under platform still counts as an answer, since text() tests the type alone;
// consolidatedFrom is read only when platform is absent or no string.
std::optional<QString> ContentMessageCard::platform(const QJsonObject &m)
{
    if (const auto p = text(m, QStringLiteral("platform")))
        return p;
    return text(m, QStringLiteral("consolidatedFrom"));
}

// Falls back on telltale keys when no platform is named. A named one wins even if the card does
// not know it: platform "blog" with a videoTitle stays "blog" and is shown as plain markdown.
std::optional<QString> ContentMessageCard::effectivePlatform(const QJsonObject &m)
{
    if (const auto p = platform(m))
        return p;
    // Tweet keys are tried before the video keys, so metadata with both reads as a tweet.
    for (const char *key : {"tweet", "tweetText", "tweetAuthorHandle", "tweet_author_username"})
        if (presentNonNull(m, QLatin1String(key)))
            return QStringLiteral("tweet");
    if (presentNonNull(m, QStringLiteral("videoTitle")) || presentNonNull(m, QStringLiteral("videoThumbnailUrl")))
        return QStringLiteral("youtube");
    return std::nullopt;
}

QString ContentMessageCard::platformIcon(const std::optional<QString> &platform)
{
    if (!platform)
        return {};
    if (*platform == u"news")
        return QStringLiteral("assets/icons/news.svg");
    if (*platform == u"tweet")
        return QStringLiteral("assets/icons/x.svg");
    if (*platform == u"youtube")
        return QStringLiteral("assets/icons/youtube.svg");
    if (*platform == u"linkedin")
        return QStringLiteral("assets/icons/linkedin.svg");
    return {};
}

// The gate for the platform branches of buildSourceMaterial(). It is false for no platform, so a
// true result also proves that the optional holds a value.
bool ContentMessageCard::isStoryUpdate(const std::optional<QString> &p)
{
    return p && (*p == u"tweet" || *p == u"news" || *p == u"youtube" || *p == u"linkedin");
}

std::optional<double> ContentMessageCard::score(const QJsonObject &m)
{
    const QJsonValue v = m.value(QStringLiteral("relevanceScore"));
    if (v.isDouble())
        return v.toDouble();
    // Scores may come as text: " 7.5 " gives 7.5, while "high" or "nan" gives no score and hence
    // no chip.
    if (v.isString()) {
        bool ok = false;
        const double parsed = v.toString().trimmed().toDouble(&ok);
        if (ok && std::isfinite(parsed))
            return parsed;
    }
    return std::nullopt;
}

QString ContentMessageCard::scoreText(double score)
{
    // Whole scores print without a decimal and others are rounded to one, so 6.28 becomes "6.3 /
    // 10".
    const bool whole = score == std::floor(score);
    return (whole ? QString::number(score, 'f', 0) : QString::number(score, 'f', 1)) + QStringLiteral(" / 10");
}

ContentMessageCard::ScoreBand ContentMessageCard::scoreBand(double score)
{
    // Each limit belongs to the band above it: 8 is high, 7.9 and 5 are medium, 4.9 is low.
    if (score >= 8)
        return ScoreBand::high;
    return score >= 5 ? ScoreBand::medium : ScoreBand::low;
}

QString ContentMessageCard::dateText(const QJsonObject &m, const QDateTime &createdAt)
{
    // createdAt stands in only when publishedAt is missing or no string. A publishedAt that does
    // not parse ends in an empty date, not in createdAt.
    const QString raw = text(m, QStringLiteral("publishedAt")).value_or(createdAt.toString(Qt::ISODateWithMs));
    QDateTime when = QDateTime::fromString(raw, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(raw, Qt::ISODate);
    if (!when.isValid())
        return {};
    // Fixed English names keep the text the same whatever the locale; the index is the month minus
    // one because Qt counts months from 1.
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hour = when.time().hour();
    // The time is printed as parsed, without a zone conversion. Hour 15 gives 15 % 12 = 3 and PM;
    // hours 0 and 12 both leave 0 and print as 12, told apart by AM and PM. Minute 7 is padded to
    // 07.
    return QStringLiteral("%1 %2, %3, %4:%5 %6")
        .arg(QLatin1String(months[when.date().month() - 1]))
        .arg(when.date().day())
        .arg(when.date().year())
        .arg(hour % 12 == 0 ? 12 : hour % 12)
        .arg(when.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Takes the first source that is not blank: the flat tweetText, then text and story of the nested
// tweet object, and last what legacyTweetText() finds in the message itself.
std::optional<QString> ContentMessageCard::tweetText(const QJsonObject &m, const QString &content)
{
    if (const auto t = trimmed(m, QStringLiteral("tweetText")))
        return t;
    const QJsonValue tweet = m.value(QStringLiteral("tweet"));
    if (tweet.isObject()) {
        if (const auto t = trimmed(tweet.toObject(), QStringLiteral("text")))
            return t;
        if (const auto t = trimmed(tweet.toObject(), QStringLiteral("story")))
            return t;
    }
    return legacyTweetText(content);
}

std::optional<QString> ContentMessageCard::authorHandle(const QJsonObject &m)
{
    // The key is chosen by presence, not by content: a blank tweetAuthorHandle means no handle,
    // without a look at the other key.
    const QString key = presentNonNull(m, QStringLiteral("tweetAuthorHandle"))
                            ? QStringLiteral("tweetAuthorHandle")
                            : QStringLiteral("tweet_author_username");
    const auto handle = trimmed(m, key);
    if (!handle)
        return std::nullopt;
    return withAt(*handle);
}

QStringList ContentMessageCard::imageUrls(const QJsonObject &m)
{
    QStringList out;
    // toArray() yields an empty array when mediaItems is missing or no array, so the loop then
    // runs zero times.
    for (const QJsonValue &item : m.value(QStringLiteral("mediaItems")).toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject media = item.toObject();
        if (media.value(QStringLiteral("type")).toVariant().toString().toUpper() != u"IMAGE")
            continue;
        const QString url = media.value(QStringLiteral("url")).toVariant().toString();
        if (!url.isEmpty())
            out.append(url);
    }
    return out;
}

// Reads two shapes. A list of ids gives one row for each id, in list order and with duplicates
// kept; only without such ids does the single mandateId give one row. An empty result means that
// the header shows no chevron and takes no tap.
QList<ContentMessageCard::MandateRow> ContentMessageCard::mandateRows(const QJsonObject &m)
{
    QStringList ids;
    for (const QJsonValue &id : m.value(QStringLiteral("matchedMandateIds")).toArray())
        if (id.isString())
            ids.append(id.toString());
    QList<MandateRow> rows;
    if (!ids.isEmpty()) {
        // Finds the first object with this id in one of the parallel lists, which may be in
        // another order than the ids or lack some of them.
        const auto entryFor = [&m](const char *listKey, const QString &id) -> std::optional<QJsonObject> {
            for (const QJsonValue &e : m.value(QLatin1String(listKey)).toArray())
                if (e.isObject() && text(e.toObject(), QStringLiteral("id")) == id)
                    return e.toObject();
            return std::nullopt;
        };
        for (const QString &id : ids) {
            // The id serves as label until a condition is found, so a rule without an entry in the
            // lists still gets its row.
            MandateRow row{id, std::nullopt};
            if (const auto c = entryFor("matchedMandateConditions", id))
                if (const auto condition = text(*c, QStringLiteral("condition")))
                    row.label = *condition;
            if (const auto r = entryFor("mandateReasonings", id))
                row.reasoning = trimmed(*r, QStringLiteral("reasoning"));
            rows.append(row);
        }
        return rows;
    }
    const auto id = text(m, QStringLiteral("mandateId"));
    if (id && !id->isEmpty()) {
        const auto description = text(m, QStringLiteral("mandateDescription"));
        rows.append({description && !description->isEmpty() ? *description : *id,
                     trimmed(m, QStringLiteral("mandateReasoning"))});
    }
    return rows;
}

void ContentMessageCard::launch(const QString &url)
{
    // A word without a scheme is no address; the host refuses schemes it does not open.
    const QUrl parsed(url.trimmed(), QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return;
    if (UiHost *host = UiHost::instance())
        host->openExternalUrl(parsed);
}

ContentMessageCard::ContentMessageCard(QString content, QJsonObject metadata, QDateTime createdAt, QWidget *parent)
    : QWidget(parent), m_content(std::move(content)), m_metadata(std::move(metadata)), m_createdAt(std::move(createdAt))
{
    setAccessibleName(QStringLiteral("Found content"));
    // The shadow is painted inside this widget, so the layout margins reserve its reach on all
    // four sides, and paintEvent() subtracts them again to find the card. The layout has to exist
    // before rebuild(), which adds the body to it.
    const int reach = AppTheme::shadowReach(ChatCardStyle::forWidget(this).contentShadow);
    auto *outer = vbox(this, 0, QMargins(reach, reach, reach, reach));
    Q_UNUSED(outer);
    // A repaint would not do here: parts such as LinkText are handed their colour as a value when
    // built, so a new theme needs new parts.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
    rebuild();
}

void ContentMessageCard::setInputs(QString content, QJsonObject metadata, QDateTime createdAt)
{
    m_content = std::move(content);
    m_metadata = std::move(metadata);
    m_createdAt = std::move(createdAt);
    // Both turning flags are false here, so the new chevrons stand at their final angle at once.
    rebuild();
}

void ContentMessageCard::toggleRules()
{
    m_rulesExpanded = !m_rulesExpanded;
    // Holds for the one rebuild that follows: buildHeader() hands it to the new chevron, which
    // plays the turn because the old chevron goes away with the old body.
    m_rulesTurning = true;
    rebuild();
    // Sent after the rebuild, so a listener that measures the card meets the new body.
    Q_EMIT expansionChanged();
}

void ContentMessageCard::toggleReason()
{
    m_reasonExpanded = !m_reasonExpanded;
    m_reasonTurning = true;
    rebuild();
    Q_EMIT expansionChanged();
}

QWidget *ContentMessageCard::markdown(const QString &markdownText, QWidget *parent)
{
    // The widget routes its own link taps (in-app, panel, or the UI host's allow-list).
    return new UnifiedMarkdownWidget(markdownText, MarkdownWidgetVariant::conversation, {}, parent);
}

void ContentMessageCard::section(QWidget *content, bool muted)
{
    content->setProperty(kMutedSection, muted);
    // One free pixel goes before each section but the first, and paintEvent() draws the dividing
    // line in it. The spacer is a layout item of its own, so the item count is not the number of
    // sections.
    if (m_sections->count() > 0)
        m_sections->addSpacing(1);
    m_sections->addWidget(content);
}

void ContentMessageCard::rebuild()
{
    // A tap on a part of the old body may be what got here: let it go after the tap returns.
    if (m_body) {
        // Unparenting takes the old body out of the card's layout. It is hidden first because a
        // widget without a parent counts as a window.
        m_body->hide();
        m_body->setParent(nullptr);
        m_body->deleteLater();
    }
    // Set again only if the new body has such a toggle; otherwise the accessors would hand out a
    // widget that is about to be deleted.
    m_rulesToggle = nullptr;
    m_reasonToggle = nullptr;
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    m_sections = vbox(m_body, 0);

    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const QMargins pad(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    if (QWidget *header = buildHeader(m_body))
        section(header, true);

    auto *material = new QWidget(m_body);
    vbox(material, 0, pad)->addWidget(buildSourceMaterial(material));
    section(material, false);

    const auto summary = trimmed(m_metadata, QStringLiteral("smartBrevitySummary"));
    auto reason = trimmed(m_metadata, QStringLiteral("personalSynthesis"));
    if (!reason)
        reason = trimmed(m_metadata, QStringLiteral("relevanceReason"));
    // One text stands open: the summary, or the reason when there is no summary. The fold-out
    // below needs both, so a reason is neither shown twice nor hidden behind a toggle as the only
    // text.
    if (summary || reason) {
        auto *box = new QWidget(m_body);
        vbox(box, 0, pad)->addWidget(markdown(summary ? *summary : *reason, box));
        section(box, false);
    }
    if (summary && reason) {
        auto *toggle = new SectionButton(m_body);
        toggle->setCheckable(true);
        toggle->setChecked(m_reasonExpanded);
        toggle->setAccessibleName(m_reasonExpanded ? QStringLiteral("Hide why this matters")
                                                   : QStringLiteral("Show why this matters"));
        toggle->setProperty(kMutedSection, true);
        auto *row = new QHBoxLayout(toggle);
        row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
        row->setSpacing(AppTheme::space6);
        // std::exchange() reads the flag and clears it, so only the chevron built right after a
        // toggle turns, here by 90 degrees from pointing right to pointing down.
        auto *chevron = new ChevronToggle(Glyph::chevronRight, 90, std::exchange(m_reasonTurning, false), toggle);
        chevron->setChecked(m_reasonExpanded);
        // The chevron is a button by type but only an indicator here: mouse events pass through to
        // the row, and without focus of its own it leaves the row a single tab stop.
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        chevron->setFocusPolicy(Qt::NoFocus);
        row->addWidget(chevron);
        auto *label =
            plain(QStringLiteral("Why this matters"), style.contentReasonLabel, &AppTheme::warmTextMutedClr, 1, toggle);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        // A click also flips the button's own checked state, but the card's flag decides: the
        // rebuild makes a new button from it.
        connect(toggle, &QAbstractButton::clicked, this, &ContentMessageCard::toggleReason);
        m_reasonToggle = toggle;
        section(toggle, true);
        if (m_reasonExpanded) {
            auto *open = new QWidget(m_body);
            vbox(open, 0, pad)->addWidget(plain(*reason, style.contentBody, &AppTheme::warmTextBodyClr, 0, open));
            section(open, true);
        }
    }
    // Clears a flag that no chevron took, for instance after toggleReason() on a card without the
    // fold-out; otherwise a later, unrelated rebuild would animate.
    m_rulesTurning = false;
    m_reasonTurning = false;
    m_body->show();
    update();
}

QWidget *ContentMessageCard::buildHeader(QWidget *parent)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const auto sourceName = text(m_metadata, QStringLiteral("sourceName"));
    const auto sourceUrl = text(m_metadata, QStringLiteral("sourceUrl"));
    const auto relevance = score(m_metadata);
    const QString date = dateText(m_metadata, m_createdAt);
    const QList<MandateRow> rules = mandateRows(m_metadata);
    const bool showRow = sourceName || relevance || !date.isEmpty();
    // Null tells rebuild() to add no header section; the source material then comes first and gets
    // no line above it.
    if (!showRow && rules.isEmpty())
        return nullptr;

    // An empty function leaves the header inert; with rules, a tap on its free area does the same
    // as the chevron.
    auto *header = new TapArea(
        rules.isEmpty() ? std::function<void()>() : [this] { toggleRules(); }, parent);
    auto *column = vbox(header, AppTheme::space8,
                        QMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12));
    if (showRow || !rules.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space8);
        // Uses the platform as named, not the inferred one, so a story known only by its
        // videoTitle gets no icon.
        if (const QString icon = platformIcon(platform(m_metadata)); !icon.isEmpty())
            row->addWidget(new TintedIcon(icon, kPlatformIcon, header), 0, Qt::AlignVCenter);
        if (sourceName)
            row->addWidget(
                new LinkText(*sourceName, style.contentSource, style.contentSourceName, true, sourceUrl, header), 0,
                Qt::AlignVCenter);
        if (relevance)
            row->addWidget(new ScoreChip(*relevance, header), 0, Qt::AlignVCenter);
        if (!date.isEmpty()) {
            row->addWidget(plain(QStringLiteral("\u00B7"), style.contentMeta, &AppTheme::warmTextMutedClr, 1, header),
                           0, Qt::AlignVCenter);
            // The date takes the spare width and so pushes the chevron to the right edge; without
            // a date the stretch below does that job.
            row->addWidget(plain(date, style.contentMeta, &AppTheme::warmTextMutedClr, 1, header), 1, Qt::AlignVCenter);
        } else {
            row->addStretch(1);
        }
        if (!rules.isEmpty()) {
            auto *chevron = new ChevronToggle(Glyph::chevronDown, 180, std::exchange(m_rulesTurning, false), header);
            chevron->setChecked(m_rulesExpanded);
            chevron->setAccessibleName(m_rulesExpanded ? QStringLiteral("Hide matched rules")
                                                       : QStringLiteral("Show matched rules (%1)").arg(rules.size()));
            connect(chevron, &QAbstractButton::clicked, this, &ContentMessageCard::toggleRules);
            m_rulesToggle = chevron;
            row->addWidget(chevron, 0, Qt::AlignVCenter);
        }
        column->addLayout(row);
    }
    if (m_rulesExpanded && !rules.isEmpty()) {
        // Only keeps one pixel free. paintEvent() finds it by the false property, the height of 1
        // and a parent other than the body, and draws the line across the whole card, past the
        // header's padding.
        auto *line = new QWidget(header);
        line->setFixedHeight(1);
        line->setProperty(kMutedSection, false);
        column->addWidget(line);
        for (const MandateRow &rule : rules) {
            auto *ruleRow = new QHBoxLayout;
            ruleRow->setSpacing(AppTheme::space8);
            ruleRow->addWidget(
                plain(QStringLiteral("\u2022"), style.contentRule, &AppTheme::warmTextMutedClr, 1, header), 0,
                Qt::AlignTop);
            auto *texts = new QVBoxLayout;
            texts->setSpacing(AppTheme::space2);
            texts->addWidget(plain(rule.label, style.contentRule, &AppTheme::warmTextBodyClr, 0, header));
            if (rule.reasoning)
                texts->addWidget(
                    plain(*rule.reasoning, style.contentRuleReason, &AppTheme::warmTextMutedClr, 0, header));
            ruleRow->addLayout(texts, 1);
            column->addLayout(ruleRow);
        }
    }
    return header;
}

// Returns a widget whatever is missing: a story whose own fields are blank falls through its
// branch to the summary's first line at the end, and so does LinkedIn, which has no branch.
QWidget *ContentMessageCard::buildSourceMaterial(QWidget *parent)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const auto effective = effectivePlatform(m_metadata);
    if (!isStoryUpdate(effective))
        return markdown(m_content, parent);

    const auto summary = trimmed(m_metadata, QStringLiteral("smartBrevitySummary"));
    const auto sourceUrl = text(m_metadata, QStringLiteral("sourceUrl"));
    if (*effective == u"tweet") {
        if (const auto tweet = tweetText(m_metadata, m_content))
            return tweetQuote(m_metadata, *tweet, parent);
    } else if (*effective == u"news") {
        auto headline = trimmed(m_metadata, QStringLiteral("articleHeadline"));
        if (!headline)
            headline = firstMeaningfulLine(summary);
        if (headline) {
            auto *title = new ElidedText(*headline, style.contentTitle, &AppTheme::warmTextNearBlackClr, 0, parent);
            if (!sourceUrl)
                return title;
            auto *link = new LinkColumn(*headline, *sourceUrl, parent);
            // The title was made as a child of parent and has to move into the link. It lets mouse
            // events through so that the click lands on the link.
            title->setParent(link);
            title->setAttribute(Qt::WA_TransparentForMouseEvents);
            vbox(link, 0)->addWidget(title);
            return link;
        }
    } else if (*effective == u"youtube") {
        auto videoTitle = trimmed(m_metadata, QStringLiteral("videoTitle"));
        // Unlike a headline, a missing video title is taken from the message text, not from the
        // summary.
        if (!videoTitle)
            videoTitle = firstMeaningfulLine(m_content);
        if (videoTitle) {
            // Picture and title share one click target when there is an address; otherwise a plain
            // widget holds them in the same layout.
            QWidget *column = sourceUrl ? new LinkColumn(*videoTitle, *sourceUrl, parent) : new QWidget(parent);
            auto *layout = vbox(column, AppTheme::space8);
            if (const auto thumb = trimmed(m_metadata, QStringLiteral("videoThumbnailUrl"))) {
                auto *frame = new ThumbnailFrame(*thumb, column);
                frame->setAttribute(Qt::WA_TransparentForMouseEvents);
                layout->addWidget(frame);
            }
            auto *title = new ElidedText(*videoTitle, style.contentTitle, &AppTheme::warmTextNearBlackClr, 0, column);
            title->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(title);
            return column;
        }
    }
    const auto first = firstMeaningfulLine(summary);
    return new ElidedText(first.value_or(QString()), style.contentBody, &AppTheme::warmTextBodyClr, 0, parent);
}

void ContentMessageCard::paintEvent(QPaintEvent *)
{
    // A parent paints before its children, so the surfaces and lines drawn here lie beneath the
    // sections' text.
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect().marginsRemoved(layout()->contentsMargins()));
    BoxDecoration deco;
    deco.fill = AppTheme::bgCard(this);
    deco.setRadius(kCardRadius);
    deco.shadows = style.contentShadow;
    AppTheme::paintDecoration(p, card, deco);
    QPainterPath clip;
    clip.addRoundedRect(card, kCardRadius, kCardRadius);
    // Section fills are square and run to the card's edges; the clip cuts them to the rounded
    // corners.
    p.setClipPath(clip);
    // Sections on the warm muted surface, and the thin warm lines between sections.
    const QColor line = AppTheme::warmBorderSubtleClr(this);
    if (m_body) {
        const QPoint at = m_body->pos();
        bool first = true;
        for (int i = 0; i < m_sections->count(); ++i) {
            QWidget *w = m_sections->itemAt(i)->widget();
            if (!w)
                continue;
            // Section places are relative to the body; adding the body's position gives the
            // coordinates this painter works in.
            const QRect r = w->geometry().translated(at);
            if (w->property(kMutedSection).toBool())
                p.fillRect(QRectF(card.left(), r.top(), card.width(), r.height()), AppTheme::warmSurfaceMutedClr(this));
            // With a header at y 20 and 40 high, the free pixel is y 60 and the next section
            // starts at 61, so its top minus 1 lands in the gap.
            if (!first)
                p.fillRect(QRectF(card.left(), r.top() - 1, card.width(), 1), line);
            first = false;
        }
        // The line between the header row and the rules.
        for (QWidget *w : m_body->findChildren<QWidget *>()) {
            // isValid() tells a property set to false from one that was not set, which would read
            // as false too. The parent test leaves out the sections, which sit directly in the
            // body.
            if (w->property(kMutedSection).isValid() && !w->property(kMutedSection).toBool() && w->height() == 1 &&
                w->parentWidget() != m_body)
                p.fillRect(QRectF(card.left(), w->mapTo(this, QPoint(0, 0)).y(), card.width(), 1), line);
        }
    }
    p.setClipping(false);
    p.setPen(QPen(AppTheme::warmBorderSubtleClr(this), 1));
    p.setBrush(Qt::NoBrush);
    // Drawn last so that no fill covers it. Inset by half a pixel, the one-pixel stroke fills
    // whole pixels along the straight edges instead of straddling two.
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
}

} // namespace solmek
