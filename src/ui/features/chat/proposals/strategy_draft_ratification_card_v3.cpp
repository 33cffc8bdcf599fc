/*
 * Turns a V1 strategy draft into a readable card: a title, what will be tracked, how often, what
 * will be done, why, and two buttons. Static helpers first reduce the payload's subjects and
 * decisions to plain lists and sentences, and the constructor then stacks the sections in one
 * column, leaving out those with nothing to show. Action rows share one running index with
 * m_bullets, and toggleBullet() uses it to open and close them. The card sends nothing itself: the
 * buttons call the two callbacks it was given, and the owner switches them through
 * setSubmitting().
 */
#include "features/chat/proposals/strategy_draft_ratification_card_v3.h"

#include "features/chat/proposals/strategy_card_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/text_capitals.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// These are the identifier keys read as accounts; their order here is the order of the chips
// within one subject.
const QStringList kPlatforms{QStringLiteral("twitter"), QStringLiteral("linkedin"), QStringLiteral("youtube"),
                             QStringLiteral("website")};

QColor accentDark(const QWidget *w) { return StrategyCardStyle::accentInk(w); }

// Returns the first text that is present and not blank, trimmed. For example, nullopt, "  " and "
// Posts daily " give "Posts daily"; without such a text the result is nullopt and the caller shows
// no reasoning line.
std::optional<QString> firstReasoning(const QList<std::optional<QString>> &texts)
{
    for (const std::optional<QString> &t : texts) {
        if (t && !t->trimmed().isEmpty())
            return t->trimmed();
    }
    return std::nullopt;
}

// "Why these accounts · the reasoning", indented.
QWidget *whyInline(const QString &lead, const QString &text, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(QString(), StrategyCardStyle::whyText(), &AppTheme::txtSecondary, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    const QString darkAccent = StrategyCardStyle::accentInk(parent).name();
    // Both texts are escaped because the label is rich text. Passing them in one arg() call also
    // matters: a "%1" inside the reasoning stays as it is, whereas chained calls could replace it.
    label->setText(QStringLiteral("<i><b style=\"color:%1\">%2 · </b>%3</i>")
                       .arg(darkAccent, lead.toHtmlEscaped(), text.toHtmlEscaped()));
    label->setAccessibleName(lead + QStringLiteral(": ") + text);
    label->setContentsMargins(StrategyCardStyle::whyIndent, AppTheme::space12, 0, 0);
    return label;
}

// The chips arrive without a parent; the row's box adopts them and deletes them with itself.
QWidget *chipRow(const QList<QWidget *> &chips, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *wrap = new WrapRowLayout(box, AppTheme::space8, AppTheme::space8);
    for (QWidget *chip : chips) {
        chip->setParent(box);
        wrap->addWidget(chip);
    }
    return box;
}

} // namespace

// Accepts either one string or an array of strings, since a draft may hold both forms. " acme "
// gives one entry "acme", and an array of "x", " " and 3 gives only "x". Any other value,
// including a missing key, gives an empty list.
QStringList StrategyDraftRatificationCardV3::coerceList(const QJsonValue &value)
{
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray()) {
            if (v.isString() && !v.toString().trimmed().isEmpty())
                out << v.toString().trimmed();
        }
    } else if (value.isString() && !value.toString().trimmed().isEmpty()) {
        out << value.toString().trimmed();
    }
    return out;
}

// Collects pairs of handle and platform, in that order, subject by subject. Repeated accounts are
// kept, so a handle named by two subjects yields two chips.
QList<QPair<QString, QString>> StrategyDraftRatificationCardV3::allAccounts(const StrategyDraftPayloadV1 &payload)
{
    QList<QPair<QString, QString>> out;
    for (const ProposedSubjectManifest &subject : payload.subjects) {
        if (!subject.identifiers)
            continue;
        for (const QString &platform : kPlatforms) {
            for (const QString &handle : coerceList(subject.identifiers->value(platform)))
                out.append({handle, platform});
        }
    }
    return out;
}

