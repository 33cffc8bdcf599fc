/*
 * Builds a time picker from two wrapping number spinners, an optional AM/PM control and Cancel and
 * Done buttons, and hands the choice back through a coroutine. Once a spinner exists, its buttons,
 * keys, wheel and accessibility calls all change it through setValue, directly or by way of
 * stepBy. The dialog keeps only the period itself; selectedTime combines it with both spinners
 * when Done is clicked. The buttons pass finish either that time or nullopt, and
 * showElegantTimePicker awaits the entry's result and turns it into an optional QTime.
 */
#include "kit/elegant_time_picker_dialog.h"

#include "kit/box_painter.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_accessible.h"
#include "kit/text_color.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace solmek {

namespace {

constexpr int kValueWidth = 72;
constexpr int kValueHeight = 56;
// The painted box is placed by this number too: valueRect and sizeHint allow 2 * 16 = 32 pixels
// per step button, so the buttons must keep this tap radius.
constexpr int kStepTapRadius = 16;
constexpr int kPageSteps = 10;

class SpinnerAccessible : public KitAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SpinnerAccessible(ElegantTimeUnitSpinner *spinner) : KitAccessibleWidget(spinner, QAccessible::SpinBox) {}
    ElegantTimeUnitSpinner *spinner() const { return static_cast<ElegantTimeUnitSpinner *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the two bases sit at different addresses, so a plain `this` turned
        // into void * would not point at the value interface.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return KitAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        // Gives the formatted text, so 9 is read as "09" where the box shows it padded.
        if (t == QAccessible::Value)
            return spinner()->text();
        return KitAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {increaseAction(), decreaseAction(), setFocusAction()}; }
    void runAction(const QString &name) override
    {
        // These actions wrap at the ends like the arrow keys, while setCurrentValue stops at them.
        if (name == increaseAction())
            spinner()->stepBy(1);
        else if (name == decreaseAction())
            spinner()->stepBy(-1);
        else
            KitAccessibleWidget::runAction(name);
    }

    QVariant currentValue() const override { return spinner()->value(); }
    void setCurrentValue(const QVariant &value) override
    {
        // setValue clamps whatever arrives: 75 sent to a 0 to 59 spinner becomes 59.
        if (!isAccessibleActionBlocked(spinner()))
            spinner()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return spinner()->maximum(); }
    QVariant minimumValue() const override { return spinner()->minimum(); }
    QVariant minimumStepSize() const override { return 1; }
};

QAccessibleInterface *spinnerAccessibleFactory(const QString &className, QObject *object)
{
    // Must match the namespace-qualified name in the meta-object, so renaming the class or
    // namespace means changing this string. Returning null leaves the object to other factories.
    if (className == QLatin1String("solmek::ElegantTimeUnitSpinner")) {
        if (auto *spinner = qobject_cast<ElegantTimeUnitSpinner *>(object))
            return new SpinnerAccessible(spinner);
    }
    return nullptr;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

// Needs minimum <= maximum, both for std::clamp and for the span stepBy divides by. The starting
// value is clamped without emitting valueChanged.
ElegantTimeUnitSpinner::ElegantTimeUnitSpinner(const QString &name, int minimum, int maximum, int value,
                                               std::function<QString(int)> format, QWidget *parent)
    : QWidget(parent),
      m_minimum(minimum),
      m_maximum(maximum),
      m_value(std::clamp(value, minimum, maximum)),
      m_format(std::move(format))
{
    // A static local, so the factory is installed once, when the first spinner is built.
    static const bool registered = [] {
        QAccessible::installFactory(spinnerAccessibleFactory);
        return true;
    }();
    Q_UNUSED(registered);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    // The steps are for the pointer; the keyboard steps the value itself.
    m_up = new GlyphButton(Glyph::chevronUp, QStringLiteral("Next ") + name.toLower(), this);
    m_down = new GlyphButton(Glyph::chevronDown, QStringLiteral("Previous ") + name.toLower(), this);
    for (GlyphButton *step : {m_up, m_down}) {
        step->setTapRadius(kStepTapRadius);
        step->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_up, &QAbstractButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QAbstractButton::clicked, this, [this] { stepBy(-1); });
    column->addWidget(m_up, 0, Qt::AlignHCenter);
    // Leaves room for the value, which paintEvent draws on this widget itself; there is no child
    // widget in the gap.
    column->addSpacing(kValueHeight);
    column->addWidget(m_down, 0, Qt::AlignHCenter);
    // Colours are looked up during painting, so a repaint is enough to pick up a new theme.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
}

QSize ElegantTimeUnitSpinner::sizeHint() const
{
    return {kValueWidth, kValueHeight + 2 * (2 * kStepTapRadius + AppTheme::space4)};
}

QRectF ElegantTimeUnitSpinner::valueRect() const
{
    // Follows the column's layout: the up button's height, then one spacing. A change to the
    // column's margins or spacing has to be made here and in sizeHint as well.
    const qreal top = 2 * kStepTapRadius + AppTheme::space4;
    return {(width() - kValueWidth) / 2.0, top, qreal(kValueWidth), qreal(kValueHeight)};
}

void ElegantTimeUnitSpinner::setValue(int value)
{
    const int clamped = std::clamp(value, m_minimum, m_maximum);
    // An unchanged value stays silent: no repaint, signal or accessibility event.
    if (clamped == m_value)
        return;
    // Stored before the signal goes out, so a slot that calls value() or text() sees the new
    // value.
    m_value = clamped;
    update();
    Q_EMIT valueChanged(m_value);
    QAccessibleValueChangeEvent event(this, m_value);
    QAccessible::updateAccessibility(&event);
}

void ElegantTimeUnitSpinner::stepBy(int steps)
{
    const int span = m_maximum - m_minimum + 1;
    // C++ keeps the sign of a negative remainder, hence the added span and second %. On a 1 to 12
    // hour at 1, one step down gives -1, then 11, which is 12. A minute of 55 plus 10 gives 5.
    const int offset = ((m_value - m_minimum + steps) % span + span) % span;
    setValue(m_minimum + offset);
}

void ElegantTimeUnitSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = valueRect();
    paintRoundedBox(p, box, {.fill = AppTheme::bgSecondary(this), .radius = AppTheme::radiusControl});
    p.setFont(AppTheme::headlineLarge().font());
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(box, Qt::AlignCenter, text());
    if (hasFocus())
        AppTheme::paintFocusRing(p, box, AppTheme::radiusControl, this);
}

