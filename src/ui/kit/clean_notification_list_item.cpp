/*
 * Shows one notification as a single pressable row, part laid out and part painted. The
 * constructor turns the inputs into a glyph, an age text and three text widgets, and paintEvent()
 * draws the background, glyph, unread dot and focus ring around them. Mouse and key events go
 * through m_tap, which calls activate() when a tap completes; assistive technology reaches the
 * same activate() through the accessible interface defined here. The tap action may destroy the
 * row, so the handlers avoid touching it afterwards.
 */
#include "kit/clean_notification_list_item.h"

#include "kit/elided_text.h"
#include "kit/kit_accessible.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/notification_list_style.h"
#include "utils/format_utils.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {
namespace {

using Style = NotificationListStyle;

struct TypeGlyph {
    const char *type;
    char32_t glyph;
};

// In match order; the first equal string wins.
const TypeGlyph kTypeGlyphs[] = {
    {"NEW_CONVERSATION", Glyph::messageCircle},
    {"CONVERSATION", Glyph::messageCircle},
    {"CONTENT_READY", Glyph::fileText},
    {"DIGEST_READY", Glyph::fileText},
    {"ARTICLE", Glyph::fileText},
    {"PENDING_APPROVAL", Glyph::circleCheckBig},
    {"PENDING-APPROVAL", Glyph::circleCheckBig},
    {"APPROVAL", Glyph::circleCheckBig},
    {"CONTENT_PROPOSAL_READY", Glyph::sparkles},
    {"CONTENT_PROPOSAL", Glyph::sparkles},
    {"NEW_TWEET", Glyph::hash},
    {"TWEET", Glyph::hash},
    {"TWITTER", Glyph::hash},
    {"X", Glyph::hash},
    {"NEW_NEWS", Glyph::newspaper},
    {"NEWS", Glyph::newspaper},
    {"NEWSPAPER", Glyph::newspaper},
    {"ONBOARDING", Glyph::rocket},
    {"WELCOME", Glyph::rocket},
    {"ACCOUNT", Glyph::user},
    {"PROFILE", Glyph::user},
    {"NEW_YOUTUBE_VIDEO", Glyph::circlePlay},
    {"YOUTUBE", Glyph::circlePlay},
    {"VIDEO", Glyph::circlePlay},
    {"NEW_FACEBOOK_POST", Glyph::users},
    {"FACEBOOK", Glyph::users},
    {"NEW_INSTAGRAM_POST", Glyph::camera},
    {"INSTAGRAM", Glyph::camera},
    {"NEW_REEL", Glyph::camera},
    {"REEL", Glyph::camera},
    {"NEW_REDDIT_POST", Glyph::messagesSquare},
    {"REDDIT", Glyph::messagesSquare},
    {"NEW_LINKEDIN_POST", Glyph::briefcase},
    {"LINKEDIN", Glyph::briefcase},
    {"RESPONSE_SUGGESTION", Glyph::lightbulb},
    {"SUGGESTION", Glyph::lightbulb},
    {"WHATSAPP", Glyph::messageSquare},
    {"MESSAGE", Glyph::messageSquare},
    {"TELEGRAM", Glyph::send},
    {"EMAIL", Glyph::mail},
    {"MAIL", Glyph::mail},
    {"TASK", Glyph::circleCheckBig},
    {"TODO", Glyph::circleCheckBig},
    {"CALENDAR", Glyph::calendar},
    {"EVENT", Glyph::calendar},
    {"REMINDER", Glyph::alarmClock},
    {"ALERT", Glyph::alarmClock},
    {"ANALYTICS", Glyph::chartColumn},
    {"STATS", Glyph::chartColumn},
};

// The row is one button named by what it shows; its texts are not read out again one by one.
class NotificationItemAccessible : public KitAccessibleWidget {
public:
    explicit NotificationItemAccessible(CleanNotificationListItem *item)
        : KitAccessibleWidget(item, QAccessible::Button)
    {
    }
    // The factory below creates this interface only for a CleanNotificationListItem, which is what
    // makes the static cast valid.
    CleanNotificationListItem *item() const { return static_cast<CleanNotificationListItem *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return item()->accessibleLabel();
        if (t == QAccessible::Description)
            return item()->inputs().body;
        return KitAccessibleWidget::text(t);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    // A press from assistive technology takes the same path as a click or key, so a disabled row,
    // or one without a tap action, does nothing here either.
    void runAction(const QString &name) override
    {
        if (name == pressAction())
            item()->activate();
        else if (name == setFocusAction())
            item()->setFocus(Qt::OtherFocusReason);
    }
};

// Qt may ask an installed factory about other classes as well; null tells it that this one has no
// answer. The compared name carries the namespace because the meta-object reports the class name
// that way.
QAccessibleInterface *itemAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::CleanNotificationListItem")) {
        if (auto *item = qobject_cast<CleanNotificationListItem *>(object))
            return new NotificationItemAccessible(item);
    }
    return nullptr;
}

} // namespace

