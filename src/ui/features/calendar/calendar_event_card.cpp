/*
 * Draws the card of one event and turns its "Generate" buttons into calls to the owner. The
 * constructor builds everything once from its own copy of the event: a tile, texts and chips on
 * top, the strip of buttons below, all inside a CleanContainer. The small painted widgets read
 * theme colours while painting, so a theme change needs just a repaint. A click passes the event
 * and the button's action to the callback, and promptFor() turns that same action name into a
 * request text.
 */
#include "features/calendar/calendar_event_card.h"

#include "features/calendar/calendar_labels.h"
#include "features/calendar/calendar_page_style.h"
#include "kit/clean_container.h"
#include "kit/svg_asset.h"
#include "utils/calendar_utils.h"
#include "utils/event_type_utils.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = CalendarPageStyle;

// The type's gradient tile with its icon in white.
class TypeTile : public QWidget {
public:
    TypeTile(EventType type, QWidget *parent) : QWidget(parent), m_type(type)
    {
        setFixedSize(S::tileSize, S::tileSize);
        // Lets clicks and hovering on the tile reach the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto [from, to] = EventTypeUtils::getEventTypeGradient(m_type);
        // Runs from corner to corner, so the first colour sits at the top left and the second at
        // the bottom right.
        QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), S::tileRadius, S::tileRadius);
        p.fillPath(path, gradient);
        // Half of the space left over, which centres the icon. It relies on the fixed size set in
        // the constructor.
        const qreal inset = (S::tileSize - S::tileIcon) / 2.0;
        SvgAsset::paint(p, QRectF(inset, inset, S::tileIcon, S::tileIcon), EventTypeUtils::iconAsset(m_type),
                        S::tileGlyph());
    }

private:
    EventType m_type;
};

// A small rounded chip: optional icon and a label, on a tint of its colour.
class Chip : public QWidget {
public:
    using ColorToken = QColor (*)(const QWidget *);

    // With a tone, the label, icon, fill and border all derive from that one colour and ignore the
    // theme. Without a tone they use theme colours. Without an icon no room is kept for one.
    Chip(const QString &text, std::optional<QColor> tone, std::optional<QString> icon, QWidget *parent)
        : QWidget(parent), m_tone(tone), m_icon(std::move(icon))
    {
        m_label = new CalendarLabel(text, S::chip(), AppTheme::txtSecondary, this);
        if (m_tone)
            m_label->setColor(*m_tone);
        auto *row = new QHBoxLayout(this);
        // The layout knows only the label, so the left margin has to reserve the icon's place:
        // padding, icon width, then chipPadY as the gap between icon and text. paintEvent() draws
        // the icon at chipPadX and must stay in step with this sum.
        row->setContentsMargins(S::chipPadX + (m_icon ? S::chipIcon + S::chipPadY : 0), S::chipPadY, S::chipPadX,
                                S::chipPadY);
        row->addWidget(m_label);
        // Maximum keeps the chip no wider than its text needs; the stretch at the end of the chip
        // row takes the rest.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        // The label recolours itself, but the fill, border and icon are painted here and need
        // their own repaint.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
    }

    CalendarLabel *label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A pen 1 wide straddles its path. Moving the box in by half a pixel, from 0..100 to
        // 0.5..99.5, keeps the whole line inside the widget and on full pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = m_tone ? *m_tone : AppTheme::bgSecondary(this);
        QColor border = m_tone ? *m_tone : AppTheme::bdrLight(this);
        // Fill and border start as the same opaque tone and are told apart only by these two
        // alphas. The theme's own colours keep the alpha they come with.
        if (m_tone) {
            fill.setAlphaF(S::chipFillOpacity);
            border.setAlphaF(S::chipBorderOpacity);
        }
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, S::chipRadius, S::chipRadius);
        if (m_icon) {
            const qreal top = (height() - S::chipIcon) / 2.0;
            SvgAsset::paint(p, QRectF(S::chipPadX, top, S::chipIcon, S::chipIcon), *m_icon,
                            m_tone ? *m_tone : AppTheme::txtSecondary(this));
        }
    }

private:
    std::optional<QColor> m_tone;
    std::optional<QString> m_icon;
    CalendarLabel *m_label = nullptr;
};

