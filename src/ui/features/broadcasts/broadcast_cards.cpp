/*
 * Builds the cards for broadcasts, broadcast requests and single posts from JSON objects, together
 * with the link box and picture that posts use. The constructors read the fields, replace certain
 * empty ones with fallback words, and compose the accessible name from the same strings they show.
 * BroadcastSagaBody draws everything but its title itself: one cached layout serves its painting,
 * title geometry, height and accessibility interfaces, so these agree on the rectangles. Request
 * and post cards are put together from child widgets instead, and a post's picture starts loading
 * when it is first shown.
 */
#include "features/broadcasts/broadcast_cards.h"

#include "kit/box_painter.h"
#include "kit/decorative_glyph.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessibleWidget>
#include <QDebug>
#include <QFontMetricsF>

#include <QHBoxLayout>
#include <QHash>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace solmek {

namespace {

QMargins cardMargins()
{
    const int pad = BroadcastsStyle::cardPadding;
    return {pad, pad, pad, pad};
}

// Callers add their children through holder->layout(). The layout has no margins of its own, so
// the inset comes from the card's padding alone.
QWidget *column(QWidget *parent, int spacing)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return holder;
}

// A caller that passes a null color token sets the colour itself with setColor() right afterwards.
ElidedText *text(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int lines, QWidget *parent)
{
    return new ElidedText(value, style, color, lines, parent);
}

} // namespace

// ---- "My Broadcasts" card ----

namespace {

// A drawn part of a broadcast card's body as assistive technology reads it.
class DrawnPartAccessible : public QAccessibleInterface {
public:
    // Holds an index into drawnParts(), not a copy of the part, so name and rectangle are read
    // from the body at each request and follow its current layout.
    DrawnPartAccessible(BroadcastSagaBody *body, int index) : m_body(body), m_index(index) {}

    // Turns false once the body is destroyed, which clears the QPointer, or when the index lies
    // past the end of the parts. The methods that read a part check this first.
    bool isValid() const override { return m_body && m_index < m_body->drawnParts().size(); }
    // A drawn part has no QObject behind it, so Qt cannot tie the interface's lifetime to one;
    // SagaBodyAccessible registers and deletes it instead.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_body ? m_body->window()->windowHandle() : nullptr; }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_body ? QAccessible::queryAccessibleInterface(m_body.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_body->drawnParts().at(m_index).text : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_body->drawnParts().at(m_index).rect;
        // Part rectangles are in the body's coordinates, while accessibility clients expect screen
        // coordinates. Only the corner is mapped, the size carries over.
        return {m_body->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            s.invalid = true;
        else
            s.invisible = !m_body->isVisible();
        return s;
    }

private:
    QPointer<BroadcastSagaBody> m_body;
    int m_index;
};

// The body with its title widget first, then its drawn parts.
class SagaBodyAccessible : public QAccessibleWidget {
public:
    explicit SagaBodyAccessible(BroadcastSagaBody *body) : QAccessibleWidget(body) {}
    // The part interfaces were registered by hand and belong to no QObject, so they would stay in
    // Qt's accessibility cache if they were not deleted here by id.
    ~SagaBodyAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_parts))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Child widgets come first, then the drawn parts. With the title as the one child widget, two
    // pills and a date, that is 1 + 5 = 6: title, status, person, two pills, date.
    int childCount() const override { return QAccessibleWidget::childCount() + int(body()->drawnParts().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        // From here on the index counts drawn parts: with one child widget, child 3 is part 2, the
        // first pill if there is one.
        const int part = index - widgets;
        if (part >= body()->drawnParts().size())
            return nullptr;
        // A part not asked for before yields 0, which stands for no registered interface. A known
        // id returns the same interface again, so clients see a stable object for each index.
        if (const QAccessible::Id id = m_parts.value(part))
            return QAccessible::accessibleInterface(id);
        auto *iface = new DrawnPartAccessible(body(), part);
        // Registering hands the interface to Qt's cache; the id kept here is what later lookups
        // and the destructor use.
        m_parts.insert(part, QAccessible::registerAccessibleInterface(iface));
        return iface;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Searches the parts handed out so far and adds the widget count to the part's number, the
        // reverse of child(). An interface that is not among them goes to the base class.
        for (auto it = m_parts.cbegin(); it != m_parts.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return QAccessibleWidget::childCount() + it.key();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The title is a real widget, so the base class finds it; the drawn parts are tried only
        // when no child widget lies under the point.
        if (QAccessibleInterface *widget = QAccessibleWidget::childAt(x, y))
            return widget;
        // The point arrives in screen coordinates and must be mapped before it is compared with
        // the part rectangles.
        const QPoint local = body()->mapFromGlobal(QPoint(x, y));
        const QList<BroadcastSagaBody::Part> parts = body()->drawnParts();
        for (int i = 0; i < parts.size(); ++i) {
            if (parts.at(i).rect.contains(local))
                return child(QAccessibleWidget::childCount() + i);
        }
        return nullptr;
    }

private:
    // The cast holds because the constructor accepts nothing but a BroadcastSagaBody.
    BroadcastSagaBody *body() const { return static_cast<BroadcastSagaBody *>(widget()); }
    // Filled lazily by child(), which is const, hence mutable. Maps the part's number, without the
    // widget offset, to its registered id.
    mutable QHash<int, QAccessible::Id> m_parts;
};

// Qt offers the factory objects of other classes too. Returning null for them lets the search for
// an interface go on elsewhere.
QAccessibleInterface *sagaBodyAccessible(const QString &, QObject *object)
{
    if (auto *body = qobject_cast<BroadcastSagaBody *>(object))
        return new SagaBodyAccessible(body);
    return nullptr;
}

} // namespace