// Topics come from the subjects' keywords first, then from the decisions' bindings. Empty and
// repeated topics are dropped; the comparison is exact, so "AI" and "ai" both stay.
QStringList StrategyDraftRatificationCardV3::allTopics(const StrategyDraftPayloadV1 &payload)
{
    QStringList out;
    const auto add = [&out](const QString &topic) {
        if (!topic.isEmpty() && !out.contains(topic))
            out << topic;
    };
    for (const ProposedSubjectManifest &subject : payload.subjects) {
        if (subject.identifiers) {
            for (const QString &k : coerceList(subject.identifiers->value(QStringLiteral("keywords"))))
                add(k);
        }
    }
    for (const ProposedDecisionManifest &decision : payload.decisions) {
        for (const QString &entry : decision.boundTo.value_or(QStringList())) {
            // A binding is split at its first colon only: "keyword:ai: tools" adds "ai: tools".
            // Entries with another prefix or no colon are skipped, and "keyword:" leaves an empty
            // topic that add() drops.
            const qsizetype colon = entry.indexOf(QLatin1Char(':'));
            if (colon < 0 || entry.left(colon) != u"keyword")
                continue;
            add(entry.mid(colon + 1).trimmed());
        }
    }
    return out;
}

// Accounts are explained by the subjects' reasoning and topics by the decisions' reasoning. Only
// the first usable text is shown, however many entries have one.
std::optional<QString> StrategyDraftRatificationCardV3::accountsReasoning(const StrategyDraftPayloadV1 &payload)
{
    QList<std::optional<QString>> texts;
    for (const ProposedSubjectManifest &s : payload.subjects)
        texts << s.reasoning;
    return firstReasoning(texts);
}

std::optional<QString> StrategyDraftRatificationCardV3::topicsReasoning(const StrategyDraftPayloadV1 &payload)
{
    QList<std::optional<QString>> texts;
    for (const ProposedDecisionManifest &d : payload.decisions)
        texts << d.reasoning;
    return firstReasoning(texts);
}

// Zero stands for no cadence, both in the result and in the search, so values of zero or less are
// ignored. Cadences of 0, 1440 and 60 give 60, and a draft without a positive cadence gives 0.
int StrategyDraftRatificationCardV3::minCadenceMinutes(const StrategyDraftPayloadV1 &payload)
{
    int least = 0;
    for (const ProposedDecisionManifest &d : payload.decisions) {
        const int m = d.cadence.clampedMinutes;
        if (m > 0 && (least == 0 || m < least))
            least = m;
    }
    return least;
}

// Each limit is inclusive and the tests must run from the smallest upwards. 5 is near real-time, 6
// to 60 is every hour, 61 is already every few hours, 1441 is every week, and anything above 10080
// is occasionally.
QString StrategyDraftRatificationCardV3::cadenceWord(int m)
{
    if (m <= 5)
        return QStringLiteral("in near real-time");
    if (m <= 60)
        return QStringLiteral("every hour");
    if (m <= 240)
        return QStringLiteral("every few hours");
    if (m <= 1440)
        return QStringLiteral("every day");
    if (m <= 10080)
        return QStringLiteral("every week");
    return QStringLiteral("occasionally");
}

QString StrategyDraftRatificationCardV3::cadenceSentence(int minutes, bool accounts, bool topics)
{
    const QString word = cadenceWord(minutes);
    if (accounts && topics)
        return QStringLiteral("I'll look over these accounts and topics ") + word + QLatin1Char('.');
    if (accounts)
        return QStringLiteral("I'll look over these accounts ") + word + QLatin1Char('.');
    if (topics)
        return QStringLiteral("I'll scan for these topics ") + word + QLatin1Char('.');
    return QStringLiteral("I'll check in ") + word + QLatin1Char('.');
}

// Shortens an action to one line, preferring a natural break: the end of a sentence, then a spaced
// dash, then a late comma. "Check, then post. Report back" becomes "Check, then post", as the full
// stop is at position 16. The order matters, since an earlier rule wins even where a later break
// would be shorter.
QString StrategyDraftRatificationCardV3::summaryOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return t;
    // A failed search returns -1, which is below either lower bound used here, so it is rejected
    // without a test of its own.
    const auto within = [](qsizetype at, qsizetype from) { return at >= from && at <= 90; };
    qsizetype at = t.indexOf(QStringLiteral(". "));
    if (within(at, 1))
        return t.left(at).trimmed();
    at = t.indexOf(QStringLiteral(" — "));
    if (within(at, 1))
        return t.left(at).trimmed();
    // A comma counts only from position 36 on; an early one, as in "Check, then post", would leave
    // too little of the action.
    at = t.indexOf(QStringLiteral(", "));
    if (within(at, 36))
        return t.left(at).trimmed();
    if (t.size() <= 90)
        return t;
    // The cut leaves at most 87 characters plus the ellipsis, so the result stays within the limit
    // of 90.
    return t.left(87).trimmed() + QStringLiteral("…");
}

