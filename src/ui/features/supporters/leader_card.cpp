/*
 * Draws one supported leader as a card built from a JSON entry, with widgets for texts and buttons
 * and a hand-painted frame around them. The constructor reads the entry once, lays out picture,
 * names, introduction, duration and footer, and wires the buttons: "Alerts" goes to a route
 * through the router, while "Edit" just emits a signal for the owner to act on. Layout and
 * painting share the SupportersStyle sizes, so the strip and the divider lines land in the room
 * the layout leaves for them. Two static helpers turn a start time into words and a category into
 * a level, and need no card.
 */
#include "features/supporters/leader_card.h"

#include "features/supporters/supporter_parts.h"
#include "features/supporters/supporters_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/media_image.h"
#include "models/chat_record_json.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// One of the two footer actions: a glyph and a label.
class FooterAction : public KitButton {
public:
    FooterAction(const QString &label, char32_t glyph, QWidget *parent) : KitButton(parent), m_glyph(glyph)
    {
        // The label is kept as the button's text, which paintEvent measures and draws by itself.
        setText(label);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(SupportersStyle::footerHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SupportersStyle style = SupportersStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p);
        const QFont font = style.chip.font();
        const int textWidth = QFontMetrics(font).horizontalAdvance(text());
        // Glyph, gap and text are centred as one group. With sample sizes of 16, 8 and 40 the
        // total is 64, so a button 164 wide starts the glyph at x = 50 and the text at x = 74.
        const int total = SupportersStyle::footerGlyph + AppTheme::space8 + textWidth;
        const qreal x = (width() - total) / 2.0;
        const QColor ink = AppTheme::txtSecondary(this);
        LucideIcon::paint(p, QRectF(x, 0, SupportersStyle::footerGlyph, height()), m_glyph,
                          SupportersStyle::footerGlyph, ink);
        p.setFont(font);
        p.setPen(ink);
        // The two spare pixels keep the last letter from being clipped when it is drawn slightly
        // wider than the whole-number advance.
        p.drawText(QRectF(x + SupportersStyle::footerGlyph + AppTheme::space8, 0, textWidth + 2, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), 6, this);
    }

private:
    char32_t m_glyph;
};

// The leader's picture in a circle; the initial until it loads, and when it cannot.
class LeaderPicture : public QWidget {
public:
    LeaderPicture(const QString &name, const QString &url, QWidget *parent)
        : QWidget(parent), m_initial(SupporterParts::initialOf(name))
    {
        setFixedSize(SupportersStyle::leaderAvatar, SupportersStyle::leaderAvatar);
        setAccessibleName(name);
        // Without an address no image widget is made and the painted initial stays.
        if (!url.isEmpty()) {
            m_image = new MediaImage(url, MediaImage::Fit::cover, SupportersStyle::leaderAvatar / 2, this);
            m_image->setGeometry(rect());
            // The image is a child, so once shown it covers the initial painted beneath it. It is
            // hidden until its state says loaded, and a later change to another state hides it
            // again.
            m_image->hide();
            QPointer<MediaImage> image(m_image);
            connect(m_image, &MediaImage::stateChanged, this, [image](MediaImage::State state) {
                if (image)
                    image->setVisible(state == MediaImage::State::loaded);
            });
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(SupportersStyle::leaderInitialFill(this));
        p.drawEllipse(QRectF(rect()));
        p.setFont(SupportersStyle::forWidget(this).sheetInitial.font());
        p.setPen(SupportersStyle::leaderInitialInk());
        p.drawText(rect(), Qt::AlignCenter, m_initial);
    }

private:
    QString m_initial;
    MediaImage *m_image = nullptr;
};

// The small calendar before the duration, which says it in words.
class CalendarMark : public QWidget {
public:
    explicit CalendarMark(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(SupportersStyle::removeGlyph + 2, SupportersStyle::removeGlyph + 2);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), Glyph::calendar, SupportersStyle::removeGlyph,
                          AppTheme::txtTertiary(this));
    }
};

// A missing key or a value that is not a string gives an empty string, which the constructor takes
// as "no picture" or "no introduction".
QString text(const QJsonObject &object, const char *key) { return object.value(QLatin1String(key)).toString(); }

} // namespace

