/*
 * Turns the JSON analysis of an audit report into a tree of Qt widgets. overview() and perUser()
 * look up the parts of the analysis and wrap most of them in collapsible AuditSection cards, each
 * holding a builder that runs when its card is first opened. The builders are the render functions
 * further down, which read the JSON leniently: a missing or wrongly typed value is left out,
 * replaced by a fallback or shown as text, and no error is raised. A render function may return
 * null when it has nothing to show, so callers have to handle that. The section header also
 * reports its open state to assistive technology through a dynamic property shared with its
 * accessible interface.
 */
#include "features/reports/audit_sections.h"

#include "features/reports/audit_style.h"
#include "features/reports/audit_widgets.h"
#include "kit/clean_container.h"
#include "kit/elided_text.h"
#include "kit/kit_accessible.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

// Links AuditSectionHeader to its accessible interface: the header writes this property and
// state() reads it, so both must use the same name.
constexpr const char *kExpandableProperty = "solmekAuditSectionOpen";

// Reports the open state of a section header beside its press action.
class SectionHeaderAccessible : public KitAccessibleWidget {
public:
    explicit SectionHeaderAccessible(QWidget *w) : KitAccessibleWidget(w, QAccessible::Button) {}
    QString text(QAccessible::Text t) const override
    {
        // The name is read from the button's current text on each query, so a later setText() is
        // announced without a matching setAccessibleName().
        if (t == QAccessible::Name)
            return static_cast<QAbstractButton *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // A property that was never set reads as false, so a header counts as collapsed until it
        // is told otherwise.
        const bool open = widget()->property(kExpandableProperty).toBool();
        s.expandable = true;
        // expanded and collapsed are separate flags in Qt and must stay opposites; expandable
        // tells a client that the pair means something here.
        s.expanded = open;
        s.collapsed = !open;
        return s;
    }
    QStringList actionNames() const override
    {
        // Builds on the list of QAccessibleWidget directly and puts press first, so that it is the
        // leading action offered to a client.
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }
    void runAction(const QString &name) override
    {
        // Press goes through click(), which emits clicked() as a mouse press would, so the
        // section's own toggle handler runs. Other actions are left to the base class.
        if (name == pressAction()) {
            static_cast<QAbstractButton *>(widget())->click();
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

// Qt offers objects of any class to an installed factory. Returning null for anything but a
// section header lets the other factories answer for it.
QAccessibleInterface *sectionFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<AuditSectionHeader *>(object);
    return widget ? new SectionHeaderAccessible(widget) : nullptr;
}

using AuditParts::fixed;
using AuditParts::primaryInk;
using AuditParts::secondaryInk;
using AuditParts::text;

// Passing `box` to the constructor installs the layout on it, so `box` must not have a layout yet.
// Widgets added later become children of `box` and are deleted with it.
QVBoxLayout *column(QWidget *box, int spacing)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Gives a value only for a real JSON string. An absent key, a null or a number gives nullopt,
// while "" is a value, so callers that test only the optional still show an empty label.
std::optional<QString> textAt(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

// Wider than textAt(): a value of any type counts, including "", 0 and false. Only an absent key,
// which QJsonObject reports as undefined, and an explicit null do not.
bool present(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return !v.isUndefined() && !v.isNull();
}

QWidget *heading(const QString &caption, const QColor &color, const QString &objectName)
{
    return text(caption, AuditStyle::strong(), fixed(color), objectName);
}

QWidget *plainHeading(const QString &caption, const QString &objectName)
{
    return text(caption, AuditStyle::strong(), primaryInk(), objectName);
}

// A small bordered box around `content`.
QWidget *box(QWidget *content, const QString &objectName)
{
    auto *c = new CleanContainer(content, QMargins(12, 10, 12, 10), 8);
    c->setObjectName(objectName);
    c->setBorderColor(std::nullopt);
    return c;
}

// Starts from the font the label already has, so size and weight are kept and only the slant
// changes.
ElegantSurfaceLabel *italic(ElegantSurfaceLabel *label)
{
    QFont f = label->font();
    f.setItalic(true);
    label->setFont(f);
    return label;
}

// Returns null for an empty list so that callers can tell "nothing to show" from an empty box.
// Otherwise the new widget takes ownership of the items through its layout.
QWidget *itemList(const QList<QWidget *> &items, int spacing, const QString &objectName)
{
    if (items.isEmpty())
        return nullptr;
    auto *w = new QWidget;
    w->setObjectName(objectName);
    QVBoxLayout *layout = column(w, spacing);
    for (QWidget *i : items)
        layout->addWidget(i);
    return w;
}

QWidget *opportunityItem(const QJsonObject &item, const QColor &color)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("auditOpportunityItem"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AuditStyle::smallGap);
    auto *dotBox = new QVBoxLayout;
    // The top margin lowers the dot towards the middle of the first text line, and the stretch
    // below keeps it there when the text wraps over several lines.
    dotBox->setContentsMargins(0, 7, 0, 0);
    dotBox->addWidget(AuditParts::dot(color, AuditStyle::itemDot));
    dotBox->addStretch(1);
    layout->addLayout(dotBox);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(text(textAt(item, "topic").value_or(QString()), AuditStyle::medium(), primaryInk(),
                          QStringLiteral("auditOpportunityTopic")));
    // The first key given wins, even when its text is empty.
    for (const char *key : {"details", "reason", "suggestedAction"}) {
        // With {"details": null, "reason": "x"} the null is skipped and "x" is shown. With
        // {"details": "", "reason": "x"} the loop stops at details and nothing appears under the
        // topic.
        if (!present(item, key))
            continue;
        // textForm() rather than textAt(), so a detail sent as a number, list or object is still
        // shown as text.
        const QString detail = AuditSections::textForm(item.value(QLatin1String(key)));
        if (!detail.isEmpty())
            texts->addWidget(
                text(detail, AuditStyle::body(), secondaryInk(), QStringLiteral("auditOpportunityDetail")));
        break;
    }
    layout->addLayout(texts, 1);
    return row;
}

QWidget *postItem(const QJsonObject &post)
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, AuditStyle::tinyGap);
    const QString body =
        present(post, "content") ? AuditSections::textForm(post.value(QLatin1String("content"))) : QString();
    // The text is limited twice: postPreview() cuts by length, then ElidedText is given a limit of
    // 2 for the space at hand.
    auto *line = new ElidedText(AuditSections::postPreview(body), AuditStyle::body(), &AppTheme::txtPrimary, 2);
    line->setObjectName(QStringLiteral("auditPostContent"));
    layout->addWidget(line);
    // whyItFailed is read only if whyItWorked is not a string. An empty whyItWorked still wins, so
    // a post never shows both.
    std::optional<QString> why = textAt(post, "whyItWorked");
    if (!why)
        why = textAt(post, "whyItFailed");
    if (why)
        layout->addWidget(
            italic(text(*why, AuditStyle::small(), fixed(AuditStyle::highlight()), QStringLiteral("auditPostWhy"))));
    return box(content, QStringLiteral("auditPost"));
}