// Only the display changes: "acme" is shown as "@acme" for twitter and linkedin, and unchanged for
// youtube and website.
QString StrategyDraftRatificationCardV3::displayHandle(const QString &handle, const QString &platform)
{
    return platform == u"twitter" || platform == u"linkedin" ? QStringLiteral("@") + handle : handle;
}

namespace {

// A hairline between two sections, with the sections' breathing room on both sides.
void addDivider(QVBoxLayout *col)
{
    col->addSpacing(StrategyCardStyle::dividerSpace);
    col->addWidget(new HairlineDivider(1, &StrategyCardStyle::divider, col->parentWidget()));
    col->addSpacing(StrategyCardStyle::dividerSpace);
}

} // namespace

// Each optional section adds its own closing divider, so leaving one out never puts two dividers
// in a row. Both callbacks are moved into the buttons and not kept by the card.
StrategyDraftRatificationCardV3::StrategyDraftRatificationCardV3(StrategyDraftPayloadV1 payload, bool submitting,
                                                                 std::function<void()> onLockIn,
                                                                 std::function<void()> onTweak, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("strategyDraftRatificationCard"));
    QVBoxLayout *col = strategyCardColumn(this);
    // New widgets are parented to the body inside the card surface, not to this widget, which
    // holds only the surface.
    QWidget *body = col->parentWidget();

    col->addWidget(new DraftRibbon(Glyph::sparkles, QStringLiteral("Drafted for you"), body));
    col->addSpacing(AppTheme::space20);
    // A missing goal and a blank one are treated alike, and the title falls back to a general
    // phrase.
    const QString goal = payload.goalSummary.value_or(QString()).trimmed();
    auto *title = draftText(goal.isEmpty() ? QStringLiteral("A plan I would put in motion") : goal,
                            StrategyCardStyle::heroTitle(), &AppTheme::txtPrimary, body);
    title->setObjectName(QStringLiteral("draftHeroTitle"));
    col->addWidget(title);
    col->addSpacing(AppTheme::space12);
    col->addWidget(
        draftText(QStringLiteral("Here's what I'd put in motion for you. Tap anything to change, or lock it in below."),
                  StrategyCardStyle::intro(), &AppTheme::txtSecondary, body));
    addDivider(col);

    // Both lists are computed once and used again for the cadence sentence, so its wording agrees
    // with the chips on display.
    const QList<QPair<QString, QString>> accounts = allAccounts(payload);
    const QStringList topics = allTopics(payload);
    if (!accounts.isEmpty() || !topics.isEmpty())
        addTrackingSection(col, payload, accounts, topics);

    const int cadence = minCadenceMinutes(payload);
    // With no positive cadence there is nothing true to say about timing, so the heading, sentence
    // and divider are all left out.
    if (cadence > 0) {
        col->addWidget(new DraftSectionLabel(Glyph::clock, QStringLiteral("How often I will check"), body));
        col->addSpacing(AppTheme::space16);
        auto *prose = draftText(cadenceSentence(cadence, !accounts.isEmpty(), !topics.isEmpty()),
                                StrategyCardStyle::cadenceProse(), &AppTheme::txtSecondary, body);
        prose->setObjectName(QStringLiteral("draftCadenceProse"));
        col->addWidget(prose);
        addDivider(col);
    }

    addActionsSection(col, payload);

    const QString narrative = payload.narrative.trimmed();
    if (!narrative.isEmpty()) {
        col->addWidget(new DraftSectionLabel(Glyph::lightbulb, QStringLiteral("Why I think this will work"), body));
        col->addSpacing(AppTheme::space16);
        col->addWidget(draftText(narrative, StrategyCardStyle::narrative(), &AppTheme::txtSecondary, body));
        // The buttons follow directly, so this section ends in space alone, without a divider.
        col->addSpacing(StrategyCardStyle::dividerSpace);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    // The leading stretch pushes both buttons to the right edge.
    buttons->addStretch(1);
    m_tweak = new TextActionButton(QStringLiteral("Tweak something"), std::move(onTweak), body);
    m_lockIn = new PrimaryButton(QStringLiteral("Lock it in"), std::move(onLockIn), body);
    m_lockIn->setFixedHeight(StrategyCardStyle::primaryHeight);
    buttons->addWidget(m_tweak, 0, Qt::AlignVCenter);
    buttons->addWidget(m_lockIn);
    col->addLayout(buttons);
    // This has to come after both buttons exist, because setSubmitting() dereferences them
    // unchecked. It also lets a card built during a running answer start with its buttons off.
    setSubmitting(submitting);
}

