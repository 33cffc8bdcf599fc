/*
 * Draws one pending action as a card, along with the filter chip, the strategy chip and the
 * loading skeleton that go with it. The card copies its content once at construction and builds
 * its child widgets from that copy; there is no later setter. Pointer events, key presses and the
 * accessible press action all lead to activate(), which runs the tap callback. The callback's
 * presence alone decides whether the card is interactive, and hover, focus policy, accessible role
 * and painting follow from it. Theme colours used in the paint handlers are looked up at paint
 * time, so a theme change needs only a repaint.
 */
#include "features/pending_actions/pending_action_row_card.h"

#include "kit/box_painter.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/kit_accessible.h"
#include "kit/selectable_button_accessible.h"
#include "kit/shimmer_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Shared by IconSquare and the skeleton's square, so the placeholder keeps the size of the icon it
// stands for.
constexpr int kIconBox = 36;
constexpr int kIconGlyph = 18;
constexpr int kMetaGlyph = 14;
constexpr int kSkeletonBar = 12;
constexpr qreal kSkeletonShortBar = 140;

TextStyle chipText(bool bold) { return bold ? AppTheme::labelMediumStrong() : AppTheme::labelMedium(); }
TextStyle strategyText() { return AppTheme::labelSmallStrong(); }

// Text size plus padding on both sides: a label 60 wide and 16 high with across 12 and down 6
// gives 84 by 28. The width is the text's advance, so the font passed in has to be at least as
// wide as the one painted.
QSize pillSize(const QFont &font, const QString &text, int across, int down)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text) + 2 * across, metrics.height() + 2 * down};
}

// The type's glyph on a tinted square of the accent, in the colours of the theme in force.
class IconSquare : public QWidget {
public:
    IconSquare(char32_t glyph, QWidget *parent) : QWidget(parent), m_glyph(glyph)
    {
        setFixedSize(kIconBox, kIconBox);
        DecorativeGlyph::mark(this);
        // update() is overloaded, hence qOverload<>() to pick the version without arguments. The
        // widget is also the connection's receiver, so the connection ends with it.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor accent = AppTheme::accent();
        paintRoundedBox(p, QRectF(rect()),
                        {.fill = AppTheme::accentBgTint(accent, this), .radius = AppTheme::radiusControl});
        LucideIcon::paint(p, QRectF(rect()), m_glyph, kIconGlyph, AppTheme::accentText(accent, 1.0, this));
    }

private:
    char32_t m_glyph;
};

// A small glyph in the tertiary text colour of the theme in force.
class MetaGlyph : public QWidget {
public:
    MetaGlyph(char32_t glyph, QWidget *parent) : QWidget(parent), m_glyph(glyph)
    {
        setFixedSize(kMetaGlyph, kMetaGlyph);
        DecorativeGlyph::mark(this);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, kMetaGlyph, AppTheme::txtTertiary(this));
    }

private:
    char32_t m_glyph;
};

// The card is a button while it has a tap action, a plain group otherwise; its name is the
// title and its description what else it shows.
class CardAccessible : public KitAccessibleWidget {
public:
    explicit CardAccessible(PendingActionRowCard *card) : KitAccessibleWidget(card, QAccessible::Button) {}
    PendingActionRowCard *card() const { return static_cast<PendingActionRowCard *>(widget()); }

    // Worked out at each query, so it overrides the Button role handed to the base constructor
    // when the card has no tap action.
    QAccessible::Role role() const override
    {
        return card()->isInteractive() ? QAccessible::Button : QAccessible::Grouping;
    }
    // Starts from Qt's own list for widgets and puts the press first, as the main action. A
    // disabled card does not offer it, which matches the check in activate().
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (card()->isInteractive() && card()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    // A press goes through activate(), which checks the callback and the enabled state again, so a
    // client holding an older list of actions cannot run a disabled card. Other names go to the
    // base class.
    void runAction(const QString &name) override
    {
        if (name == pressAction()) {
            card()->activate();
            return;
        }
        KitAccessibleWidget::runAction(name);
    }
};

// Qt offers each installed factory the class name from the meta-object, which includes the
// namespace, so the string must change if the class is renamed or moved. Returning null leaves the
// object to the other factories.
QAccessibleInterface *cardFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::PendingActionRowCard")) {
        if (auto *card = qobject_cast<PendingActionRowCard *>(object))
            return new CardAccessible(card);
    }
    return nullptr;
}