// The badge size is measured from m_status and m_badgeFont, so the class must declare those two
// ahead of m_badgeSize: members are initialized in declaration order, whatever the order written
// here.
BroadcastSagaBody::BroadcastSagaBody(const QString &title, const QString &status, const QString &starter,
                                     const QList<BroadcastPill> &pills, const QString &date,
                                     const BroadcastsStyle &style, QWidget *parent)
    : QWidget(parent),
      m_title(new ElidedText(title, style.cardTitle, &AppTheme::txtPrimary, 2, this)),
      m_statusKey(status),
      m_status(broadcastStatusText(status)),
      m_badgeFont(style.badge.font()),
      m_badgeSize(broadcastPillSize(m_status, m_badgeFont, false)),
      m_person(starter, BroadcastsStyle::starterBadge, style),
      m_pills(pills),
      m_foot(date, style)
{
    // A function-local static runs its initializer once, with the first body made, so further
    // cards do not install the factory again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(&sagaBodyAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    // Beside the status badge the title takes what the line leaves: its own width asks nothing.
    m_title->setFillsRow(true);
    // Sizes are measured once and matched to m_pills by index; placesAt() and sizeHint() work from
    // them without measuring text again.
    for (const BroadcastPill &pill : m_pills)
        m_pillSizes << broadcastPillSize(pill.text, m_badgeFont, false);
    takeTones(style);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth(), and a title or pills that
    // wrap at a narrow width would not get the height they need.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The drawn parts take the new mode's colours.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        // Only colours are taken anew; the pill sizes and the cached places do not depend on them
        // and stay in use.
        takeTones(BroadcastsStyle::forWidget(this));
        update();
    });
}

void BroadcastSagaBody::takeTones(const BroadcastsStyle &style)
{
    m_tone = sagaStatusTone(m_statusKey, style);
    // This runs again on each theme change. Without clearing, the old colours would stay at the
    // front, where paintEvent() looks them up by index.
    m_pillColors.clear();
    for (const BroadcastPill &pill : std::as_const(m_pills))
        m_pillColors << style.*pill.color;
}

// Computes where the title and the drawn parts stand at a given width and keeps the result for one
// width only. The returned reference points into that cache, so a later call with another width
// changes what an earlier caller still holds.
const BroadcastSagaBody::Places &BroadcastSagaBody::placesAt(int width) const
{
    if (m_places.width == width)
        return m_places;
    // The lines of a column, each a line gap apart; the title and the badge share the first.
    constexpr int gap = BroadcastsStyle::lineGap + 2;
    Places &p = m_places;
    p.width = width;
    // Clamped at zero, since a widget narrower than the badge plus its gap would otherwise give
    // the title a negative width.
    const int titleWidth = std::max(0, width - m_badgeSize.width() - AppTheme::space12);
    // The first line is as tall as the taller of its two occupants, so a two-line title pushes the
    // rest down and a short one still clears the badge.
    const int top = std::max(m_title->heightForWidth(titleWidth), m_badgeSize.height());
    p.title = QRect(0, 0, titleWidth, top);
    p.badge = QRect(QPoint(width - m_badgeSize.width(), 0), m_badgeSize);
    int y = top + gap;
    p.person = QRect(0, y, width, m_person.height());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. A person line at y 50
    // with height 20 has bottom 69, and the next line starts at 70 plus the gap.
    y = p.person.bottom() + 1 + gap;
    p.pills = placeBroadcastPills(m_pillSizes, width);
    int pillsBottom = y;
    for (QRect &pill : p.pills) {
        // The pills are placed as a block that starts at zero, so each is moved down to the
        // current line. The lowest edge is tracked because the block can take more than one row.
        pill.translate(0, y);
        pillsBottom = std::max(pillsBottom, pill.bottom() + 1);
    }
    // Without pills y stays where it was, so the foot line follows the person line after a single
    // gap.
    if (!p.pills.isEmpty())
        y = pillsBottom + gap;
    p.foot = QRect(0, y, width, m_foot.height());
    p.height = p.foot.bottom() + 1;
    return p;
}