QList<QWidget *> postsOf(const QJsonArray &posts)
{
    QList<QWidget *> out;
    for (const QJsonValue &p : posts) {
        // The limit counts the widgets built and not the entries read, so an entry that is not an
        // object takes no place from a later post.
        if (out.size() == AuditStyle::postsShown)
            break;
        if (p.isObject())
            out.append(postItem(p.toObject()));
    }
    return out;
}

// Fixed-height filler for lists built by itemList(), whose layout has a single spacing for all its
// items.
class Spacer : public QWidget {
public:
    explicit Spacer(int h) { setFixedHeight(h); }
};

} // namespace

// ---- AuditSectionHeader

AuditSectionHeader::AuditSectionHeader(const QString &title, QWidget *parent) : KitButton(parent)
{
    // The initializer of a function-local static runs once, with the first header. It must come
    // before setAccessibleName(), which can make Qt create and cache the accessible interface; by
    // then the factory has to be known.
    static const bool installed = [] {
        QAccessible::installFactory(&sectionFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setText(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setProperty(kExpandableProperty, false);
}

// Sets the state without emitting clicked(), so AuditSection can call it from its own click
// handler without a loop.
void AuditSectionHeader::setOpen(bool open)
{
    m_open = open;
    // m_open picks the arrow and the property feeds the accessible state. Both are set before the
    // event is sent, because a client may query the state as soon as it is told of the change.
    setProperty(kExpandableProperty, open);
    QAccessible::State changed;
    // In a state change event a set flag means "this flag changed", not "this flag is now true".
    // Both are therefore set whether the section opens or closes.
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    update();
}

QSize AuditSectionHeader::sizeHint() const
{
    // Measures with the same font that paintEvent() draws with; if the two differed, the title
    // could be clipped or the height wrong.
    const QFontMetrics fm(AuditStyle::strong().applyTo(font()));
    return {fm.horizontalAdvance(text()) + 2 * m_side + AuditStyle::iconSize, fm.height() + 2 * 14};
}

void AuditSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, AppTheme::radiusCard);
    p.setPen(AppTheme::txtPrimary(this));
    p.setFont(AuditStyle::strong().applyTo(font()));
    const int s = AuditStyle::iconSize;
    // The right edge stops where the arrow begins. In a header 300 wide, with a side of 16 and an
    // icon of 20, the text spans 16 to 264 and the arrow 264 to 284.
    p.drawText(rect().adjusted(m_side, 0, -(m_side + s), 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    const QRectF arrow(width() - m_side - s, (height() - s) / 2.0, s, s);
    LucideIcon::paint(p, arrow, m_open ? Glyph::chevronUp : Glyph::chevronDown, s, AppTheme::txtSecondary(this));
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accent(), 2));
        p.setBrush(Qt::NoBrush);
        // The ring is inset by 1 because a pen 2 wide is centred on its path; without the inset
        // half of it would fall outside the widget and be cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusCard, AppTheme::radiusCard);
    }
}