// The badge's tone: waiting, carried out, or declined or gone.
ElegantTone statusTone(const QString &status)
{
    // The comparison is exact and case-sensitive: "APPROVED" gives success, while "approved" or an
    // unknown status ends up neutral. An empty status does not get here from the card, as
    // buildBody() turns it into "PENDING" first.
    if (status == QLatin1String("PENDING"))
        return ElegantTone::warning;
    if (status == QLatin1String("APPROVED"))
        return ElegantTone::success;
    if (status == QLatin1String("REJECTED") || status == QLatin1String("EXPIRED"))
        return ElegantTone::critical;
    return ElegantTone::neutral;
}

} // namespace

// ---- the filter chip ----

PendingFilterChip::PendingFilterChip(const QString &label, QWidget *parent) : KitButton(parent)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void PendingFilterChip::setActive(bool active)
{
    // Setting the same state again returns early, so assistive technology is not told of a change
    // that did not happen.
    if (active == m_active)
        return;
    m_active = active;
    SelectableButtonAccessible::setSelected(this, active);
    // The flags in this event name the states that changed, not their new values, so both are true
    // when the chip is switched off as well. The selection is stored before the event is sent, so
    // a client that reacts by querying the chip can read the new state.
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    updateGeometry();
    update();
}

QFont PendingFilterChip::labelFont() const { return chipText(m_active).font(); }

QSize PendingFilterChip::sizeHint() const
{
    // As wide as the bold label, so the row does not move when the chip switches.
    return pillSize(chipText(true).font(), text(), AppTheme::space12, AppTheme::space6);
}

void PendingFilterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel comes off each side to leave room for the border's stroke. A chip of 100 by 30
    // gives a box of 99 by 29 and a radius of 14.5, which makes the ends full half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    const QColor accent = AppTheme::accent();
    BoxStyle style{.fill = m_active ? AppTheme::accentBgTint(accent, this) : AppTheme::bgCard(this), .radius = radius};
    style.borderColor = m_active ? withAlpha(accent, 0.45) : AppTheme::bdrLight(this);
    style.borderWidth = 1;
    paintRoundedBox(p, box, style);
    if (isHovered() || isDown())
        paintHoverOverlay(p, radius);
    p.setFont(labelFont());
    // The accent itself is too faint on its own tint for text; the tint and border mark the chip.
    p.setPen(m_active ? AppTheme::txtPrimary(this) : AppTheme::txtSecondary(this));
    p.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), radius, this);
}

// ---- the strategy chip ----

PendingStrategyChip::PendingStrategyChip(QWidget *parent) : KitButton(parent)
{
    setText(QStringLiteral("From a strategy"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QSize PendingStrategyChip::sizeHint() const
{
    return pillSize(strategyText().font(), text(), AppTheme::space8, AppTheme::space2);
}

void PendingStrategyChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = AppTheme::radiusSmall;
    paintRoundedBox(p, QRectF(rect()), {.fill = AppTheme::infoBg(this), .radius = radius});
    if (isHovered() || isDown())
        paintHoverOverlay(p, radius);
    p.setFont(strategyText().font());
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), radius, this);
}

// ---- the card ----