// The order here is the order in which assistive technology meets the parts, and
// DrawnPartAccessible refers to them by position: status, person, pills, date. Changing the order
// changes what an index already handed out stands for.
QList<BroadcastSagaBody::Part> BroadcastSagaBody::drawnParts() const
{
    const Places &p = placesAt(width());
    QList<Part> parts{{m_status, p.badge}, {m_person.name(), p.person}};
    // value() gives an empty rectangle when there is no place for a pill, instead of reading out
    // of range.
    for (qsizetype i = 0; i < m_pills.size(); ++i)
        parts.append({m_pills.at(i).text, p.pills.value(i)});
    // An empty date is no part at all, so it is not offered as a nameless child.
    if (!m_foot.date().isEmpty())
        parts.append({m_foot.date(), p.foot});
    return parts;
}

int BroadcastSagaBody::heightForWidth(int width) const { return placesAt(width).height; }

// Asks for the width at which nothing has to wrap: the widest of the title with its badge, the
// person line, the pills in one row and the foot line.
QSize BroadcastSagaBody::sizeHint() const
{
    int pills = 0;
    // The gap is added from the second pill on: widths 60, 80 and 70 give 210 plus two chip gaps.
    for (const QSize &size : m_pillSizes)
        pills += size.width() + (pills > 0 ? BroadcastsStyle::chipGap : 0);
    const int top = m_title->sizeHint().width() + AppTheme::space12 + m_badgeSize.width();
    const int width = std::max({top, m_person.naturalWidth(), pills, m_foot.naturalWidth()});
    // This moves the one-entry cache to the hint's width. The next placesAt() with the real width
    // computes the places again if the two differ.
    return {width, heightForWidth(width)};
}

QSize BroadcastSagaBody::minimumSizeHint() const
{
    // Leaves room for the badge and the gap beside it; at exactly this width placesAt() gives the
    // title a width of zero.
    return {m_badgeSize.width() + AppTheme::space12, m_badgeSize.height()};
}

void BroadcastSagaBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the title, so it has to be placed by hand whenever the size changes.
    m_title->setGeometry(placesAt(width()).title);
}

void BroadcastSagaBody::paintEvent(QPaintEvent *)
{
    // Uses the same places as the title's geometry and the accessible rectangles, so what is drawn
    // and what is reported coincide.
    const Places &places = placesAt(width());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBroadcastPill(p, QRectF(places.badge), m_status, m_tone, m_badgeFont, false);
    m_person.paint(p, places.person, this);
    for (qsizetype i = 0; i < m_pills.size(); ++i)
        paintBroadcastPill(p, QRectF(places.pills.value(i)), m_pills.at(i).text,
                           {m_pillColors.value(i), m_pills.at(i).glyph}, m_badgeFont, false);
    m_foot.paint(p, places.foot, this);
}

BroadcastSagaCard::BroadcastSagaCard(const QJsonObject &saga, std::function<void()> onOpen, const QDateTime &now,
                                     QWidget *parent)
    : ElegantCard(parent)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(parent);
    // Empty title, status and starter are replaced before anything is built, so the body and the
    // accessible name show the same words.
    m_title = broadcastText(saga.value(QLatin1String("conversationTitle")));
    if (m_title.isEmpty())
        m_title = QStringLiteral("Untitled Broadcast");
    m_status = broadcastText(saga.value(QLatin1String("status")));
    if (m_status.isEmpty())
        m_status = QStringLiteral("UNKNOWN");
    QString starter = broadcastNestedText(saga, "invokingUser", "name");
    if (starter.isEmpty())
        starter = QStringLiteral("Unknown User");
    m_date = broadcastListDate(broadcastText(saga.value(QLatin1String("createdAt"))), now);

    QList<BroadcastPill> pills;
    // Fills two lists in step: m_chips for the accessible name and pills for drawing. Adding a
    // chip by any other way would leave one of them short.
    const auto chip = [&](const QString &label, QColor BroadcastsStyle::*color, char32_t glyph) {
        m_chips << label;
        pills.append({label, color, glyph});
    };
    // The total is shown even when it is zero; the counts below appear only when positive. With 5
    // posts, 3 completed and 1 failed the row reads "5 posts", "3 completed", "1 failed".
    chip(QString::number(broadcastCount(saga, "totalPosts")) + QStringLiteral(" posts"), &BroadcastsStyle::neutral,
         Glyph::send);
    if (const int n = broadcastCount(saga, "completedPosts"); n > 0)
        chip(QString::number(n) + QStringLiteral(" completed"), &BroadcastsStyle::success, Glyph::circleCheck);
    if (const int n = broadcastCount(saga, "successfulPosts"); n > 0)
        chip(QString::number(n) + QStringLiteral(" successful"), &BroadcastsStyle::success, Glyph::check);
    if (const int n = broadcastCount(saga, "failedPosts"); n > 0)
        chip(QString::number(n) + QStringLiteral(" failed"), &BroadcastsStyle::critical, Glyph::circleAlert);
    if (const int n = broadcastCount(saga, "pendingApprovalPosts"); n > 0)
        chip(QString::number(n) + QStringLiteral(" pending"), &BroadcastsStyle::indigo, Glyph::clock);
    // Made in the card, which stands in its window already: nothing is moved across windows.
    auto *body = new BroadcastSagaBody(m_title, m_status, starter, pills, m_date, style, this);

    setPadding(cardMargins());
    setChild(body);
    // The drawn body's main facts are joined into one name for the whole card. An empty date is
    // left out together with its comma, so the name does not end in a separator.
    setAccessibleName(m_title + QStringLiteral(", ") + broadcastStatusText(m_status) + QStringLiteral(", ") +
                      m_chips.join(QStringLiteral(", ")) +
                      (m_date.isEmpty() ? QString() : QStringLiteral(", ") + m_date));
    // An empty callback is not installed, which leaves the card without a tap action.
    if (onOpen)
        setOnTap(std::move(onOpen));
}

