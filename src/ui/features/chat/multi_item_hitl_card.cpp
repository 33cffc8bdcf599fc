/*
 * Shows a list of proposed actions for approval, takes a decision for each item id and sends them
 * back as one JSON command. The user's choices live in Edits, held by the shared HitlCardState,
 * and the widgets are only a view of them: rebuild creates the content from the items, and the
 * handlers for pills and expansion change Edits and then call refresh, which brings the widgets in
 * line. Submit gets its action once each id has a decision. In a wide window a banner can open the
 * full list of posts in the artifact panel, and the card is rebuilt when that banner comes or
 * goes.
 */
#include "features/chat/multi_item_hitl_card.h"

#include "app/root_scope.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/markdown_style.h"
#include "features/chat/multi_item_hitl_card_style.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/painted_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "models/ordered_json.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <typeinfo>

namespace solmek {

namespace {

using Style = MultiItemHitlCardStyle;

// A missing or null value reads as empty, any other in its text form.
QString textOf(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    // Fifteen significant digits keep a numeric id whole: 1234567 stays 1234567, where the default
    // of six would give 1.23457e+06 and let different ids run together.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Arrays and objects end here too and read as empty, like null and a missing key.
    return {};
}

// A missing key or a value of the wrong type turns into an empty object or array at each step of
// the chain, so the result is then just an empty list. Entries of `posts` that are not objects are
// dropped.
QList<QJsonObject> postsOf(const QJsonObject &item)
{
    QList<QJsonObject> out;
    for (const QJsonValue &p :
         item.value(QStringLiteral("payload")).toObject().value(QStringLiteral("posts")).toArray()) {
        if (p.isObject())
            out.append(p.toObject());
    }
    return out;
}

// An empty object counts as a payload, so such an item still gets its details link; a missing or
// null one does not.
bool hasPayload(const QJsonObject &item)
{
    const QJsonValue p = item.value(QStringLiteral("payload"));
    return !p.isUndefined() && !p.isNull();
}

ElegantSurfaceLabel *label(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                           QWidget *parent = nullptr)
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    l->setWordWrap(true);
    // Payload texts are shown as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget *separator() { return new ElegantDivider(); }

// Decision words in the order of the pills: buildItemCard and refresh both go from pill index to
// word, so index 1 is the pill labelled Decline and stands for reject. Reordering one list without
// the other would record the wrong answer.
const QStringList kDecisions{QStringLiteral("approve"), QStringLiteral("reject"), QStringLiteral("rework")};

} // namespace

// ---- the pill ----

MultiItemDecisionPill::MultiItemDecisionPill(const QString &label, Tone tone, bool selectable, QWidget *parent)
    : KitButton(parent), m_tone(tone), m_selectable(selectable)
{
    // An item's pills hold a state that assistive tools have to see; the pills for all items at
    // once are plain commands and are not marked.
    if (selectable)
        SelectableButtonAccessible::mark(this);
    setText(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MultiItemDecisionPill::setSelected(bool selected)
{
    if (m_selected == selected && m_selectable)
        return;
    m_selected = selected;
    if (m_selectable)
        SelectableButtonAccessible::setSelected(this, selected);
    update();
}

QSize MultiItemDecisionPill::sizeHint() const
{
    const QFontMetrics fm(Style::forWidget(this).pill.font());
    // Selection has no part in the size, so lighting a pill does not shift its neighbours.
    return {fm.horizontalAdvance(text()) + 2 * Style::pillPadding, Style::pillHeight};
}

void MultiItemDecisionPill::paintEvent(QPaintEvent *)
{
    const Style s = Style::forWidget(this);
    // These starting values are the unselected primary look: clear inside, accent border and ink.
    // The cases below change just what differs; the outline tone keeps the accent ink in both
    // states.
    QColor fill = Qt::transparent;
    QColor border = s.accent;
    QColor ink = AppTheme::toneText(s.accent, this);
    switch (m_tone) {
    case Tone::primary:
        if (m_selected) {
            fill = s.accent;
            ink = s.onAccent;
        }
        break;
    case Tone::muted:
        ink = s.mutedInk;
        border = s.mutedBorder;
        if (m_selected)
            fill = s.mutedFill;
        break;
    case Tone::outline:
        border = m_selected ? s.reworkStrongBorder : s.reworkBorder;
        if (m_selected)
            fill = s.reworkFill;
        break;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, m_selected && m_tone == Tone::outline ? 1.5 : 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, Style::pillRadius, Style::pillRadius);
    // Drawn over the fill but under the text, so hovering does not tint the label.
    paintHoverOverlay(p, Style::pillRadius);
    p.setFont(s.pill.font());
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- reading the items ----

QString MultiItemHitlCard::itemId(const QJsonObject &item) { return textOf(item.value(QStringLiteral("id"))); }

// Counts the actions the items stand for, which can be more than the items. A finite `count` wins
// over the length of `posts`, and an item with neither stands for one: a count of 12, then three
// posts without a count, then no payload gives 12 + 3 + 1 = 16.
int MultiItemHitlCard::computeTotalActions(const QList<QJsonObject> &items)
{
    int total = 0;
    for (const QJsonObject &item : items) {
        const QJsonValue payload = item.value(QStringLiteral("payload"));
        if (!payload.isObject()) {
            total += 1;
            continue;
        }
        const QJsonValue count = payload.toObject().value(QStringLiteral("count"));
        const QJsonValue posts = payload.toObject().value(QStringLiteral("posts"));
        // NaN and infinity go on to the posts test. Fractions are cut towards zero, so 2.9 adds 2.
        if (count.isDouble() && std::isfinite(count.toDouble()))
            total += int(std::trunc(count.toDouble()));
        else if (posts.isArray())
            total += int(posts.toArray().size());
        else
            total += 1;
    }
    return total;
}

std::optional<QString> MultiItemHitlCard::findCsvUrl(const QList<QJsonObject> &items)
{
    // The first item with a non-empty address wins; the card offers one review file however many
    // items carry one.
    for (const QJsonObject &item : items) {
        const QJsonValue url = item.value(QStringLiteral("payload")).toObject().value(QStringLiteral("csvUrl"));
        if (url.isString() && !url.toString().isEmpty())
            return url.toString();
    }
    return std::nullopt;
}

// ---- the card ----

// What the user gave the items, by item id.
struct MultiItemHitlCard::Edits {
    // An entry without a value and a missing entry both read as undecided, since QHash returns an
    // empty optional for an unknown key.
    QHash<QString, std::optional<QString>> decisions;
    QHash<QString, QString> notes;
    QSet<QString> expanded;
};

MultiItemHitlCard::MultiItemHitlCard(QString interruptId, QList<QJsonObject> items, QString header,
                                     std::optional<QJsonObject> mandateContext, OnSubmit onSubmit,
                                     std::shared_ptr<HitlCardState> state, QWidget *parent)
    : ElegantHitlCard(nullptr, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                      parent),
      m_interruptId(std::move(interruptId)),
      m_items(std::move(items)),
      m_header(std::move(header)),
      m_mandateContext(std::move(mandateContext)),
      m_onSubmit(std::move(onSubmit)),
      m_state(state ? std::move(state) : std::make_shared<HitlCardState>())
{
    setObjectName(QStringLiteral("multiItemHitlCard"));
    for (const QJsonObject &item : std::as_const(m_items)) {
        // Collects the ids in order of first appearance, without repeats. Items that have no id
        // share the empty one, so a single decision covers them.
        const QString id = itemId(item);
        if (!m_order.contains(id))
            m_order.append(id);
    }
    // Seeded once for the message, not again when its row is built anew: items that share an
    // id share one entry, the later item's default winning.
    m_edits = m_state->controller.stateOr<Edits>([this] {
        auto edits = std::make_shared<Edits>();
        for (const QJsonObject &item : std::as_const(m_items)) {
            const QString id = itemId(item);
            const QJsonValue action = item.value(QStringLiteral("defaultAction"));
            // A default that is not a string leaves the item undecided, which holds Submit back
            // until the user chooses.
            edits->decisions.insert(id, action.isString() ? std::optional<QString>(action.toString()) : std::nullopt);
            edits->notes.insert(id, QString());
        }
        return edits;
    });
    // Has to come before rebuild, which reads the flag. The card may not be in its window yet, so
    // showEvent and resizeEvent work the answer out again.
    m_bannerShown = computeBanner();
    rebuild();
}

MultiItemHitlCard::~MultiItemHitlCard() = default;

std::optional<QString> MultiItemHitlCard::decisionOf(const QString &itemId) const
{
    return m_edits->decisions.value(itemId);
}

bool MultiItemHitlCard::computeBanner() const
{
    bool posts = false;
    for (const QJsonObject &item : m_items)
        posts = posts || !postsOf(item).isEmpty();
    // The banner needs posts to review, a file to open and an expanded window, all at once.
    return posts && findCsvUrl(m_items) && WidgetContext::isExpanded(this);
}

void MultiItemHitlCard::resizeEvent(QResizeEvent *event)
{
    ElegantHitlCard::resizeEvent(event);
    // The flag flips before the rebuild, so a resize set off by the new content finds it up to
    // date and does not rebuild again. Resizes that leave the answer as it was keep the widgets,
    // and with them the cursor in a note.
    if (computeBanner() != m_bannerShown) {
        m_bannerShown = !m_bannerShown;
        rebuild();
    }
}

void MultiItemHitlCard::showEvent(QShowEvent *event)
{
    ElegantHitlCard::showEvent(event);
    if (computeBanner() != m_bannerShown) {
        m_bannerShown = !m_bannerShown;
        rebuild();
    }
}

// Replaces the whole content from m_items and m_edits. Decisions, notes and open sections come
// back because they are stored by id; what lives in the widgets alone, such as a text selection,
// is lost.
void MultiItemHitlCard::rebuild()
{
    const Style s = Style::forWidget(this);
    // These records point at widgets of the content about to be replaced; without the clear,
    // refresh would go on touching the old ones. buildItemCard fills the list again.
    m_parts.clear();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    const qsizetype count = m_items.size();
    auto *title = label(QStringLiteral("APPROVAL NEEDED  \u00B7  ") + QString::number(count) +
                            (count == 1 ? QStringLiteral(" ITEM") : QStringLiteral(" ITEMS")),
                        s.label, &AppTheme::hitlHeaderColor, content);
    title->setObjectName(QStringLiteral("multiItemHitlTitle"));
    column->addWidget(title);
    if (m_mandateContext) {
        const QJsonValue name = m_mandateContext->value(QStringLiteral("name"));
        if (!name.isUndefined() && !name.isNull())
            column->addWidget(label(QStringLiteral("From rule: ") + textOf(name), s.meta, &AppTheme::txtSecondary));
    }
    if (!m_header.trimmed().isEmpty()) {
        auto *markdown = new UnifiedMarkdownWidget(m_header, MarkdownWidgetVariant::conversation);
        markdown->setObjectName(QStringLiteral("multiItemHitlHeader"));
        column->addWidget(markdown);
    }
    // With a single item its own pills already do this job.
    if (count > 1) {
        auto *blanket = new QHBoxLayout;
        blanket->setSpacing(AppTheme::space8);
        auto *all =
            new MultiItemDecisionPill(QStringLiteral("Approve all"), MultiItemDecisionPill::Tone::primary, false);
        all->setObjectName(QStringLiteral("multiItemApproveAll"));
        connect(all, &QAbstractButton::clicked, this, [this] { setBlanket(QStringLiteral("approve")); });
        auto *none =
            new MultiItemDecisionPill(QStringLiteral("Decline all"), MultiItemDecisionPill::Tone::muted, false);
        none->setObjectName(QStringLiteral("multiItemDeclineAll"));
        connect(none, &QAbstractButton::clicked, this, [this] { setBlanket(QStringLiteral("reject")); });
        blanket->addWidget(all);
        blanket->addWidget(none);
        blanket->addStretch(1);
        column->addLayout(blanket);
    }
    if (m_bannerShown)
        column->addWidget(buildCsvBanner());
    column->addWidget(separator());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        column->addWidget(buildItemCard(m_items.at(i), int(i + 1)));
    column->addWidget(separator());
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_submit = new CleanButton(QStringLiteral("Submit decisions"), {}, CleanButtonVariant::primary, content);
    m_submit->setObjectName(QStringLiteral("multiItemSubmit"));
    actions->addWidget(m_submit);
    column->addLayout(actions);
    setContent(content);
    // Comes last because it needs the item records and the submit button: pill states, the
    // visibility of notes and details, and the button's action are set there and not while
    // building.
    refresh();
}

QWidget *MultiItemHitlCard::buildCsvBanner()
{
    const Style s = Style::forWidget(this);
    const int total = computeTotalActions(m_items);
    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("multiItemCsvBanner"));
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    auto *glyph = new PaintedGlyph(Glyph::fileText, Style::bannerGlyph, s.accent, banner);
    DecorativeGlyph::mark(glyph);
    row->addWidget(glyph);
    row->addWidget(label(QString::number(total) + QStringLiteral(" posts ready for your review"), s.body,
                         &AppTheme::txtPrimary, banner),
                   1);
    // The banner is built only after computeBanner has found an address, so the fallback is not
    // expected to be used; openCsvInPanel ignores an empty one.
    const QString url = findCsvUrl(m_items).value_or(QString());
    auto *link = new TextActionButton(
        QStringLiteral("Review all ") + QString::number(total) + QStringLiteral(" posts"),
        [this, url] { openCsvInPanel(url); }, banner);
    link->setObjectName(QStringLiteral("multiItemReviewAll"));
    row->addWidget(link);
    return banner;
}

QWidget *MultiItemHitlCard::buildPostsList(const QJsonObject &item)
{
    const Style s = Style::forWidget(this);
    const QList<QJsonObject> posts = postsOf(item);
    // The list is cut only while the banner is up, since the closing line sends the reader there
    // for the rest. If the limit were 3, ten posts would show three and then "+ 7 more".
    const bool truncate = m_bannerShown && posts.size() > Style::visiblePostsWithBanner;
    const qsizetype shown = truncate ? Style::visiblePostsWithBanner : posts.size();
    auto *box = new QWidget;
    auto *l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space8);
    for (qsizetype i = 0; i < shown; ++i) {
        const QJsonObject &post = posts.at(i);
        const QString name = textOf(post.value(QStringLiteral("name")));
        const QString handle = textOf(post.value(QStringLiteral("handle")));
        auto *who = new QHBoxLayout;
        who->setSpacing(AppTheme::space8);
        if (!name.isEmpty())
            who->addWidget(label(name, s.strong, &AppTheme::txtPrimary));
        if (!handle.isEmpty())
            who->addWidget(label(QStringLiteral("@") + handle, s.meta, &AppTheme::txtSecondary));
        who->addStretch(1);
        l->addLayout(who);
        auto *text = label(textOf(post.value(QStringLiteral("text"))), s.body, &AppTheme::txtPrimary);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->addWidget(text);
        // A line goes between posts, and before the closing text when the list is cut; a full list
        // ends without one.
        if (i + 1 < shown || truncate)
            l->addWidget(separator());
    }
    if (truncate)
        l->addWidget(label(QStringLiteral("+ ") + QString::number(posts.size() - shown) +
                               QStringLiteral(" more, see full review above"),
                           s.meta, &AppTheme::txtSecondary));
    return box;
}

QWidget *MultiItemHitlCard::buildItemCard(const QJsonObject &item, int position)
{
    const Style s = Style::forWidget(this);
    ItemParts parts;
    parts.id = itemId(item);
    const QString id = parts.id;
    const QJsonValue summaryValue = item.value(QStringLiteral("summary"));
    // The placeholder is for a missing or null summary; an empty string leaves just the number.
    const QString summary =
        summaryValue.isUndefined() || summaryValue.isNull() ? QStringLiteral("(no summary)") : textOf(summaryValue);
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("multiItemItem"));
    auto *l = new QVBoxLayout(card);
    // A little air between one item's pills and the next item's title.
    l->setContentsMargins(0, 0, 0, AppTheme::space8);
    l->setSpacing(AppTheme::space8);
    l->addWidget(label(QString::number(position) + QStringLiteral(". ") + summary, s.strong, &AppTheme::txtPrimary));
    QStringList line;
    for (const char *key : {"tool", "operation"}) {
        const QString value = textOf(item.value(QLatin1String(key)));
        if (!value.isEmpty())
            line.append(value);
    }
    if (!line.isEmpty())
        l->addWidget(label(line.join(QStringLiteral(" \u00B7 ")), s.meta, &AppTheme::txtSecondary));

    const QList<QJsonObject> posts = postsOf(item);
    // Posts go into an accordion, another payload is shown as text behind a link, and an item
    // without a payload gets neither.
    if (!posts.isEmpty()) {
        const qsizetype n = posts.size();
        auto *title = label(QString::number(n) + (n == 1 ? QStringLiteral(" post") : QStringLiteral(" posts")) +
                                QStringLiteral(" to send"),
                            s.body, &AppTheme::txtPrimary);
        ElegantAccordionOptions options;
        // The starting state has to match the stored set, because the callback ignores the new
        // value it is given and just flips the set; a mismatch here would leave the two opposed
        // after the next tap.
        options.expanded = m_edits->expanded.contains(id);
        options.onExpansionChanged = [this, id](bool) { toggleExpanded(id); };
        auto *accordion = new ElegantAccordion(title, buildPostsList(item), options);
        accordion->headerButton()->setAccessibleName(title->text());
        parts.posts = accordion;
        l->addWidget(accordion);
    } else if (hasPayload(item)) {
        auto *link = new TextActionButton(QStringLiteral("Show details"), [this, id] { toggleExpanded(id); });
        link->setObjectName(QStringLiteral("multiItemDetailsLink"));
        auto *linkRow = new QHBoxLayout;
        linkRow->addWidget(link);
        linkRow->addStretch(1);
        l->addLayout(linkRow);
        const QJsonValue payload = item.value(QStringLiteral("payload"));
        QString json;
        // QJsonDocument takes an object or an array as its root, so a bare string, number or bool
        // goes through textOf instead.
        if (payload.isObject())
            json = QString::fromUtf8(QJsonDocument(payload.toObject()).toJson(QJsonDocument::Indented));
        else if (payload.isArray())
            json = QString::fromUtf8(QJsonDocument(payload.toArray()).toJson(QJsonDocument::Indented));
        else
            json = textOf(payload);
        auto *details = label(json.trimmed(), s.code, &AppTheme::txtSecondary);
        details->setObjectName(QStringLiteral("multiItemDetails"));
        details->setFont(MarkdownStyle::monoFont(s.code));
        details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        details->setAutoFillBackground(true);
        setPaletteColor(details, QPalette::Window, [](const QWidget *w) { return Style::forWidget(w).detailsFill; });
        details->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
        l->addWidget(details);
        parts.detailsLink = link;
        parts.details = details;
    }

    auto *pills = new QHBoxLayout;
    pills->setSpacing(AppTheme::space8);
    const QList<std::pair<QString, MultiItemDecisionPill::Tone>> choices{
        {QStringLiteral("Approve"), MultiItemDecisionPill::Tone::primary},
        {QStringLiteral("Decline"), MultiItemDecisionPill::Tone::muted},
        {QStringLiteral("Rework"), MultiItemDecisionPill::Tone::outline}};
    for (qsizetype c = 0; c < choices.size(); ++c) {
        auto *pill = new MultiItemDecisionPill(choices.at(c).first, choices.at(c).second, true);
        pill->setObjectName(QStringLiteral("multiItemPill"));
        // The spoken name carries the item, as in "Approve: 2. " and the summary; otherwise the
        // pills of different items would sound alike.
        pill->setAccessibleName(choices.at(c).first + QStringLiteral(": ") + QString::number(position) +
                                QStringLiteral(". ") + summary);
        connect(pill, &QAbstractButton::clicked, this, [this, id, d = kDecisions.at(c)] { setDecision(id, d); });
        pills->addWidget(pill);
        parts.pills.append(pill);
    }
    pills->addStretch(1);
    l->addLayout(pills);

    ElegantTextFieldOptions options;
    options.label = QStringLiteral("What should change about this action? (optional)");
    options.hint = QStringLiteral("What should change about this action? (optional)");
    options.maxLines = Style::noteMaxLines;
    options.maxLength = Style::noteMaxLength;
    // Holds the edits instead of the card, so typing goes straight into the shared state. No
    // refresh is needed: a note changes neither what is visible nor whether the decisions are
    // complete.
    options.onChanged = [edits = m_edits, id](const QString &text) { edits->notes.insert(id, text); };
    auto *note = new ElegantTextField(options);
    note->setObjectName(QStringLiteral("multiItemNote"));
    note->setText(m_edits->notes.value(id));
    l->addWidget(note);
    parts.note = note;
    // The list holds a copy, so the fields have to be set before this line; refresh would not see
    // a later change.
    m_parts.append(parts);
    return card;
}

void MultiItemHitlCard::setDecision(const QString &id, const QString &decision)
{
    // Pressing the chosen pill again keeps it chosen: a decision can be replaced but not taken
    // back. Items that share the id change together in refresh.
    m_edits->decisions.insert(id, decision);
    refresh();
}

// Overwrites decisions already made one by one; an item can still be changed on its own
// afterwards.
void MultiItemHitlCard::setBlanket(const QString &decision)
{
    // The notes stay: choosing Rework again brings an item's note back.
    for (const QString &id : std::as_const(m_order))
        m_edits->decisions.insert(id, decision);
    refresh();
}

void MultiItemHitlCard::toggleExpanded(const QString &id)
{
    if (!m_edits->expanded.remove(id))
        m_edits->expanded.insert(id);
    refresh();
}

bool MultiItemHitlCard::allDecided() const
{
    // Goes by id, not by item. With no items the loop does not run and the answer is true.
    for (const QString &id : m_order) {
        if (!m_edits->decisions.value(id))
            return false;
    }
    return true;
}

void MultiItemHitlCard::refresh()
{
    for (const ItemParts &parts : std::as_const(m_parts)) {
        const std::optional<QString> decision = m_edits->decisions.value(parts.id);
        // An undecided item compares unequal to all three words, so none of its pills is selected.
        for (qsizetype c = 0; c < parts.pills.size(); ++c)
            parts.pills.at(c)->setSelected(decision == kDecisions.at(c));
        if (parts.note)
            parts.note->setVisible(decision == QStringLiteral("rework"));
        const bool open = m_edits->expanded.contains(parts.id);
        // Set only on a difference, so an accordion already in the right state is not driven again
        // when its own callback led here.
        if (parts.posts && parts.posts->isExpanded() != open)
            parts.posts->setExpanded(open);
        if (parts.detailsLink)
            parts.detailsLink->setText(open ? QStringLiteral("Hide details") : QStringLiteral("Show details"));
        if (parts.details)
            parts.details->setVisible(open);
    }
    // While an id is still undecided the button gets an empty function, so there is nothing for a
    // press to run. A single item's change can switch this either way on the next refresh.
    if (m_submit)
        m_submit->setOnPressed(allDecided() ? std::function<void()>([this] { submit(); }) : std::function<void()>());
}

QString MultiItemHitlCard::command() const
{
    OrderedJson decisions = OrderedJson::object();
    // If a is approved and b is on rework with the note " shorter ", then a gets the decision
    // approve, and b gets the decision rework with the feedback "shorter". A note left over from
    // before the user switched to another decision stays in the edits but is not sent.
    for (const QString &id : m_order) {
        const std::optional<QString> decision = m_edits->decisions.value(id);
        if (!decision)
            continue;
        OrderedJson entry = OrderedJson::object();
        entry.insert(QStringLiteral("decision"), *decision);
        const QString note = m_edits->notes.value(id).trimmed();
        if (*decision == u"rework" && !note.isEmpty())
            entry.insert(QStringLiteral("feedback"), note);
        decisions.insert(id, entry);
    }
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("type"), QStringLiteral("multi_item_decisions"));
    out.insert(QStringLiteral("decisions"), decisions);
    return QString::fromUtf8(out.toByteArray());
}