// The foot of the card: "Generate" and the actions, on the secondary fill with a top rule.
class GenerateStrip : public QWidget {
public:
    explicit GenerateStrip(QWidget *parent) : QWidget(parent)
    {
        // The strip's colours are looked up in paintEvent(), so a repaint is enough to take on the
        // new theme.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QPainterPath path;
        // The strip lies cardInset inside the card's edge, so its corners take a radius smaller by
        // that amount and run parallel to the card's rounding.
        const qreal rad = S::cardRadius - S::cardInset;
        // Only the two bottom corners are rounded. The top stays square because it meets the upper
        // half of the card in a straight line.
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.lineTo(r.right(), r.bottom() - rad);
        path.quadTo(r.bottomRight(), QPointF(r.right() - rad, r.bottom()));
        path.lineTo(r.left() + rad, r.bottom());
        path.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - rad));
        path.closeSubpath();
        p.fillPath(path, AppTheme::bgSecondary(this));
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        // At y 0.5 a pen 1 wide covers exactly the first pixel row instead of blurring over two.
        p.drawLine(QPointF(r.left(), 0.5), QPointF(r.right(), 0.5));
    }
};

// Plain pointers to string literals, which lets the table be constexpr. The constructor converts
// them with fromLatin1, so entries have to stay Latin-1.
struct GenerateEntry {
    const char *icon;
    const char *action;
};

// The order is the order of the buttons. The action text serves as tooltip, as part of the
// accessible name and as the key promptFor() matches, so renaming an entry here alone would send
// it to the general prompt.
constexpr GenerateEntry kActions[] = {
    {"assets/icons/x.svg", "Tweet"},
    {"assets/icons/facebook.svg", "Facebook Post"},
    {"assets/icons/youtube.svg", "Video"},
    {"assets/icons/content.svg", "Poster"},
};

} // namespace

CalendarGenerateButton::CalendarGenerateButton(QString icon, QString action, QWidget *parent)
    : QAbstractButton(parent), m_icon(std::move(icon)), m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // The button shows nothing but an icon, so the name and the tooltip are what tell the actions
    // apart.
    setAccessibleName(QStringLiteral("Generate ") + m_action);
    setToolTip(m_action);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
}

QSize CalendarGenerateButton::sizeHint() const { return {S::actionSize, S::actionSize}; }

void CalendarGenerateButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Focus is shown by a stronger border alone, while hovering and pressing change the fill, so
    // both can be seen together.
    p.setPen(QPen(hasFocus() ? AppTheme::txtSecondary(this) : AppTheme::bdrLight(this), 1));
    p.setBrush(m_hover || isDown() ? AppTheme::bgCard(this) : Qt::transparent);
    p.drawRoundedRect(box, S::actionRadius, S::actionRadius);
    // Worked out from actionSize and not from the real width, so the icon is centred as long as
    // the layout gives the button the size from sizeHint().
    const qreal inset = (S::actionSize - S::actionIcon) / 2.0;
    SvgAsset::paint(p, QRectF(inset, inset, S::actionIcon, S::actionIcon), m_icon, AppTheme::txtSecondary(this));
}