// ---- "Broadcast Requests" card ----

namespace {

// A decided request says so: a declined post under a "PENDING" badge reads as still waiting.
BroadcastTone requestStatusTone(const QString &status, const BroadcastsStyle &style)
{
    // The comparison is case-sensitive; the card's constructor upper-cases the status before it
    // gets here. Unknown statuses take the neutral tone below.
    if (status == QLatin1String("PENDING"))
        return {style.indigo, Glyph::loaderCircle};
    if (status == QLatin1String("APPROVED"))
        return {style.success, Glyph::circleCheck};
    if (status == QLatin1String("REJECTED") || status == QLatin1String("EXPIRED"))
        return {style.critical, Glyph::circleAlert};
    return {style.neutral, Glyph::circle};
}

} // namespace

// When "content" is an object its text wins and its caption is the fallback: a caption "Hi"
// without text gives "Hi". The separate "contentPreview" field is read only when "content" is not
// an object.
QString BroadcastRequestCard::contentPreview(const QJsonObject &request)
{
    const QJsonValue content = request.value(QLatin1String("content"));
    if (content.isObject()) {
        const QString body = broadcastText(content.toObject().value(QLatin1String("text")));
        return body.isEmpty() ? broadcastText(content.toObject().value(QLatin1String("caption"))) : body;
    }
    return broadcastText(request.value(QLatin1String("contentPreview")));
}

BroadcastRequestCard::BroadcastRequestCard(const QJsonObject &request, std::function<void()> onOpen,
                                           const QDateTime &now, QWidget *parent)
    : ElegantCard(parent)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(parent);
    const QString platform = broadcastText(request.value(QLatin1String("platform")));
    m_platform = broadcastPlatformName(platform);
    QStringList action;
    // Empty pieces are skipped, so the bullet stands only between two present ones: action "post"
    // and campaign "Spring" give "POST • Spring", the campaign alone gives "Spring".
    if (const QString a = broadcastText(request.value(QLatin1String("action"))).toUpper(); !a.isEmpty())
        action << a;
    if (const QString c = broadcastText(request.value(QLatin1String("campaignName"))); !c.isEmpty())
        action << c;
    m_action = action.join(QStringLiteral(" • "));
    m_preview = contentPreview(request);
    m_date = broadcastListDate(broadcastText(request.value(QLatin1String("createdAt"))), now);

    QWidget *body = column(this, BroadcastsStyle::lineGap + 2);
    // column() always puts a QVBoxLayout on its holder, which this cast relies on.
    auto *lines = static_cast<QVBoxLayout *>(body->layout());
    // The top line stays a widget: it bounds the platform tile's light-mode shadow.
    auto *top = new QWidget(body);
    auto *topLine = new QHBoxLayout(top);
    topLine->setContentsMargins(0, 0, 0, 0);
    topLine->setSpacing(AppTheme::space12);
    lines->addWidget(top);
    auto *tile = new CleanContainer(nullptr, {}, BroadcastsStyle::platformTileRadius, top);
    QColor tint = BroadcastsStyle::platformColor(platform);
    tint.setAlphaF(BroadcastsStyle::tintAlpha);
    tile->setBackgroundColor(tint);
    tile->setBorderColor(Qt::transparent);
    tile->setFixedSize(BroadcastsStyle::platformTile, BroadcastsStyle::platformTile);
    QWidget *mark = broadcastPlatformMark(platform, BroadcastsStyle::platformTileGlyph, tile);
    DecorativeGlyph::mark(mark);
    tile->layout()->addWidget(mark);
    tile->layout()->setAlignment(mark, Qt::AlignCenter);
    topLine->addWidget(tile, 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(AppTheme::space2);
    // The names take the stretch, so the tile and the badge keep their own widths and the names
    // get what is left.
    topLine->addLayout(names, 1);
    names->addWidget(text(m_platform, style.cardTitle, &AppTheme::txtPrimary, 1, top));
    if (!m_action.isEmpty())
        names->addWidget(text(m_action, style.cardMeta, &AppTheme::txtSecondary, 1, top));
    // Upper-cased to match the keys in requestStatusTone(). A request without a status counts as
    // pending.
    m_status = broadcastText(request.value(QLatin1String("status"))).toUpper();
    if (m_status.isEmpty())
        m_status = QStringLiteral("PENDING");
    // The lambda holds its own copy of the status, not the card, and works out the tone from the
    // style it is given, so the badge can ask again with another style.
    topLine->addWidget(new BroadcastBadge(
                           broadcastStatusText(m_status),
                           [status = m_status](const BroadcastsStyle &s) { return requestStatusTone(status, s); },
                           false, top),
                       0, Qt::AlignTop);
    if (!m_preview.isEmpty())
        lines->addWidget(text(m_preview, style.cardText, &AppTheme::txtSecondary, 2, body));
    // The foot line is added even for an empty date, whereas the accessible name below leaves an
    // empty date out.
    lines->addWidget(new BroadcastFootLine(m_date, style, body));

    setPadding(cardMargins());
    setChild(body);
    QStringList name{m_platform};
    if (!m_action.isEmpty())
        name << m_action;
    // Turns the badge's text into sentence case, so "IN REVIEW" would be spoken as "In review".
    // Indexing the first character relies on that text not being empty.
    QString spoken = broadcastStatusText(m_status).toLower();
    spoken[0] = spoken[0].toUpper();
    name << spoken;
    if (!m_preview.isEmpty())
        name << m_preview;
    if (!m_date.isEmpty())
        name << m_date;
    setAccessibleName(name.join(QStringLiteral(", ")));
    if (onOpen)
        setOnTap(std::move(onOpen));
}