// The accounts and topics the strategy watches, each with why the assistant chose them.
void StrategyDraftRatificationCardV3::addTrackingSection(QVBoxLayout *col, const StrategyDraftPayloadV1 &payload,
                                                         const QList<QPair<QString, QString>> &accounts,
                                                         const QStringList &topics)
{
    QWidget *body = col->parentWidget();
    col->addWidget(new DraftSectionLabel(Glyph::eye, QStringLiteral("What I will track for you"), body));
    col->addSpacing(AppTheme::space20);
    if (!accounts.isEmpty()) {
        col->addWidget(
            draftText(QStringLiteral("Accounts"), StrategyCardStyle::subLabel(), &AppTheme::txtPrimary, body));
        col->addSpacing(AppTheme::space8);
        QList<QWidget *> chips;
        for (const auto &[handle, platform] : accounts) {
            // The platform is captured by copy, as the chip keeps this function and calls it again
            // on theme changes, long after the loop has ended. The first call passes a null chip.
            const auto look = [platform](const QWidget *chip) {
                // One brand colour gives the whole chip its tint: faint for the fill, stronger for
                // the border and almost opaque for the icon and text.
                const QColor brand = StrategyCardStyle::brand(platform, chip);
                return DraftChip::Look{withAlpha(brand, 0.10),
                                       withAlpha(brand, 0.24),
                                       withAlpha(brand, 0.95),
                                       StrategyCardStyle::accountChip(),
                                       0,
                                       providerIconAsset(platform, StrategyCardStyle::websiteIcon())
                                           .value_or(StrategyCardStyle::websiteIcon())};
            };
            chips << new DraftChip(displayHandle(handle, platform), look);
        }
        col->addWidget(chipRow(chips, body));
        if (const auto why = accountsReasoning(payload))
            col->addWidget(whyInline(QStringLiteral("Why these accounts"), *why, body));
    }
    // The wider gap separates the two groups, so it is needed only when both are present.
    if (!accounts.isEmpty() && !topics.isEmpty())
        col->addSpacing(AppTheme::space24 + AppTheme::space4);
    if (!topics.isEmpty()) {
        col->addWidget(draftText(QStringLiteral("Topics"), StrategyCardStyle::subLabel(), &AppTheme::txtPrimary, body));
        col->addSpacing(AppTheme::space8);
        QList<QWidget *> chips;
        for (const QString &topic : topics) {
            // No glyph and no asset are set here, so a topic chip shows its text alone and its
            // width has no icon part.
            const auto look = [](const QWidget *chip) {
                return DraftChip::Look{StrategyCardStyle::keywordFill(),
                                       StrategyCardStyle::keywordBorder(),
                                       StrategyCardStyle::accentInk(chip),
                                       StrategyCardStyle::keywordChip(),
                                       0,
                                       QString()};
            };
            chips << new DraftChip(topic, look);
        }
        col->addWidget(chipRow(chips, body));
        if (const auto why = topicsReasoning(payload))
            col->addWidget(whyInline(QStringLiteral("Why these topics"), *why, body));
    }
    addDivider(col);
}