void MultiItemHitlCard::submit()
{
    // The chat may refuse the answer (a turn still streaming): the decisions stay as they are.
    if (allDecided() && m_onSubmit)
        m_onSubmit(m_interruptId, command());
}

void MultiItemHitlCard::openCsvInPanel(const QString &url)
{
    RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    if (!scope || url.isEmpty())
        return;
    ArtifactPanelController *panel = &scope->artifactPanel();
    // The card and the panel can both be destroyed while the file loads, so they travel as
    // QPointers and are tested after the wait. They are parameters, not captures, because the
    // coroutine's frame keeps its parameters alive after this function has returned.
    auto opening = [](QPointer<ArtifactPanelController> panel, QPointer<MultiItemHitlCard> card,
                      QString address) -> QCoro::Task<void> {
        // Read before the open starts, so the number stands for the panel as it was before this
        // load; the failure branch hands it back to the panel.
        const int generation = panel->generation();
        try {
            auto task = panel->openFromUrl(address, DocumentFormat::csv, QStringLiteral("Broadcast review"));
            co_await std::move(task);
        } catch (const std::exception &e) {
            qDebug().noquote() << QStringLiteral("[MultiItemHitlCard] _openCsvInPanel failed: ") +
                                      QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") +
                                      QString::fromUtf8(e.what()) + QStringLiteral("\n(no stack trace)");
            // The open began a load of its own, so the panel keeps showing its load error.
            if (panel)
                panel->closeIfStillOnGeneration(generation);
            // The toast needs a card that still exists and is visible; the log line above is
            // written either way.
            if (card && card->isVisible())
                showError(card, QStringLiteral("Could not open the review file"), QString::fromUtf8(e.what()));
        }
    };
    runDetached(opening(panel, this, url), panel, QStringLiteral("MultiItemHitlCard"));
}

} // namespace solmek