// ---- link box ----

BroadcastLinkBox::BroadcastLinkBox(char32_t leading, const QString &label, char32_t trailing,
                                   QColor BroadcastsStyle::*tone, QWidget *parent)
    : QAbstractButton(parent), m_leading(leading), m_trailing(trailing), m_tone(tone)
{
    // The button's own text property holds the label; sizeHint() and paintEvent() both read it
    // back from there.
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize BroadcastLinkBox::sizeHint() const
{
    const QFontMetricsF metrics(BroadcastsStyle::forWidget(this).linkText.font());
    const int pad = BroadcastsStyle::linkBoxPadding;
    // Allows one padding at either end and one between each glyph and the label. With a padding of
    // 10, glyphs of 16 and a label 100 wide that makes 100 + 40 + 32 = 172. The height follows the
    // taller of text and glyph, rounded up.
    return {int(metrics.horizontalAdvance(text())) + pad * 4 + BroadcastsStyle::rowGlyph * 2,
            int(std::ceil(qMax<qreal>(metrics.height(), BroadcastsStyle::rowGlyph))) + pad * 2};
}

void BroadcastLinkBox::paintEvent(QPaintEvent *)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
    // m_tone names a member of the style, so the colour is looked up at each paint and follows the
    // current mode.
    const QColor tone = style.*m_tone;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = tone;
    // Hover and press share one stronger tint, 1.6 times the resting alpha.
    fill.setAlphaF(underMouse() || isDown() ? BroadcastsStyle::tintAlpha * 1.6 : BroadcastsStyle::tintAlpha);
    QColor border = tone;
    border.setAlphaF(BroadcastsStyle::boxBorderAlpha);
    // Insets the box by half a pixel so that a one-pixel line centred on its edge covers whole
    // pixels: at width 200 the edges lie at 0.5 and 199.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintRoundedBox(p, box,
                    {.fill = fill, .borderColor = border, .borderWidth = 1, .radius = BroadcastsStyle::linkBoxRadius});
    // Drawn as a second box over the first, without a fill, so the tint and the border beneath
    // stay visible inside the ring.
    if (hasFocus())
        paintRoundedBox(p, box,
                        {.borderColor = AppTheme::focusRing(this),
                         .borderWidth = AppTheme::focusRingWidth,
                         .radius = BroadcastsStyle::linkBoxRadius});
    const int pad = BroadcastsStyle::linkBoxPadding;
    const int g = BroadcastsStyle::rowGlyph;
    const qreal y = (box.height() - g) / 2;
    LucideIcon::paint(p, QRectF(pad, y, g, g), m_leading, g, tone);
    LucideIcon::paint(p, QRectF(width() - pad - g, y, g, g), m_trailing, g, tone);
    p.setPen(tone);
    p.setFont(style.linkText.font());
    // The same inset is taken off both sides, which keeps the label clear of the trailing glyph; a
    // label too long for the rest is clipped by drawText().
    p.drawText(QRectF(pad + g + AppTheme::space8, 0, width() - 2 * (pad + g + AppTheme::space8), height()),
               Qt::AlignLeft | Qt::AlignVCenter, text());
}