PendingActionRowCard::PendingActionRowCard(const PendingActionCardContent &content, std::function<void()> onTap,
                                           std::function<void()> onStrategy, QWidget *parent)
    : CleanContainer(nullptr, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space12),
                     AppTheme::radiusCard, parent),
      m_content(content),
      m_onTap(std::move(onTap))
{
    // A static local is initialised once, so the factory is installed with the first card and not
    // again for later ones. The comma expression only gives the variable a value to hold.
    static const bool installed = (QAccessible::installFactory(cardFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("pendingActionCard"));
    setAccessibleName(m_content.title);
    QStringList described;
    // Empty parts are left out so that no stray separators are read: platform "INSTAGRAM", no
    // subtitle and age "2h" give "INSTAGRAM, 2h".
    for (const QString &part : {m_content.platform, m_content.subtitle, m_content.age}) {
        if (!part.isEmpty())
            described << part;
    }
    setAccessibleDescription(described.join(QStringLiteral(", ")));
    // Without a tap action the card stays out of the tab order and keeps the normal cursor. This
    // reads m_onTap, which the initialiser list has already filled.
    if (isInteractive()) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }
    setChild(buildBody(std::move(onStrategy)));
}

// Builds the column of head, optional subtitle, optional strategy chip and foot from m_content,
// which must be set before the call. The body has no parent until the constructor hands it to
// setChild(). m_platform, m_subtitle and m_strategy stay null when their part is absent, so users
// of their accessors must check for null.
QWidget *PendingActionRowCard::buildBody(std::function<void()> onStrategy)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);

    auto *head = new QHBoxLayout;
    head->setSpacing(AppTheme::space12);
    head->addWidget(new IconSquare(m_content.icon, body), 0, Qt::AlignTop);
    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space2);
    m_title = new ElidedText(m_content.title, AppTheme::headlineSmall(), &AppTheme::txtPrimary, 1, body);
    names->addWidget(m_title);
    if (!m_content.platform.isEmpty()) {
        m_platform = new ElidedText(m_content.platform, AppTheme::labelSmall(), &AppTheme::txtSecondary, 1, body);
        names->addWidget(m_platform);
    }
    // Takes up the spare height, so the title stays level with the top of the icon when there is
    // no platform line.
    names->addStretch();
    head->addLayout(names, 1);
    // The fallback is resolved before the tone is chosen, so an empty status gets both the text
    // "PENDING" and the warning tone.
    const QString status = m_content.status.isEmpty() ? QStringLiteral("PENDING") : m_content.status;
    m_status = new ElegantToneChip(status, statusTone(status), false, body);
    m_status->setObjectName(QStringLiteral("pendingActionStatus"));
    head->addWidget(m_status, 0, Qt::AlignTop);
    column->addLayout(head);

    if (!m_content.subtitle.isEmpty()) {
        m_subtitle = new ElidedText(m_content.subtitle, AppTheme::bodySmall(), &AppTheme::txtSecondary, 2, body);
        m_subtitle->setObjectName(QStringLiteral("pendingActionSubtitle"));
        column->addWidget(m_subtitle);
    }

    if (m_content.fromStrategy) {
        m_strategy = new PendingStrategyChip(body);
        // Calling an empty std::function throws, so the click is connected only when there is a
        // callback. The lambda owns the callback, and the connection ends with the card.
        if (onStrategy)
            connect(m_strategy, &QAbstractButton::clicked, this,
                    [onStrategy = std::move(onStrategy)] { onStrategy(); });
        column->addWidget(m_strategy, 0, Qt::AlignLeft);
    }

    auto *foot = new QHBoxLayout;
    foot->setSpacing(AppTheme::space6);
    foot->addWidget(new MetaGlyph(Glyph::clock, body), 0, Qt::AlignVCenter);
    // Built even when the age is empty: its stretch of 1 keeps the chevron at the right edge.
    m_age = new ElidedText(m_content.age, AppTheme::labelSmall(), &AppTheme::txtSecondary, 1, body);
    foot->addWidget(m_age, 1, Qt::AlignVCenter);
    foot->addWidget(new MetaGlyph(Glyph::chevronRight, body), 0, Qt::AlignVCenter);
    column->addLayout(foot);
    return body;
}