// ---- AuditSection

AuditSection::AuditSection(const QString &title, Builder builder, bool initiallyExpanded, bool wide, QWidget *parent)
    : QWidget(parent), m_title(title), m_builder(std::move(builder))
{
    setObjectName(QStringLiteral("auditSection"));
    auto *inner = new QWidget;
    QVBoxLayout *layout = column(inner, 0);
    m_header = new AuditSectionHeader(title);
    m_header->setObjectName(QStringLiteral("auditSectionHeader"));
    const int side = wide ? AuditStyle::sectionSideWide : AuditStyle::sectionSide;
    // Header and body take the same side value, so the title lines up with the content below it.
    m_header->setSide(side);
    layout->addWidget(m_header);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("auditSectionBody"));
    auto *bodyLayout = column(m_body, 0);
    bodyLayout->setContentsMargins(side, 0, side, AuditStyle::sectionSide);
    layout->addWidget(m_body);
    auto *card = new CleanContainer(inner);
    auto *outer = column(this, 0);
    outer->addWidget(card);
    // The handler flips m_expanded, which belongs to the section; the header only mirrors it. A
    // change of state should therefore go through setExpanded() and not through the header's
    // setOpen().
    connect(m_header, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    m_body->hide();
    // Comes last because it uses m_header, m_body and the body's layout. A section that starts
    // expanded runs its builder here, inside the constructor.
    setExpanded(initiallyExpanded);
}

