#include "kit/kit_button.h"

#include "kit/box_painter.h"
#include "kit/kit_accessible.h"
#include "theme/app_theme.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPointer>

namespace solmek {
namespace {

// The first single "&" of a label marks its mnemonic; "&&" is a literal "&".
qsizetype mnemonicIndex(const QString &text)
{
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at != -1 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at)) {
        if (text.at(at + 1) != QLatin1Char('&'))
            return at;
        at += 2;
    }
    return -1;
}

// A kit button reads to assistive technology as Qt's own buttons do (a push button, a check
// box or radio button while checkable; Press, or Toggle while checkable, first), except that
// nothing under an open modal acts.
class KitButtonAccessible : public KitAccessibleWidget {
public:
    explicit KitButtonAccessible(QAbstractButton *button) : KitAccessibleWidget(button, QAccessible::Button)
    {
        addControllingSignal(button->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }

    QAccessible::Role role() const override
    {
        if (!button()->isCheckable())
            return QAccessible::Button;
        return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QString text(QAccessible::Text t) const override
    {
        QString value;
        if (t == QAccessible::Name) {
            value = widget()->accessibleName();
            if (value.isEmpty()) {
                value = button()->text();
                if (const qsizetype at = mnemonicIndex(value); at != -1)
                    value.remove(at, 1);
                value.replace(QStringLiteral("&&"), QStringLiteral("&"));
            }
        } else if (t == QAccessible::Accelerator) {
            const QString label = button()->text();
            if (const qsizetype at = mnemonicIndex(label); at != -1)
                value = QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + label.at(at + 1);
        }
        return value.isEmpty() ? KitAccessibleWidget::text(t) : value;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = KitAccessibleWidget::state();
        s.checkable = button()->isCheckable();
        s.checked = button()->isChecked();
        s.pressed = button()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            names << (button()->isCheckable() ? toggleAction() : pressAction());
        }
        return names + KitAccessibleWidget::actionNames();
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }

protected:
    void runAction(const QString &name) override
    {
        if (!widget()->isEnabled())
            return;
        if (name == pressAction())
            button()->animateClick();
        else if (name == toggleAction())
            button()->click(); // what a click does: toggled and clicked, so a row that opens on click opens
        else
            KitAccessibleWidget::runAction(name);
    }
};

// Asked last among the subclasses' names, so that a subclass's own interface wins.
QAccessibleInterface *kitButtonAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::KitButton")) {
        if (auto *button = qobject_cast<KitButton *>(object))
            return new KitButtonAccessible(button);
    }
    // Qt's own check boxes toggle from assistive technology without the click their pages listen
    // to; they read as the kit's do, whose Toggle clicks.
    if (className == QLatin1String("QCheckBox") || className == QLatin1String("QRadioButton")) {
        if (auto *button = qobject_cast<QAbstractButton *>(object))
            return new KitButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

KitButton::KitButton(QWidget *parent) : QAbstractButton(parent)
{
    static const bool registered = [] {
        QAccessible::installFactory(kitButtonAccessibleFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void KitButton::paintHoverOverlay(QPainter &painter, qreal radius) const
{
    if (!isHovered() && !isDown())
        return;
    paintRoundedBox(painter, QRectF(rect()),
                    {.fill = AppTheme::subtleOverlay(isDown() ? 0.08 : 0.04, this), .radius = radius});
}

void KitButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = isEnabled();
    stateChanged();
}

void KitButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    stateChanged();
}

void KitButton::mousePressEvent(QMouseEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::mousePressEvent(event);
    stateChanged();
}

void KitButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The click may delete the button.
    QPointer<KitButton> self(this);
    QAbstractButton::mouseReleaseEvent(event);
    if (self)
        stateChanged();
}

void KitButton::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat() && isEnabled()) {
        event->accept();
        activateFromKeyboard();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void KitButton::focusInEvent(QFocusEvent *event)
{
    const auto reason = event->reason();
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason || (m_ringOnGivenFocus && reason == Qt::OtherFocusReason);
    QAbstractButton::focusInEvent(event);
    update();
}

void KitButton::focusOutEvent(QFocusEvent *event)
{
    m_keyboardFocus = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

void KitButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // A disabled button can never hold hover or press.
        if (!isEnabled()) {
            m_hovered = false;
            setDown(false);
        } else {
            m_hovered = underMouse();
        }
        // Before stateChanged(), so a subclass may choose its own cursor there.
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        stateChanged();
    } else if (event->type() == QEvent::PaletteChange) {
        update();
    }
}

} // namespace solmek