// The height depends on the width because the subtitle may take a second line. The layout's total
// includes its margins.
int PendingActionRowCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void PendingActionRowCard::activate()
{
    if (!m_onTap || !isEnabled())
        return;
    // The action may take the card away with the list; nothing of it is touched afterwards.
    auto action = m_onTap;
    // The call runs on a local copy because the callback may delete the card, and m_onTap with it,
    // while it is still running.
    action();
}

void PendingActionRowCard::paintEvent(QPaintEvent *event)
{
    // The base paints the card first, so the wash and the focus ring lie over its surface; the
    // child widgets are painted later, on top of both.
    CleanContainer::paintEvent(event);
    if (!isInteractive())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    // A press takes precedence over hover: 0.06 while pressed, 0.03 when only hovered.
    if (m_hovered || m_tap.pressed())
        paintRoundedBox(
            p, box,
            {.fill = AppTheme::subtleOverlay(m_tap.pressed() ? 0.06 : 0.03, this), .radius = AppTheme::radiusCard});
    if (hasFocus() && m_tap.keyboardFocus())
        AppTheme::paintFocusRing(p, box, AppTheme::radiusCard, this);
}

void PendingActionRowCard::enterEvent(QEnterEvent *event)
{
    CleanContainer::enterEvent(event);
    if (isInteractive()) {
        m_hovered = true;
        update();
    }
}

void PendingActionRowCard::leaveEvent(QEvent *event)
{
    CleanContainer::leaveEvent(event);
    // Cleared without asking isInteractive(), so the hover wash cannot outlast the pointer's stay.
    m_hovered = false;
    m_tap.reset();
    update();
}

void PendingActionRowCard::mousePressEvent(QMouseEvent *event)
{
    if (!m_tap.mousePress(event, isInteractive()))
        CleanContainer::mousePressEvent(event);
    update();
}

void PendingActionRowCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release may run activate(), whose callback can delete this card. The guarded pointer
    // turns null in that case, and update() is skipped instead of being called on a destroyed
    // object.
    QPointer<PendingActionRowCard> self(this);
    if (!m_tap.mouseRelease(event, isInteractive(), [this] { activate(); }))
        CleanContainer::mouseReleaseEvent(event);
    if (self)
        update();
}

void PendingActionRowCard::keyPressEvent(QKeyEvent *event)
{
    if (!m_tap.keyPress(event, isInteractive(), [this] { activate(); }))
        CleanContainer::keyPressEvent(event);
}

void PendingActionRowCard::focusInEvent(QFocusEvent *event)
{
    // m_tap gets the event, and with it the focus reason, before the repaint, since paintEvent()
    // asks it whether to draw the focus ring.
    m_tap.focusIn(event);
    CleanContainer::focusInEvent(event);
    update();
}

void PendingActionRowCard::focusOutEvent(QFocusEvent *event)
{
    m_tap.focusOut();
    CleanContainer::focusOutEvent(event);
    update();
}

// ---- the skeleton ----

PendingActionCardSkeleton::PendingActionCardSkeleton(QWidget *parent)
    : CleanContainer(nullptr, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                     AppTheme::radiusCard, parent)
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new ShimmerLoader(qreal(kIconBox), kIconBox, AppTheme::radiusControl), 0, Qt::AlignTop);
    auto *bars = new QVBoxLayout;
    bars->setSpacing(AppTheme::space8);
    bars->addWidget(new ShimmerLoader(kSkeletonShortBar, kSkeletonBar), 0, Qt::AlignLeft);
    // No fixed width and no alignment, so the layout stretches this bar across the column, unlike
    // the short one above. The loaders get their parent when the layouts join the body.
    bars->addWidget(new ShimmerLoader(std::nullopt, kSkeletonBar));
    row->addLayout(bars, 1);
    setChild(body);
}

} // namespace solmek