// The content is built on the first opening and then kept, so closing only hides it and opening
// again does not call the builder a second time.
void AuditSection::setExpanded(bool expanded)
{
    m_expanded = expanded;
    if (expanded && !m_content) {
        m_content = m_builder ? m_builder() : nullptr;
        // An empty widget stands in for a missing builder or a null result. Since m_content is
        // then set, the builder is not run again on the next opening.
        if (!m_content)
            m_content = new QWidget;
        m_body->layout()->addWidget(m_content);
    }
    m_body->setVisible(expanded);
    m_header->setOpen(expanded);
}

// ---- AuditSections

namespace AuditSections {

// Gives some text for any JSON value. Null and undefined both become "null", so callers that would
// rather show nothing test present() first.
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as "0.3" and 42 as
    // "42". Very large numbers switch to exponent form, so 1000000000000000 prints as "1e+15".
    case QJsonValue::Double: return QString::number(value.toDouble(), 'g', 15);
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return QStringLiteral("null");
}

namespace {

// The order positive, neutral, negative is relied on by index in the labels, the weights and the
// colours of sentimentBar(). A field that is missing, not a number or not finite counts as 0, so
// it does not spoil the total.
std::array<double, 3> sentimentValues(const QJsonObject &b)
{
    const auto number = [&b](const char *key) {
        const QJsonValue v = b.value(QLatin1String(key));
        return v.isDouble() && std::isfinite(v.toDouble()) ? v.toDouble() : 0.0;
    };
    return {number("positive"), number("neutral"), number("negative")};
}

} // namespace

// The values are taken as percentages already and only rounded, halves away from zero: 62.5 gives
// "Positive 63%" and a missing field gives "0%".
QStringList sentimentLabels(const QJsonObject &breakdown)
{
    const auto v = sentimentValues(breakdown);
    return {QStringLiteral("Positive ") + QString::number(std::lround(v[0])) + QLatin1Char('%'),
            QStringLiteral("Neutral ") + QString::number(std::lround(v[1])) + QLatin1Char('%'),
            QStringLiteral("Negative ") + QString::number(std::lround(v[2])) + QLatin1Char('%')};
}

// Scales the values to shares of their own total, so they need not add up to 100: 30, 15 and 15
// have a total of 60 and give 50, 25 and 25.
QList<int> sentimentWeights(const QJsonObject &breakdown)
{
    const auto v = sentimentValues(breakdown);
    const double total = v[0] + v[1] + v[2];
    // A zero total would make the division below meaningless, and finite values can still overflow
    // when added. The empty list tells sentimentBar() to show nothing.
    if (total == 0 || !std::isfinite(total))
        return {};
    QList<int> out;
    for (double x : v)
        out.append(int(std::lround(x / total * 100)));
    // Each share is rounded on its own, so the sum can miss 100: the values 1, 1, 1 give 33, 33,
    // 33. Treat the result as relative weights.
    return out;
}

QString postPreview(const QString &content)
{
    // Text exactly at the limit is returned unchanged. Longer text is cut to the limit and then
    // gets three dots, so the result can be three characters over it.
    if (content.size() <= AuditStyle::postPreview)
        return content;
    return content.left(AuditStyle::postPreview) + QStringLiteral("...");
}

// One label for each audited id, in the same order, so a tab index is also an index into
// auditedUserIds.
QStringList accountTabLabels(const AuditReport &report)
{
    QStringList out;
    for (int i = 0; i < report.auditedUserIds.size(); ++i) {
        if (i == 0) {
            out.append(QStringLiteral("You"));
            continue;
        }
        const QString id = report.auditedUserIds.at(i);
        // The fallback number is the position in the list, not a count of unnamed accounts. With
        // ids a, b, c and a name for b alone, "Bo", the labels are "You", "Bo" and "Competitor 2".
        out.append(report.auditedUsers.contains(id) ? report.auditedUsers.value(id)
                                                    : QStringLiteral("Competitor ") + QString::number(i));
    }
    return out;
}