void ElegantTimeUnitSpinner::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up: stepBy(1); break;
    case Qt::Key_Down: stepBy(-1); break;
    case Qt::Key_PageUp: stepBy(kPageSteps); break;
    case Qt::Key_PageDown: stepBy(-kPageSteps); break;
    // Home and End go straight to the limits and never wrap.
    case Qt::Key_Home: setValue(m_minimum); break;
    case Qt::Key_End: setValue(m_maximum); break;
    // Returns before accept(), so a key the spinner has no use for can still reach the parent
    // widget.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void ElegantTimeUnitSpinner::wheelEvent(QWheelEvent *event)
{
    // One step per notch, however finely a touchpad reports it.
    m_wheelRemainder += event->angleDelta().y();
    // With 120 units to a notch, three reports of 50 make 150: one step is taken and 30 carried
    // over. Division truncates toward zero, so -150 likewise gives -1 and leaves -30.
    const int steps = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0)
        stepBy(steps);
    // Accepted even when no full step was reached, so a scrollable parent does not move meanwhile.
    event->accept();
}

void ElegantTimeUnitSpinner::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void ElegantTimeUnitSpinner::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus ring is drawn only while hasFocus() is true, so gaining or losing focus needs a
    // repaint.
    update();
}

void ElegantTimeUnitSpinner::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