// ---- picture ----

BroadcastPostPicture::BroadcastPostPicture(const QString &url, bool isVideo, QWidget *parent)
    : QWidget(parent), m_url(url), m_state(isVideo ? State::video : State::waiting)
{
    // The height is fixed from the start, so the list does not jump when the picture arrives or
    // fails.
    setFixedHeight(BroadcastsStyle::pictureHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(isVideo ? QStringLiteral("Video") : QStringLiteral("Picture"));
}

QSize BroadcastPostPicture::sizeHint() const
{
    return {BroadcastsStyle::pictureHeight, BroadcastsStyle::pictureHeight};
}

void BroadcastPostPicture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only once it is on screen: a post far down the list costs nothing until it is reached.
    if (m_state == State::waiting)
        start();
}

// Called once, from showEvent(), when the widget is in its window. Moves the state to loading
// first, then to loaded or failed when the loader answers.
void BroadcastPostPicture::start()
{
    setState(State::loading);
    auto *spinner = new CircularLoader(this);
    spinner->setObjectName(QStringLiteral("broadcastPictureSpinner"));
    spinner->move((width() - spinner->sizeHint().width()) / 2, (height() - spinner->sizeHint().height()) / 2);
    spinner->show();
    const qreal ratio = devicePixelRatioF();
    // The wanted size is in device pixels: a width of 300 at a ratio of 2 asks for 600. The width
    // is kept at 1 or more, as a widget can still be zero wide here.
    const QSize shown(qMax(1, int(width() * ratio)), int(BroadcastsStyle::pictureHeight * ratio));
    // Strict mode makes a malformed address an invalid QUrl instead of having Qt try to repair it.
    m_load = PictureLoader::shared()->load(QUrl(m_url, QUrl::StrictMode), this, shown);
    connect(m_load, &PictureLoad::loaded, this, [this, spinner](const QImage &image) {
        // Stored before setState(), which schedules the repaint and emits stateChanged(): a
        // listener to that signal finds the image in place.
        m_image = image;
        spinner->deleteLater();
        // Deleted later, not at once, because m_load is still emitting the signal that runs this
        // lambda.
        m_load->deleteLater();
        setState(State::loaded);
    });
    connect(m_load, &PictureLoad::failed, this, [this, spinner](const QString &reason) {
        qDebug().noquote() << QStringLiteral("[BroadcastSagaDetail] a post picture did not load: ") + reason;
        // The spinner goes on failure too, otherwise it would keep turning over the alert glyph.
        spinner->deleteLater();
        m_load->deleteLater();
        setState(State::failed);
    });
}

// The state is changed and the name updated before the signal goes out, so a listener that reads
// the widget sees the new state.
void BroadcastPostPicture::setState(State state)
{
    m_state = state;
    if (state == State::failed)
        setAccessibleName(QStringLiteral("Picture could not be loaded"));
    update();
    Q_EMIT stateChanged(state);
}

void BroadcastPostPicture::paintEvent(QPaintEvent *)
{
    const BroadcastsStyle style = BroadcastsStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    // A null image falls through to the plain box, even in the loaded state.
    if (m_state == State::loaded && !m_image.isNull()) {
        QPainterPath clip;
        clip.addRoundedRect(box, BroadcastsStyle::pictureRadius, BroadcastsStyle::pictureRadius);
        p.setClipPath(clip);
        // Scales the picture to cover the box and crops the overhang evenly. An image of 400 by
        // 200 in a box of 300 by 300 becomes 600 by 300, with 150 cut off on the left and on the
        // right.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        p.drawImage(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_image);
        return;
    }
    // Waiting and loading show just this box; while loading, the spinner stands over it as a child
    // widget.
    paintRoundedBox(p, box, {.fill = style.pictureFill, .radius = BroadcastsStyle::pictureRadius});
    if (m_state == State::failed)
        LucideIcon::paint(p, box, Glyph::circleAlert, BroadcastsStyle::pictureGlyphSize, style.pictureGlyph);
    else if (m_state == State::video)
        LucideIcon::paint(p, box, Glyph::video, BroadcastsStyle::videoGlyph, style.pictureGlyph);
}

// ---- post card ----