// Tests only that the account's key exists. A null or wrongly typed value under it still counts,
// and the render function then decides what to make of it.
bool hasUserData(const QJsonObject &analysis, const QString &key, const QString &accountId)
{
    const QJsonValue section = analysis.value(key);
    return section.isObject() && section.toObject().contains(accountId);
}

QWidget *statusHeader(const AuditReport &report)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("auditStatusHeader"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AuditStyle::gap);
    const QColor color = AuditStyle::statusColor(report.status);
    layout->addWidget(AuditParts::pill(report.status, fixed(color), QStringLiteral("auditStatusPill")));
    ElegantSurfaceLabel *range =
        text(report.dateRangeLabel(), AuditStyle::body(), secondaryInk(), QStringLiteral("auditDateRange"));
    // Wrapping is off so that the label keeps its one-line width; the stretch at the end of the
    // row takes up the spare room.
    range->setWordWrap(false);
    layout->addWidget(range);
    if (report.userCount > 1) {
        ElegantSurfaceLabel *users = text(QString::number(report.userCount) + QStringLiteral(" users"),
                                          AuditStyle::body(), secondaryInk(), QStringLiteral("auditUserCount"));
        users->setWordWrap(false);
        layout->addWidget(users);
    }
    layout->addStretch(1);
    return row;
}

// The widgets are returned without a parent, in display order, and the caller places them in a
// layout that takes them over.
QList<QWidget *> overview(const QJsonObject &analysis, bool wide)
{
    QList<QWidget *> out;
    if (const std::optional<QString> teaser = textAt(analysis, "dashboardTeaser");
        teaser && !teaser->trimmed().isEmpty())
        out.append(text(teaser->trimmed(), AuditStyle::title(), primaryInk(), QStringLiteral("auditTeaser")));
    // The fallback text replaces only a briefing that is absent or not a string, so this section
    // is always present; an empty string is shown as it is.
    const QString briefing = textAt(analysis, "executiveBriefing").value_or(QStringLiteral("No briefing available."));
    out.append(new AuditSection(
        QStringLiteral("Executive Briefing"),
        [briefing] { return text(briefing, AuditStyle::body(), primaryInk(), QStringLiteral("auditBriefing")); }, true,
        wide));
    if (analysis.value(QStringLiteral("competitiveAnalysis")).isObject()) {
        const QJsonObject competitive = analysis.value(QStringLiteral("competitiveAnalysis")).toObject();
        out.append(new AuditSection(
            QStringLiteral("Competitive Analysis"), [competitive] { return competitiveAnalysis(competitive); }, false,
            wide));
    }
    return out;
}

// Each section key in the analysis maps account ids to values. A section is added only where the
// given account has an entry, so the result can be empty.
QList<QWidget *> perUser(const QJsonObject &analysis, const QString &accountId, bool wide)
{
    struct Entry {
        const char *title;
        const char *key;
        QWidget *(*render)(const QJsonValue &);
    };
    // The table fixes the order of the sections on screen. A new section needs a row here and a
    // render function that takes a QJsonValue and may return null.
    static constexpr Entry kEntries[] = {{"Narratives", "narratives", &narratives},
                                         {"Opportunities", "opportunities", &opportunities},
                                         {"Content Effectiveness", "contentEffectiveness", &contentEffectiveness},
                                         {"Audience Intelligence", "audienceIntelligence", &audienceIntelligence},
                                         {"Recommendations", "recommendations", &recommendations}};
    QList<QWidget *> out;
    for (const Entry &e : kEntries) {
        const QString key = QLatin1String(e.key);
        if (!hasUserData(analysis, key, accountId))
            continue;
        const QJsonValue value = analysis.value(key).toObject().value(accountId);
        out.append(new AuditSection(
            QLatin1String(e.title),
            [value, render = e.render]() -> QWidget * {
                // A section whose key exists but whose value cannot be rendered, such as null
                // where a list is expected, still appears and opens to an empty body.
                QWidget *w = render(value);
                return w ? w : new QWidget;
            },
            false, wide));
    }
    return out;
}