// The widgets are filled once from the entry; nothing here renews their texts later, so a changed
// entry needs a new card.
LeaderCard::LeaderCard(QJsonObject entry, const PollClock &clock, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry))
{
    setObjectName(QStringLiteral("leaderCard"));
    const SupportersStyle style = SupportersStyle::forWidget(this);
    // Read from m_entry, since the parameter has been moved from by now.
    const QJsonObject leader = m_entry.value(QLatin1String("leader")).toObject();
    const QString name = text(leader, "name");
    const QString avatar = text(leader, "avatar");
    // Tells that the entry has a picture address; the loading itself is followed in LeaderPicture.
    m_picture = !avatar.isEmpty();
    auto *column = new QVBoxLayout(this);
    // The top margin keeps the contents below the coloured strip that paintEvent draws across the
    // top.
    column->setContentsMargins(0, SupportersStyle::leaderStrip, 0, 0);
    column->setSpacing(0);

    auto *content = new QWidget(this);
    auto *inner = new QVBoxLayout(content);
    inner->setContentsMargins(SupportersStyle::cardPadding, SupportersStyle::cardPadding, SupportersStyle::cardPadding,
                              SupportersStyle::cardPadding);
    inner->setSpacing(AppTheme::space12);
    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space12);
    top->addWidget(new LeaderPicture(name, avatar, content), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space4);
    auto *nameText = new ElidedText(name, style.sheetName, AppTheme::txtPrimary, 1, content);
    nameText->setObjectName(QStringLiteral("leaderName"));
    names->addWidget(nameText);
    names->addWidget(new ElidedText(text(leader, "email"), style.email, AppTheme::txtSecondary, 1, content));
    names->addStretch(1);
    top->addLayout(names, 1);
    inner->addLayout(top);
    const QString introduction = text(leader, "introduction");
    if (!introduction.isEmpty()) {
        m_introduction = new ElidedText(introduction, style.body, AppTheme::txtSecondary, 2, content);
        m_introduction->setItalic(true);
        m_introduction->setObjectName(QStringLiteral("leaderIntroduction"));
        inner->addWidget(m_introduction);
    }
    auto *since = new QHBoxLayout;
    since->setSpacing(AppTheme::space8);
    since->addWidget(new CalendarMark(content));
    // Worked out against the clock at this moment; the text does not advance while the card stays
    // open.
    const QString duration =
        QStringLiteral("Supporting ") + supportDuration(m_entry.value(QLatin1String("createdAt")), clock.nowMs());
    m_duration = new ElidedText(duration, style.email, AppTheme::txtSecondary, 1, content);
    m_duration->setObjectName(QStringLiteral("leaderDuration"));
    since->addWidget(m_duration, 1);
    inner->addLayout(since);
    column->addWidget(content);

    auto *footer = new QHBoxLayout;
    // No margins or spacing: paintEvent puts its divider footerHeight above the bottom edge and
    // its upright line at half the width, which fits two buttons of equal stretch.
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(0);
    m_alerts = new FooterAction(QStringLiteral("Alerts"), Glyph::bell, this);
    m_alerts->setObjectName(QStringLiteral("leaderAlerts"));
    // The button labels are the same on each card, so the leader's name goes into the description
    // to tell them apart.
    m_alerts->setAccessibleDescription(name);
    m_edit = new FooterAction(QStringLiteral("Edit"), Glyph::pencil, this);
    m_edit->setObjectName(QStringLiteral("leaderEdit"));
    m_edit->setAccessibleDescription(name);
    footer->addWidget(m_alerts, 1);
    footer->addWidget(m_edit, 1);
    column->addLayout(footer);
    connect(m_alerts, &QAbstractButton::clicked, this, [this] {
        // Without a router the tap does nothing.
        if (UrlRouter *router = UrlRouter::of(this))
            router->go(QStringLiteral("/notifications"));
    });
    connect(m_edit, &QAbstractButton::clicked, this, [this] { Q_EMIT editRequested(); });
    setAccessibleName(name + QStringLiteral(", ") + duration);
}

QString LeaderCard::initial() const
{
    return SupporterParts::initialOf(
        m_entry.value(QLatin1String("leader")).toObject().value(QLatin1String("name")).toString());
}

// Picks the largest unit that the days exceed, with months of 30 days and years of 365, and drops
// the remainder. 30 days stays "for 30 days", 45 days gives 45 / 30 = 1, "for 1 month", 365 days
// gives "for 12 months" and 366 days "for 1 year".
QString LeaderCard::supportDuration(const QJsonValue &createdAt, qint64 nowMs)
{
    if (!createdAt.isString())
        return QStringLiteral("recently");
    const std::optional<QDateTime> since = chat_json::parseIsoDateTime(createdAt.toString());
    if (!since)
        return QStringLiteral("recently");
    // Whole days of 24 hours: 36 hours give 1. A start later than `nowMs` gives zero or less and
    // ends at "since today".
    const qint64 days = (nowMs - since->toMSecsSinceEpoch()) / (24 * 3600 * 1000LL);
    // Expects n of at least 1, which the three thresholds below ensure.
    const auto phrase = [](qint64 n, const char *unit) {
        return QStringLiteral("for ") + QString::number(n) + u' ' + QLatin1String(unit) +
               (n > 1 ? QStringLiteral("s") : QString());
    };
    if (days > 365)
        return phrase(days / 365, "year");
    if (days > 30)
        return phrase(days / 30, "month");
    if (days >= 1)
        return phrase(days, "day");
    return QStringLiteral("since today");
}

// Upper-casing makes the match ignore case, but blanks are not trimmed. "II" has no test of its
// own: it reaches the last line together with unknown and empty values.
QString LeaderCard::levelOfCategory(const QString &category)
{
    const QString upper = category.toUpper();
    if (upper == QLatin1String("I") || upper == QLatin1String("FULL"))
        return QStringLiteral("FULL");
    if (upper == QLatin1String("SENSITIVE"))
        return QStringLiteral("SENSITIVE");
    return QStringLiteral("REGULAR");
}

// Runs before the child widgets paint, so the fill, the strip and the lines lie under them.
void LeaderCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side keeps the one-pixel outline sharp and inside the widget.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(card, SupportersStyle::cardRadius, SupportersStyle::cardRadius);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawPath(shape);
    p.save();
    // The clip cuts the strip to the rounded corners; the restore below lifts it before the lines
    // are drawn.
    p.setClipPath(shape);
    QLinearGradient strip(card.topLeft(), card.topRight());
    strip.setColorAt(0, SupportersStyle::leaderStripFrom());
    strip.setColorAt(1, SupportersStyle::leaderStripTo());
    p.fillRect(QRectF(card.left(), card.top(), card.width(), SupportersStyle::leaderStrip), strip);
    p.restore();
    // The thin lines above the footer and between its two actions.
    p.setPen(QPen(AppTheme::dividerClr(this), 1));
    const qreal footerTop = height() - SupportersStyle::footerHeight;
    p.drawLine(QPointF(card.left(), footerTop), QPointF(card.right(), footerTop));
    p.drawLine(QPointF(width() / 2.0, footerTop + AppTheme::space8),
               QPointF(width() / 2.0, height() - AppTheme::space8));
}

} // namespace solmek