// One bullet per proposed action and per routine it would start; each unfolds on a click.
void StrategyDraftRatificationCardV3::addActionsSection(QVBoxLayout *col, const StrategyDraftPayloadV1 &payload)
{
    QWidget *body = col->parentWidget();
    // The section is worth a heading if there is a routine or at least one decision with an
    // action; decisions without actions do not count.
    bool anyAction = !payload.routines.isEmpty();
    for (const ProposedDecisionManifest &d : payload.decisions)
        anyAction = anyAction || !d.actions.isEmpty();
    if (!anyAction)
        return;
    col->addWidget(new DraftSectionLabel(Glyph::zap, QStringLiteral("What I will do"), body));
    col->addSpacing(AppTheme::space16);
    // The index runs on across actions and routines and equals the row's position in m_bullets,
    // which toggleBullet() relies on. With two actions, the first routine gets index 2.
    int index = 0;
    const auto addBullet = [&](const QString &summary, const QString &full, const std::optional<QString> &cad) {
        auto *row = new DraftBulletRow(index, summary, full, cad, body);
        // The index is copied into the click handler, because the shared counter moves on after
        // each row and is gone when this method returns.
        connect(row, &QAbstractButton::clicked, this, [this, i = index] { toggleBullet(i); });
        m_bullets << row;
        col->addWidget(row);
        ++index;
    };
    for (const ProposedDecisionManifest &d : payload.decisions) {
        for (const ProposedActionManifest &a : d.actions)
            addBullet(summaryOf(a.prose), a.prose.trimmed(), std::nullopt);
    }
    for (const SpawnedRoutineManifest &r : payload.routines) {
        // A blank description is replaced by the routine type as the full text, and a blank
        // cadence becomes nullopt so that the row gets no empty cadence line.
        const QString description = r.description.trimmed();
        const QString cad = r.cadence.trimmed();
        addBullet(r.routineType, description.isEmpty() ? r.routineType : description,
                  cad.isEmpty() ? std::nullopt : std::optional<QString>(cad));
    }
    addDivider(col);
}

void StrategyDraftRatificationCardV3::setSubmitting(bool submitting)
{
    m_tweak->setEnabled(!submitting);
    m_lockIn->setEnabled(!submitting);
}

// Rows open independently, so several can be open at once. An index out of range or a row that
// cannot expand is ignored. The set is updated first and the row is then told its state from it,
// so both agree: a first click on row 1 inserts 1, a second removes it.
void StrategyDraftRatificationCardV3::toggleBullet(int index)
{
    if (index < 0 || index >= m_bullets.size() || !m_bullets.at(index)->canExpand())
        return;
    if (m_expanded.contains(index))
        m_expanded.remove(index);
    else
        m_expanded.insert(index);
    m_bullets.at(index)->setExpanded(m_expanded.contains(index));
}

DraftBulletRow::DraftBulletRow(int index, const QString &summary, const QString &full,
                               const std::optional<QString> &cadence, QWidget *parent)
    : KitButton(parent), m_index(index), m_summary(summary), m_full(full), m_cadence(cadence)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space4);
    row->setSpacing(AppTheme::space8);
    // A chevron promises more text on a click, while a dot marks a row with nothing to unfold.
    m_marker = new DraftGlyph(
        canExpand() ? Glyph::chevronRight : Glyph::dot, StrategyCardStyle::markerIcon,
        [](const QWidget *) { return StrategyCardStyle::marker(); }, this);
    row->addWidget(m_marker, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space2);
    if (cadence) {
        auto *c = paintInCapitals(draftText(*cadence, StrategyCardStyle::bulletCadence(), &accentDark, this));
        // The cadence is painted in capitals but announced as written.
        c->setAccessibleName(*cadence);
        column->addWidget(c);
    }
    m_text = draftText(summary, StrategyCardStyle::bulletText(), &AppTheme::txtPrimary, this);
    // The label covers most of the row; letting mouse events pass through it makes a click on the
    // text reach the button.
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_text);
    row->addLayout(column, 1);
    // Rows that cannot expand are left out of keyboard focus, since pressing them would do
    // nothing.
    setFocusPolicy(canExpand() ? Qt::StrongFocus : Qt::NoFocus);
    if (!canExpand())
        setCursor(Qt::ArrowCursor);
    setAccessibleName(summary);
    setEnabled(true);
}

void DraftBulletRow::setExpanded(bool expanded)
{
    // The flag must change first, because shownText() reads it for both the label and the
    // accessible name.
    m_expanded = expanded;
    m_text->setText(shownText());
    setAccessibleName(shownText());
    m_marker->setGlyph(expanded ? Glyph::chevronDown : Glyph::chevronRight);
    // The full text may wrap to more lines than the summary, so the layout is asked to measure the
    // row again.
    updateGeometry();
}

QString DraftBulletRow::shownText() const { return m_expanded ? m_full : m_summary; }

void DraftBulletRow::paintEvent(QPaintEvent *)
{
    // The row draws nothing of its own at rest; the highlight appears only while an expandable row
    // is hovered or pressed. The marker and texts are child widgets and paint themselves on top.
    if (!canExpand() || !(isHovered() || isDown()))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(StrategyCardStyle::bulletHighlight());
    p.drawRoundedRect(QRectF(rect()), StrategyCardStyle::bulletRadius, StrategyCardStyle::bulletRadius);
}

} // namespace solmek