QWidget *competitiveAnalysis(const QJsonObject &analysis)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("auditCompetitive"));
    QVBoxLayout *layout = column(w, AuditStyle::gap);
    if (const std::optional<QString> verdict = textAt(analysis, "headToHeadVerdict"))
        layout->addWidget(text(*verdict, AuditStyle::body(), primaryInk(), QStringLiteral("auditVerdict")));
    // toArray() gives an empty array for a missing or wrongly typed value, so the heading is left
    // out in those cases as well.
    const QJsonArray overlap = analysis.value(QStringLiteral("narrativeOverlap")).toArray();
    if (!overlap.isEmpty()) {
        layout->addWidget(plainHeading(QStringLiteral("Narrative Overlap"), QStringLiteral("auditOverlapHeading")));
        for (const QJsonValue &item : overlap) {
            if (!item.isObject())
                continue;
            const QJsonObject o = item.toObject();
            auto *content = new QWidget;
            QVBoxLayout *c = column(content, AuditStyle::tinyGap);
            c->addWidget(text(textAt(o, "topic").value_or(QString()), AuditStyle::medium(), primaryInk(),
                              QStringLiteral("auditOverlapTopic")));
            if (const std::optional<QString> insight = textAt(o, "insight"))
                c->addWidget(text(*insight, AuditStyle::body(), secondaryInk(), QStringLiteral("auditOverlapInsight")));
            layout->addWidget(box(content, QStringLiteral("auditOverlap")));
        }
    }
    return w;
}

QWidget *narratives(const QJsonValue &value)
{
    if (!value.isArray())
        return nullptr;
    QList<QWidget *> items;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject n = item.toObject();
        auto *content = new QWidget;
        QVBoxLayout *layout = column(content, AuditStyle::tinyGap);
        auto *first = new QHBoxLayout;
        first->setSpacing(AuditStyle::smallGap);
        first->addWidget(text(textAt(n, "narrative").value_or(QString()), AuditStyle::medium(), primaryInk(),
                              QStringLiteral("auditNarrative")),
                         1);
        if (const std::optional<QString> trend = textAt(n, "engagementTrend")) {
            ElegantSurfaceLabel *t =
                *trend == u"rising"      ? text(*trend, AuditStyle::smallStrong(), fixed(AuditStyle::completed()))
                : *trend == u"declining" ? text(*trend, AuditStyle::smallStrong(), fixed(AuditStyle::failed()))
                                         : text(*trend, AuditStyle::smallStrong(), secondaryInk());
            t->setObjectName(QStringLiteral("auditTrend"));
            t->setWordWrap(false);
            first->addWidget(t, 0, Qt::AlignTop);
        }
        layout->addLayout(first);
        if (const std::optional<QString> d = textAt(n, "description"))
            layout->addWidget(
                text(*d, AuditStyle::body(), secondaryInk(), QStringLiteral("auditNarrativeDescription")));
        if (const std::optional<QString> r = textAt(n, "recommendation"))
            layout->addWidget(italic(text(*r, AuditStyle::body(), fixed(AuditStyle::highlight()),
                                          QStringLiteral("auditNarrativeRecommendation"))));
        items.append(box(content, QStringLiteral("auditNarrativeBox")));
    }
    // An array without a single object leaves the list empty, so the result is null just as for a
    // value that is not an array.
    return itemList(items, AuditStyle::smallGap, QStringLiteral("auditNarratives"));
}