// Members are initialised in declaration order, so m_inputs is filled before the glyph and the age
// are derived from it; the parameter has been moved from by then and must not be read. Both values
// are computed once, so the age does not advance while the row stays on screen.
CleanNotificationListItem::CleanNotificationListItem(Inputs inputs, QWidget *parent)
    : QWidget(parent),
      m_inputs(std::move(inputs)),
      m_glyph(glyphFor(m_inputs.type)),
      m_timeText(relativeTime(m_inputs.time, m_inputs.now))
{
    // A static initialiser runs once per process, with the first row built, so later rows do not
    // install the factory again.
    static const bool registered = [] {
        QAccessible::installFactory(itemAccessibleFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setObjectName(QStringLiteral("cleanNotificationListItem"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);

    const Style style = Style::forWidget(this);
    auto *column = new QVBoxLayout(this);
    // Glyph and dot are painted, not laid out, so the margins must reserve their space. The left
    // margin is padding, glyph and gap; the right one adds dot and gap only when the row is
    // unread. Change these sums together with the rectangles in paintEvent().
    const int right = Style::padding + (m_inputs.read ? 0 : Style::dotSize + Style::gap);
    column->setContentsMargins(Style::padding + Style::glyphSize + Style::gap, Style::padding, right, Style::padding);
    column->setSpacing(Style::lineGap);
    m_title = new ElidedText(m_inputs.title, m_inputs.read ? style.readTitle : style.unreadTitle, AppTheme::txtPrimary,
                             2, this);
    m_title->setObjectName(QStringLiteral("notificationTitle"));
    column->addWidget(m_title);
    m_body = new ElidedText(m_inputs.body, style.body, AppTheme::txtSecondary, 2, this);
    m_body->setObjectName(QStringLiteral("notificationBody"));
    // The layout gives a hidden widget neither height nor spacing, so an empty body leaves no hole
    // between the title and the age.
    m_body->setVisible(!m_inputs.body.isEmpty());
    column->addWidget(m_body);
    m_time = new ElidedText(m_timeText, style.time, AppTheme::txtTertiary, 1, this);
    m_time->setObjectName(QStringLiteral("notificationTime"));
    column->addWidget(m_time);
    // Mouse events pass through the texts to the row, which tracks press and release itself.
    for (QWidget *text :
         {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_body), static_cast<QWidget *>(m_time)})
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

CleanNotificationListItem::~CleanNotificationListItem() = default;

char32_t CleanNotificationListItem::glyphFor(const std::optional<QString> &type)
{
    if (!type)
        return Glyph::bell;
    // Upper-casing lets "news" match NEWS, but nothing is trimmed and no prefix is tried, so
    // "NEWS_ITEM" ends at the bell.
    const QString upper = type->toUpper();
    for (const TypeGlyph &entry : kTypeGlyphs) {
        if (upper == QLatin1String(entry.type))
            return entry.glyph;
    }
    return Glyph::bell;
}

QString CleanNotificationListItem::relativeTime(const QDateTime &time, const QDateTime &now)
{
    // recentAgeText() decides whether the time still counts as recent; no value means the date is
    // shown instead. The day is padded to two digits and the C locale keeps the month in English
    // whatever the system language, so 4 March becomes "04 Mar".
    if (std::optional<QString> age = recentAgeText(time, now))
        return *age;
    const QDate day = time.date();
    return QStringLiteral("%1 %2")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale::c().monthName(day.month(), QLocale::ShortFormat));
}

QString CleanNotificationListItem::accessibleLabel() const
{
    QString label = m_inputs.title + QStringLiteral(", ") + m_timeText;
    if (!m_inputs.read)
        label += QStringLiteral(", unread");
    return label;
}

void CleanNotificationListItem::activate()
{
    // Checked here because the accessible press action calls this method directly, without going
    // through m_tap.
    if (!m_inputs.onTap || !isEnabled())
        return;
    // The tap may rebuild the row: keep a copy of the action and touch nothing after it.
    auto action = m_inputs.onTap;
    action();
}

// Layers are painted from back to front: unread tint, press or hover wash, glyph, dot, focus ring.
// The wash is translucent, so the tint still shows through it.
void CleanNotificationListItem::paintEvent(QPaintEvent *)
{
    const Style style = Style::forWidget(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_inputs.read)
        painter.fillRect(rect(), AppTheme::bgSecondary(this));
    if (m_tap.pressed() || m_hovered) {
        QColor wash = AppTheme::txtPrimary(this);
        // A press outranks hovering: alpha is 0.10 while pressed and 0.04 when the pointer is
        // merely over the row.
        wash.setAlphaF(m_tap.pressed() ? 0.10 : 0.04);
        painter.fillRect(rect(), wash);
    }
    const QColor accent = m_inputs.read ? AppTheme::txtTertiary(this) : style.unreadAccent;
    const QRectF glyphBox(Style::padding, Style::padding, Style::glyphSize, Style::glyphSize);
    LucideIcon::paint(painter, glyphBox, m_glyph, Style::glyphSize, accent);
    if (!m_inputs.read) {
        // The dot's right edge sits one padding from the row's edge. With the wider right margin
        // of an unread row, that leaves exactly one gap between the text column and the dot.
        const QRectF dot(width() - Style::padding - Style::dotSize, (height() - Style::dotSize) / 2.0, Style::dotSize,
                         Style::dotSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.unreadAccent);
        painter.drawEllipse(dot);
    }
    if (m_tap.keyboardFocus() && hasFocus()) {
        QPen ring(style.unreadAccent, 2);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // A 2 px pen is centred on its path, so an inset of 1 keeps the whole stroke inside the
        // widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void CleanNotificationListItem::mousePressEvent(QMouseEvent *event)
{
    if (m_tap.mousePress(event, true))
        update();
    else
        QWidget::mousePressEvent(event);
}

void CleanNotificationListItem::mouseReleaseEvent(QMouseEvent *event)
{
    // activate() runs inside mouseRelease() and may delete this row, so the guard has to be tested
    // before update() or the base handler uses it.
    QPointer<CleanNotificationListItem> self(this);
    const bool handled = m_tap.mouseRelease(event, true, [this] { activate(); });
    if (!self)
        return;
    update();
    if (!handled)
        QWidget::mouseReleaseEvent(event);
}

void CleanNotificationListItem::keyPressEvent(QKeyEvent *event)
{
    // A handled key returns without touching the row again, since its action may have deleted it.
    // Other keys go to the base class, which ignores them so that a parent can respond.
    if (!m_tap.keyPress(event, true, [this] { activate(); }))
        QWidget::keyPressEvent(event);
}

void CleanNotificationListItem::focusInEvent(QFocusEvent *event)
{
    m_tap.focusIn(event);
    QWidget::focusInEvent(event);
    update();
}

void CleanNotificationListItem::focusOutEvent(QFocusEvent *event)
{
    m_tap.focusOut();
    QWidget::focusOutEvent(event);
    update();
}

void CleanNotificationListItem::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void CleanNotificationListItem::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

} // namespace solmek