bool ElegantTimePickerDialog::usesPeriod(const QLocale &locale)
{
    // Qt writes the period in a format as "AP", "ap", "A" or "a", so "h:mm AP" matches and "HH:mm"
    // does not.
    return locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

ElegantTimePickerDialog::ElegantTimePickerDialog(const QString &title, const QTime &initialTime, const QLocale &locale,
                                                 QWidget *parent)
    : ElegantPickerFrame(title, 0, 380, 100000, parent), m_twelveHour(usesPeriod(locale))
{
    // An invalid time starts the picker at midnight, shown as 12 AM on a twelve-hour locale.
    const QTime initial = initialTime.isValid() ? initialTime : QTime(0, 0);
    m_pm = initial.hour() >= 12;
    // The locale's own hour digits: "h" writes 9, "hh" and "HH" write 09.
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    const bool padHour = format.contains(QStringLiteral("hh"), Qt::CaseInsensitive);
    auto hourText = [padHour](int hour) { return padHour ? twoDigits(hour) : QString::number(hour); };
    if (m_twelveHour) {
        // Hours 0 and 12 both show as 12, and 15 shows as 3; m_pm holds the half of the day lost
        // here.
        const int shown = initial.hour() % 12 == 0 ? 12 : initial.hour() % 12;
        m_hour = new ElegantTimeUnitSpinner(QStringLiteral("Hour"), 1, 12, shown, hourText);
    } else {
        m_hour = new ElegantTimeUnitSpinner(QStringLiteral("Hour"), 0, 23, initial.hour(), hourText);
    }
    m_minute = new ElegantTimeUnitSpinner(QStringLiteral("Minute"), 0, 59, initial.minute(), twoDigits);

    // Widgets are made without a parent here; adding them to a layout that belongs to a widget
    // gives them their owner.
    auto *dial = new QWidget();
    auto *row = new QHBoxLayout(dial);
    row->setContentsMargins(AppTheme::space24, AppTheme::space16, AppTheme::space24, AppTheme::space16);
    row->setSpacing(AppTheme::space8);
    row->addStretch(1);
    row->addWidget(m_hour);
    auto *colon = new ElidedText(
        locale.timeFormat(QLocale::ShortFormat).contains(QLatin1Char('.')) ? QStringLiteral(".") : QStringLiteral(":"),
        AppTheme::headlineLarge(), &AppTheme::txtSecondary, 1);
    // ElidedText reports a minimum width of 0, so without this a tight row could squeeze the
    // separator away.
    colon->setMinimumWidth(colon->sizeHint().width());
    row->addWidget(colon, 0, Qt::AlignVCenter);
    row->addWidget(m_minute);
    if (m_twelveHour) {
        // The callback may outlive the dialog, so it holds a QPointer, which turns null when the
        // dialog is destroyed.
        QPointer<ElegantTimePickerDialog> guard(this);
        m_period = new ElegantSegmentedControl({{false, locale.amText()}, {true, locale.pmText()}}, m_pm,
                                               [guard](const QVariant &value) {
                                                   if (!guard)
                                                       return;
                                                   guard->m_pm = value.toBool();
                                                   // Both are updated together: m_pm feeds
                                                   // selectedTime, and the control shows the same
                                                   // choice.
                                                   guard->m_period->setValue(value);
                                               });
        row->addSpacing(AppTheme::space8);
        row->addWidget(m_period, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    bodyLayout()->addWidget(dial);
    bodyLayout()->addWidget(new ElegantDivider());

    auto *actions = new QWidget();
    auto *buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    QPointer<ElegantTimePickerDialog> guard(this);
    m_cancel = new TextActionButton(QStringLiteral("Cancel"), [guard] {
        if (guard)
            guard->finish(std::nullopt);
    });
    m_cancel->setTextStyle(AppTheme::labelMedium());
    followTheme(m_cancel, [cancel = m_cancel] { cancel->setContentColor(AppTheme::txtSecondary(cancel)); });
    buttons->addWidget(m_cancel);
    buttons->addSpacing(AppTheme::space4);
    m_done = new TextActionButton(QStringLiteral("Done"), [guard] {
        // The time is read at the click, so it includes the latest steps and period.
        if (guard)
            guard->finish(QVariant(guard->selectedTime()));
    });
    m_done->setTextStyle(AppTheme::labelMediumStrong());
    m_done->setContentTone(AppTheme::accent());
    buttons->addWidget(m_done);
    bodyLayout()->addWidget(actions);
    // Focus given to the dialog lands on the hour, ready for the arrow keys.
    setFocusProxy(m_hour);
}

QTime ElegantTimePickerDialog::selectedTime() const
{
    int hour = m_hour->value();
    if (m_twelveHour)
        hour = hour % 12 + (m_pm ? 12 : 0);
    return {hour, m_minute->value()};
}

QCoro::Task<std::optional<QTime>> showElegantTimePicker(QWidget *context, QTime initialTime, QString title)
{
    // Lives in the coroutine's frame, so it lasts across the co_await until the coroutine ends.
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return std::nullopt;
    auto *frame = new ElegantTimePickerDialog(title, initialTime);
    // The result task is taken before the push, and the frame pointer is not used after it, so
    // nothing here depends on the dialog outliving its answer.
    auto result = frame->OverlayEntry::result();
    host->push(frame);
    const std::optional<QVariant> value = co_await std::move(result);
    // Cancel arrives as an empty optional; a value that cannot be read as a time counts as no
    // answer too.
    if (!value || !value->canConvert<QTime>())
        co_return std::nullopt;
    co_return value->toTime();
}

} // namespace solmek
