/*
 * Draws a rounded card that turns into a button once it has a tap action, and presents itself to
 * assistive technology to match. Whether m_onTap holds a function decides focus, cursor, hover
 * painting and accessible role, so setOnTap is the one switch between the two forms. Mouse and key
 * events pass through m_tap, which calls back into activate(), the same entry the accessible press
 * action uses. paintEvent then reads the hover, press and focus state the handlers leave behind.
 */
#include "kit/elegant_card.h"

#include "kit/box_painter.h"
#include "kit/kit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace solmek {
namespace {

// A card with a tap action is a button to assistive technology; a plain card is a pane.
class ElegantCardAccessible : public KitAccessibleWidget {
public:
    explicit ElegantCardAccessible(ElegantCard *card) : KitAccessibleWidget(card, QAccessible::Pane) {}
    ElegantCard *card() const { return static_cast<ElegantCard *>(widget()); }

    QAccessible::Role role() const override
    {
        // Worked out on each query, so the role follows a later setOnTap; the Pane given to the
        // base constructor does not fix it.
        return card()->isInteractive() ? QAccessible::Button : QAccessible::Pane;
    }
    QString text(QAccessible::Text t) const override
    {
        QString value = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && value.isEmpty() && card()->isInteractive()) {
            // An acting card without a name of its own is named by the texts it shows.
            QStringList parts;
            // Children without a name are skipped: "Backup", "" and "Daily" give "Backup, Daily".
            // A name set on the card itself wins, as this branch needs an empty one.
            for (int i = 0; i < childCount(); ++i) {
                if (QAccessibleInterface *c = child(i)) {
                    const QString name = c->text(QAccessible::Name);
                    if (!name.isEmpty())
                        parts << name;
                }
            }
            value = parts.join(QStringLiteral(", "));
        }
        return value;
    }
    QStringList actionNames() const override
    {
        return card()->isInteractive() ? QStringList{pressAction()} : QStringList{};
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction() && card()->isInteractive())
            card()->activate();
    }
};

QAccessibleInterface *cardAccessibleFactory(const QString &className, QObject *object)
{
    // Qt tries the class names up the inheritance chain, so a subclass with no interface of its
    // own also ends up here. Null leaves the object to other factories.
    if (className == QLatin1String("solmek::ElegantCard")) {
        if (auto *card = qobject_cast<ElegantCard *>(object))
            return new ElegantCardAccessible(card);
    }
    return nullptr;
}

} // namespace

ShadowList elegantElevationShadows(ElegantElevation elevation)
{
    switch (elevation) {
    case ElegantElevation::flat: return {};
    case ElegantElevation::standard: return {{AppTheme::blackAt(0.05), {0, 1}, 6, 0}};
    case ElegantElevation::lifted: return {{AppTheme::blackAt(0.09), {0, 3}, 14, 0}};
    }
    return {};
}

ElegantCard::ElegantCard(QWidget *parent) : ElegantSurface(QMargins(), parent) { init(); }

ElegantCard::ElegantCard(QWidget *child, QMargins padding, ElegantElevation elevation, QWidget *parent)
    : ElegantSurface(padding, parent), m_elevation(elevation)
{
    init();
    setChild(child);
}

void ElegantCard::init()
{
    // A function-local static is initialised once per process: the first card installs the factory
    // and later cards do not add it again.
    static const bool registered = [] {
        QAccessible::installFactory(cardAccessibleFactory);
        return true;
    }();
    Q_UNUSED(registered);
    // The shadows come through a callback that reads m_elevation, so setElevation only has to
    // store the level and refresh.
    attachShadow([this] { return shadows(); }, kRadius);
}

void ElegantCard::setAccentColor(std::optional<QColor> accent)
{
    m_accent = accent;
    update();
}

void ElegantCard::setElevation(ElegantElevation elevation)
{
    m_elevation = elevation;
    refreshShadow();
}

ShadowList ElegantCard::shadows() const { return elegantElevationShadows(m_elevation); }

void ElegantCard::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    // An empty function makes the card plain again.
    const bool interactive = bool(m_onTap);
    setFocusPolicy(interactive ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_Hover, interactive);
    if (interactive)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Drop hover and press along with the action, or the old state could tint the card when an
    // action is set again.
    if (!interactive) {
        m_hovered = false;
        m_tap.reset();
    }
    update();
}

void ElegantCard::activate()
{
    if (!m_onTap || !isEnabled())
        return;
    // The action may delete the card; keep a copy of it and touch nothing afterwards.
    auto action = m_onTap;
    // A slot connected to tapped() may delete the card too; the guard then skips the action.
    QPointer<ElegantCard> self(this);
    Q_EMIT tapped();
    if (self)
        action();
}

void ElegantCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    BoxDecoration decoration;
    decoration.fill = AppTheme::bgCard(this);
    decoration.setRadius(kRadius);
    if (m_accent) {
        decoration.borderColor = withAlpha(*m_accent, 0.28);
        decoration.borderWidth = 1;
    }
    paintSurface(painter, decoration);

    const QRectF box = QRectF(rect());
    // Pressed wins over hovered, 0.08 against 0.04. The overlay goes on top of the surface and the
    // focus ring comes last, so the overlay does not dull it.
    if (isInteractive() && (m_hovered || m_tap.pressed()))
        paintRoundedBox(painter, box,
                        {.fill = AppTheme::subtleOverlay(m_tap.pressed() ? 0.08 : 0.04, this), .radius = kRadius});
    if (isInteractive() && hasFocus() && m_tap.keyboardFocus())
        AppTheme::paintFocusRing(painter, box, kRadius, this);
}

void ElegantCard::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (isInteractive()) {
        m_hovered = true;
        update();
    }
}

void ElegantCard::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    m_tap.reset();
    update();
}

void ElegantCard::mousePressEvent(QMouseEvent *event)
{
    // An event m_tap does not take goes to QWidget, whose default handler ignores it so that the
    // parent can have it.
    if (!m_tap.mousePress(event, isInteractive()))
        QWidget::mousePressEvent(event);
}

void ElegantCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_tap.mouseRelease(event, isInteractive(), [this] { activate(); }))
        QWidget::mouseReleaseEvent(event);
}

void ElegantCard::keyPressEvent(QKeyEvent *event)
{
    if (!m_tap.keyPress(event, isInteractive(), [this] { activate(); }))
        QWidget::keyPressEvent(event);
}

void ElegantCard::focusInEvent(QFocusEvent *event)
{
    m_tap.focusIn(event);
    QWidget::focusInEvent(event);
}

void ElegantCard::focusOutEvent(QFocusEvent *event)
{
    m_tap.focusOut();
    QWidget::focusOutEvent(event);
}

void ElegantCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours are looked up while painting, so a repaint is enough to follow a new palette.
    if (event->type() == QEvent::PaletteChange)
        update();
}

} // namespace solmek