void CalendarGenerateButton::enterEvent(QEnterEvent *event)
{
    // paintEvent() reads this flag, so each change has to be followed by update(), or the old fill
    // would stay on screen.
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void CalendarGenerateButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

// The event, clock and callback are moved into members first; from there on the body must read
// m_event, as the parameter has been moved from. Clock and callback may both be empty.
CalendarEventCard::CalendarEventCard(TrackedEvent event, Clock clock, GenerateAction onGenerate, QWidget *parent)
    : QWidget(parent), m_event(std::move(event)), m_clock(std::move(clock)), m_onGenerate(std::move(onGenerate))
{
    setObjectName(QStringLiteral("calendarEventCard"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(content);
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding);
    row->setSpacing(S::tileGap);
    row->addWidget(new TypeTile(m_event.type, top), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(S::chipGap / 2);
    m_title = new CalendarLabel(m_event.title, S::title(), AppTheme::txtPrimary, top);
    m_title->setWordWrap(true);
    // Limits the title to two lines: with a line spacing of 20 the label gets at most 40, and
    // further text is cut off. The metrics come from the label's font, which its constructor has
    // already set.
    m_title->setMaximumHeight(QFontMetrics(m_title->font()).lineSpacing() * 2);
    m_title->setAccessibleName(m_event.title);
    texts->addWidget(m_title);
    // A missing and an empty description are treated alike: no label is made, so no blank gap is
    // left under the title.
    if (m_event.description && !m_event.description->isEmpty()) {
        auto *description = new CalendarLabel(*m_event.description, S::description(), AppTheme::txtSecondary, top);
        description->setWordWrap(true);
        description->setMaximumHeight(QFontMetrics(description->font()).lineSpacing() * 2);
        description->setAccessibleName(*m_event.description);
        texts->addWidget(description);
    }
    auto *chips = new QHBoxLayout;
    chips->setSpacing(S::chipGap);
    const QString typeLabel = EventTypeUtils::label(m_event.type);
    auto *typeChip = new Chip(typeLabel, EventTypeUtils::getCalendarIndicatorColor(m_event.type), std::nullopt, top);
    typeChip->label()->setAccessibleName(typeLabel);
    chips->addWidget(typeChip);
    // Taken once while building, so the chip keeps this text for the life of the card, whereas
    // timeDisplay() asks the clock again on each call.
    const QString time = timeDisplay();
    auto *timeChip = new Chip(time, std::nullopt, QStringLiteral("assets/icons/clock.svg"), top);
    m_timeText = timeChip->label();
    m_timeText->setAccessibleName(time);
    m_timeText->setObjectName(QStringLiteral("calendarTimeChip"));
    chips->addWidget(timeChip);
    chips->addStretch(1);
    texts->addLayout(chips);
    row->addLayout(texts, 1);
    column->addWidget(top);

    auto *strip = new GenerateStrip(content);
    auto *actions = new QHBoxLayout(strip);
    actions->setContentsMargins(S::stripPadX, S::stripPadY, S::stripPadX, S::stripPadY);
    auto *word = new CalendarLabel(QStringLiteral("Generate"), S::generate(), AppTheme::txtSecondary, strip);
    word->setAccessibleName(QStringLiteral("Generate"));
    actions->addWidget(word);
    for (const GenerateEntry &entry : kActions) {
        // One equal stretch before each button spreads them across the strip and leaves the last
        // one against the right padding.
        actions->addStretch(1);
        auto *button =
            new CalendarGenerateButton(QString::fromLatin1(entry.icon), QString::fromLatin1(entry.action), strip);
        // The card is the context object, so the connection ends with it. The callback gets a
        // reference to the card's own event; a receiver that needs it longer than the card lives
        // has to copy it.
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            if (m_onGenerate)
                m_onGenerate(m_event, button->action());
        });
        m_actions.append(button);
        actions->addWidget(button);
    }
    column->addWidget(strip);

    // Inset by the hairline, so the border runs round the strip too.
    auto *surface = new CleanContainer(content, QMargins(S::cardInset, S::cardInset, S::cardInset, S::cardInset),
                                       S::cardRadius, this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(surface);
    // Reads the card as one phrase of title, type and time, in the form "title, type, time".
    setAccessibleName(m_event.title + QStringLiteral(", ") + typeLabel + QStringLiteral(", ") + time);
}

QString CalendarEventCard::timeDisplay() const
{
    // An empty clock means the system time.
    return CalendarUtils::eventTimeDisplay(m_event, m_clock ? m_clock() : QDateTime::currentDateTime());
}

QString CalendarEventCard::promptFor(const TrackedEvent &event, const QString &action)
{
    const QString label = EventTypeUtils::label(event.type);
    const QString title = QLatin1Char('"') + event.title + QLatin1Char('"');
    const QString date = event.formattedDate();
    // Matching ignores case, so the "Facebook Post" of the button table becomes "facebook post"
    // and finds its branch.
    const QString kind = action.toLower();
    if (kind == QLatin1String("tweet"))
        return QStringLiteral("Create a compelling tweet about the ") + label + QStringLiteral(" event: ") + title +
               QStringLiteral(" happening on ") + date + QStringLiteral(". Keep it engaging and under 280 characters.");
    if (kind == QLatin1String("facebook post"))
        return QStringLiteral("Write an engaging Facebook post about the ") + label + QStringLiteral(" event: ") +
               title + QStringLiteral(" scheduled for ") + date +
               QStringLiteral(". Make it informative and shareable.");
    if (kind == QLatin1String("video"))
        return QStringLiteral("Create a video script about the ") + label + QStringLiteral(" event: ") + title +
               QStringLiteral(" taking place on ") + date +
               QStringLiteral(". Include key talking points and a compelling narrative.");
    if (kind == QLatin1String("poster"))
        return QStringLiteral("Design content for a poster promoting the ") + label + QStringLiteral(" event: ") +
               title + QStringLiteral(" on ") + date +
               QStringLiteral(". Include compelling headlines and key information.");
    // Any other action still gets a usable prompt from the same label, title and date, without
    // naming a format.
    return QStringLiteral("Create content about the ") + label + QStringLiteral(" event: ") + title +
           QStringLiteral(" happening on ") + date + QLatin1Char('.');
}

} // namespace solmek