QWidget *opportunities(const QJsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const QJsonObject o = value.toObject();
    struct Group {
        const char *title;
        const char *key;
        QColor color;
    };
    const Group groups[] = {{"Captured", "captured", AuditStyle::completed()},
                            {"Missed", "missed", AuditStyle::failed()},
                            {"Upcoming", "upcoming", AuditStyle::running()}};
    QList<QWidget *> parts;
    for (const Group &g : groups) {
        const QJsonArray list = o.value(QLatin1String(g.key)).toArray();
        if (list.isEmpty())
            continue;
        parts.append(heading(QLatin1String(g.title), g.color, QStringLiteral("auditOpportunityGroup")));
        for (const QJsonValue &item : list) {
            if (item.isObject())
                parts.append(opportunityItem(item.toObject(), g.color));
        }
        // The list's own smallGap falls on both sides of the spacer, so two groups end up gap +
        // smallGap apart. The test matches the key of the last row in the table, so it must follow
        // any change of order.
        if (qstrcmp(g.key, "upcoming") != 0)
            parts.append(new Spacer(AuditStyle::gap - AuditStyle::smallGap));
    }
    return itemList(parts, AuditStyle::smallGap, QStringLiteral("auditOpportunities"));
}

QWidget *contentEffectiveness(const QJsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const QJsonObject o = value.toObject();
    QList<QWidget *> parts;
    const QJsonArray best = o.value(QStringLiteral("bestPerformingPosts")).toArray();
    const QJsonArray under = o.value(QStringLiteral("underperformingPosts")).toArray();
    if (!best.isEmpty()) {
        parts.append(heading(QStringLiteral("Best Performing"), AuditStyle::completed(), QStringLiteral("auditBest")));
        // Appending a QList to a QList joins the two, so the posts sit beside their heading in one
        // flat list and share its spacing.
        parts.append(postsOf(best));
        parts.append(new Spacer(AuditStyle::gap - AuditStyle::smallGap));
    }
    if (!under.isEmpty()) {
        parts.append(heading(QStringLiteral("Underperforming"), AuditStyle::failed(), QStringLiteral("auditUnder")));
        parts.append(postsOf(under));
    }
    if (o.value(QStringLiteral("contentMix")).isObject()) {
        const QJsonObject mix = o.value(QStringLiteral("contentMix")).toObject();
        parts.append(new Spacer(AuditStyle::gap - AuditStyle::smallGap));
        parts.append(plainHeading(QStringLiteral("Content Mix"), QStringLiteral("auditMixHeading")));
        parts.append(text(textAt(mix, "recommendation").value_or(QString()), AuditStyle::body(), secondaryInk(),
                          QStringLiteral("auditMix")));
    }
    return itemList(parts, AuditStyle::smallGap, QStringLiteral("auditContentEffectiveness"));
}

QWidget *audienceIntelligence(const QJsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const QJsonObject o = value.toObject();
    QList<QWidget *> parts;
    if (const std::optional<QString> profile = textAt(o, "audienceProfile"))
        parts.append(text(*profile, AuditStyle::body(), primaryInk(), QStringLiteral("auditAudienceProfile")));
    if (o.value(QStringLiteral("sentimentBreakdown")).isObject()) {
        // A null bar means there were no usable numbers, and it must be skipped here because
        // itemList() adds whatever it is given to the layout.
        if (QWidget *bar = sentimentBar(o.value(QStringLiteral("sentimentBreakdown")).toObject()))
            parts.append(bar);
    }
    const QJsonArray risks = o.value(QStringLiteral("riskSignals")).toArray();
    if (!risks.isEmpty()) {
        parts.append(heading(QStringLiteral("Risk Signals"), AuditStyle::failed(), QStringLiteral("auditRiskHeading")));
        QColor warn = AuditStyle::failed();
        // Only the glyph is given this alpha; the heading takes its colour from a separate call
        // and keeps it unaltered.
        warn.setAlphaF(AuditStyle::warningAlpha);
        for (const QJsonValue &r : risks) {
            auto *row = new QWidget;
            row->setObjectName(QStringLiteral("auditRisk"));
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(AuditStyle::smallGap);
            layout->addWidget(new AuditGlyph(Glyph::triangleAlert, AuditStyle::iconSize - 4, warn), 0, Qt::AlignTop);
            // Entries go through textForm(), so each one makes a row whatever its type: an object
            // appears as compact JSON and a null as the word "null".
            layout->addWidget(text(textForm(r), AuditStyle::body(), secondaryInk(), QStringLiteral("auditRiskText")),
                              1);
            parts.append(row);
        }
    }
    return itemList(parts, AuditStyle::gap, QStringLiteral("auditAudience"));
}