QList<BroadcastPostCard::Media> BroadcastPostCard::mediaOf(const QJsonObject &post)
{
    QList<Media> out;
    const QJsonValue contentValue = post.value(QLatin1String("content"));
    const QJsonObject content = contentValue.toObject();
    const QJsonArray media = content.value(QLatin1String("media")).toArray();
    // Records that the array holds at least one object, even one without an address. That alone
    // rules out the "mediaUrl" fallback: an array with one object lacking "url" gives an empty
    // list, while an empty array lets "mediaUrl" be used.
    bool any = false;
    for (const QJsonValue &entry : media) {
        if (!entry.isObject())
            continue;
        any = true;
        const QJsonObject m = entry.toObject();
        const QString url = broadcastText(m.value(QLatin1String("url")));
        if (url.isEmpty())
            continue;
        QString type = broadcastText(m.value(QLatin1String("type")));
        if (type.isEmpty())
            type = QStringLiteral("image");
        // Whatever is not exactly "image" is treated as a video, so a type of "gif" gets the video
        // glyph and is not loaded. A missing type was set to "image" above.
        out.append({url, type != QLatin1String("image")});
    }
    if (!any) {
        const QString single = broadcastText(content.value(QLatin1String("mediaUrl")));
        // The single address carries no type and is taken as an image.
        if (!single.isEmpty())
            out.append({single, false});
    }
    return out;
}

namespace {

QWidget *numberBadge(int number, const BroadcastsStyle &style, QWidget *head)
{
    auto *numberBox = new CleanContainer(nullptr, {}, BroadcastsStyle::numberBadgeRadius, head);
    numberBox->setBorderColor(Qt::transparent);
    numberBox->setFixedSize(BroadcastsStyle::numberBadge, BroadcastsStyle::numberBadge);
    auto *numberText = text(QString::number(number), style.numberText, nullptr, 1, numberBox);
    // The indigo differs between the modes: taken again on a theme change.
    const auto takeIndigo = [numberBox, numberText](const BroadcastsStyle &now) {
        numberBox->setBackgroundColor(withAlpha(now.indigo, BroadcastsStyle::tintAlpha));
        numberText->setColor(now.indigo);
    };
    takeIndigo(style);
    // The box is the connection's context, so the connection ends when the box is destroyed, and
    // its child numberText cannot be reached after that.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, numberBox,
                     [numberBox, takeIndigo] { takeIndigo(BroadcastsStyle::forWidget(numberBox)); });
    numberText->setAlignment(Qt::AlignCenter);
    numberBox->layout()->addWidget(numberText);
    numberBox->layout()->setAlignment(numberText, Qt::AlignCenter);
    return numberBox;
}

// The platform's mark and name on its own tint.
QWidget *platformChip(const QString &platform, const BroadcastsStyle &style, QWidget *head)
{
    const QColor platformColor = BroadcastsStyle::platformColor(platform);
    auto *chipRow = new QWidget;
    auto *chipLine = new QHBoxLayout(chipRow);
    chipLine->setContentsMargins(0, 0, 0, 0);
    chipLine->setSpacing(AppTheme::space4);
    // The tint lies on the container and the row inside carries mark and name, so the chip's
    // padding surrounds both.
    auto *chip =
        new CleanContainer(chipRow, QMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4),
                           BroadcastsStyle::platformChipRadius, head);
    QColor chipTint = platformColor;
    chipTint.setAlphaF(BroadcastsStyle::tintAlpha);
    chip->setBackgroundColor(chipTint);
    chip->setBorderColor(Qt::transparent);
    QWidget *mark = broadcastPlatformMark(platform, BroadcastsStyle::platformChipGlyph, chipRow);
    DecorativeGlyph::mark(mark);
    chipLine->addWidget(mark, 0, Qt::AlignVCenter);
    auto *platformName = text(broadcastPlatformName(platform), style.platformName, nullptr, 1, chipRow);
    platformName->setColor(platformColor);
    chipLine->addWidget(platformName, 0, Qt::AlignVCenter);
    return chip;
}

// The number, the platform, the action and the status on one line.
QWidget *postHead(int number, const QString &platform, const QString &action, const QString &status,
                  const BroadcastsStyle &style, QWidget *content)
{
    auto *head = new QWidget(content);
    auto *headLine = new QHBoxLayout(head);
    headLine->setContentsMargins(0, 0, 0, 0);
    headLine->setSpacing(AppTheme::space8);
    headLine->addWidget(numberBadge(number, style, head), 0, Qt::AlignVCenter);

    headLine->addWidget(platformChip(platform, style, head), 0, Qt::AlignVCenter);
    // The action takes the stretch, which pushes the status badge to the right end and lets the
    // other items keep their widths.
    headLine->addWidget(text(action, style.cardMeta, &AppTheme::txtSecondary, 1, head), 1, Qt::AlignVCenter);
    // The status is captured by value because the parameter is a reference that need not outlive
    // this call, while the badge keeps the function.
    headLine->addWidget(new BroadcastBadge(
                            broadcastStatusText(status),
                            [status](const BroadcastsStyle &s) { return postStatusTone(status, s); }, true, head),
                        0, Qt::AlignVCenter);
    return head;
}