QWidget *sentimentBar(const QJsonObject &breakdown)
{
    const QList<int> weights = sentimentWeights(breakdown);
    if (weights.isEmpty())
        return nullptr;
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("auditSentiment"));
    QVBoxLayout *layout = column(w, AuditStyle::smallGap);
    layout->addWidget(plainHeading(QStringLiteral("Sentiment"), QStringLiteral("auditSentimentHeading")));
    auto *bar = new AuditSentimentBar(weights);
    bar->setObjectName(QStringLiteral("auditSentimentBar"));
    layout->addWidget(bar);
    auto *labels = new QHBoxLayout;
    labels->setSpacing(AuditStyle::gap);
    const QStringList texts = sentimentLabels(breakdown);
    // Matched by index with the labels and, like them, in the order positive, neutral, negative.
    const QColor colors[] = {AuditStyle::completed(), AuditStyle::running(), AuditStyle::failed()};
    for (int i = 0; i < 3; ++i) {
        auto *one = new QHBoxLayout;
        one->setSpacing(AuditStyle::tinyGap);
        auto *square = new QWidget;
        square->setFixedSize(AuditStyle::dot, AuditStyle::dot);
        // A plain child QWidget does not paint its own background by default, so without this flag
        // the palette colour set below would not be seen.
        square->setAutoFillBackground(true);
        QPalette pal = square->palette();
        pal.setColor(QPalette::Window, colors[i]);
        square->setPalette(pal);
        one->addWidget(square);
        ElegantSurfaceLabel *l =
            text(texts.at(i), AuditStyle::small(), secondaryInk(), QStringLiteral("auditSentimentLabel"));
        l->setWordWrap(false);
        one->addWidget(l);
        labels->addLayout(one);
    }
    labels->addStretch(1);
    layout->addLayout(labels);
    return w;
}

QWidget *recommendations(const QJsonValue &value)
{
    if (!value.isArray())
        return nullptr;
    QList<QWidget *> rows;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject r = item.toObject();
        // A priority sent as a number is shown too: 1 becomes "1". When it is absent the text is
        // empty, but the pill is still added to the row.
        const QString priority = present(r, "priority") ? textForm(r.value(QStringLiteral("priority"))) : QString();
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("auditRecommendation"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(AuditStyle::gap);
        // The comparison is case-sensitive and uses the text as received, so "Critical" falls
        // through to the secondary ink even though the pill is asked for upper case.
        ElegantSurfaceLabel::ColorFn color = priority == u"critical" ? fixed(AuditStyle::failed())
                                             : priority == u"high"   ? fixed(AuditStyle::running())
                                                                     : secondaryInk();
        layout->addWidget(AuditParts::pill(priority, color, QStringLiteral("auditPriority"), /*upper=*/true), 0,
                          Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(text(textAt(r, "action").value_or(QString()), AuditStyle::medium(), primaryInk(),
                              QStringLiteral("auditAction")));
        if (const std::optional<QString> rationale = textAt(r, "rationale"))
            texts->addWidget(text(*rationale, AuditStyle::body(), secondaryInk(), QStringLiteral("auditRationale")));
        layout->addLayout(texts, 1);
        rows.append(row);
    }
    return itemList(rows, 10, QStringLiteral("auditRecommendations"));
}

} // namespace AuditSections

} // namespace solmek