// Why the post failed, in a red box.
QWidget *postErrorBox(const QString &error, const BroadcastsStyle &style, QWidget *content)
{
    auto *inner = new QWidget;
    auto *line = new QHBoxLayout(inner);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    const int pad = BroadcastsStyle::linkBoxPadding;
    auto *box = new CleanContainer(inner, QMargins(pad, pad, pad, pad), BroadcastsStyle::linkBoxRadius, content);
    QColor fill = style.critical;
    fill.setAlphaF(BroadcastsStyle::tintAlpha);
    QColor border = style.critical;
    border.setAlphaF(BroadcastsStyle::boxBorderAlpha);
    box->setBackgroundColor(fill);
    box->setBorderColor(border);
    auto *alert = broadcastRowGlyph(Glyph::circleAlert, style.critical, inner);
    DecorativeGlyph::mark(alert);
    line->addWidget(alert, 0, Qt::AlignTop);
    // The message takes the stretch and the glyph is aligned to the top, so the glyph stays beside
    // the first line when the message wraps.
    auto *message = text(error, style.cardText, nullptr, 0, inner);
    message->setColor(style.critical);
    line->addWidget(message, 1);
    box->setObjectName(QStringLiteral("broadcastPostError"));
    return box;
}

} // namespace

BroadcastPostCard::BroadcastPostCard(const QJsonObject &post, int number,
                                     std::function<void(const QString &url)> onOpenLink, QWidget *parent)
    : CleanContainer(nullptr, cardMargins(), AppTheme::radiusCard, parent)
{
    auto *content = new QWidget;
    const BroadcastsStyle style = BroadcastsStyle::forWidget(parent);
    const QString platform = broadcastText(post.value(QLatin1String("platform")));
    m_action = broadcastText(post.value(QLatin1String("action")));
    if (m_action.isEmpty())
        m_action = QStringLiteral("post");
    // Upper-cased after the fallback, so a missing action reads "POST" like a given one. The
    // status below keeps the case it came in.
    m_action = m_action.toUpper();
    m_status = broadcastText(post.value(QLatin1String("status")));
    if (m_status.isEmpty())
        m_status = QStringLiteral("UNKNOWN");
    QString account = broadcastNestedText(post, "user", "name");
    if (account.isEmpty())
        account = QStringLiteral("Unknown User");

    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(BroadcastsStyle::lineGap + 2);

    body->addWidget(postHead(number, platform, m_action, m_status, style, content));
    body->addWidget(new BroadcastPersonLine(account, BroadcastsStyle::starterBadge, style, content));

    const QString postText = broadcastNestedText(post, "content", "text");
    if (!postText.isEmpty())
        body->addWidget(text(postText, style.cardText, &AppTheme::txtPrimary, 0, content));
    const QList<Media> media = mediaOf(post);
    if (!media.isEmpty()) {
        QWidget *gallery = column(content, BroadcastsStyle::lineGap);
        // One picture for each entry, in the order of mediaOf(). m_pictures keeps the same order,
        // and entries without an address have already been dropped there.
        for (const Media &m : media) {
            auto *picture = new BroadcastPostPicture(m.url, m.isVideo, gallery);
            m_pictures.append(picture);
            gallery->layout()->addWidget(picture);
        }
        body->addWidget(gallery);
    }
    const QString postUrl = broadcastText(post.value(QLatin1String("postUrl")));
    if (!postUrl.isEmpty()) {
        m_live = new BroadcastLinkBox(Glyph::link, QStringLiteral("View live post"), Glyph::externalLink,
                                      &BroadcastsStyle::success, content);
        m_live->setObjectName(QStringLiteral("broadcastLivePost"));
        // Holds copies of the callback and the address, since the constructor's arguments are gone
        // by the time of a click. With an empty callback the click does nothing.
        connect(m_live, &QAbstractButton::clicked, this, [onOpenLink, postUrl] {
            if (onOpenLink)
                onOpenLink(postUrl);
        });
        body->addWidget(m_live);
    }
    const QString error = broadcastText(post.value(QLatin1String("error")));
    if (!error.isEmpty()) {
        m_error = postErrorBox(error, style, content);
        body->addWidget(m_error);
    }
    // The finished content is handed to the container at the end, once its conditional rows have
    // been added.
    setChild(content);
    // Names the post by number, platform, action and status. The post's text and its error are not
    // repeated here; they stand in their own widgets.
    setAccessibleName(QStringLiteral("Post ") + QString::number(number) + QStringLiteral(", ") +
                      broadcastPlatformName(platform) + QStringLiteral(", ") + m_action + QStringLiteral(", ") +
                      broadcastStatusText(m_status));
}

} // namespace solmek
