/*
 * Implements two painted form controls, an on-off switch and a picker box that opens a popup menu.
 * Both are buttons that turn Return and Enter into click(), so keyboard and mouse take the same
 * signal path. In the picker a click leads to showPicker(), and a menu choice then goes through
 * setValue() before the owner's callback hears of it. Painting reads the current state, so
 * whatever changes that state also asks for a repaint.
 */
#include "features/messaging/whatsapp_template_form_parts.h"

#include "features/messaging/template_pages_style.h"
#include "kit/elegant_popup_menu.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

namespace solmek {

namespace {
// Side of the square icon at the picker's right edge. The text's right margin is built from it
// too, so the two stay clear of each other.
constexpr int kChevron = 16;
} // namespace

// ---- TemplateSwitch ----

TemplateSwitch::TemplateSwitch(const QString &accessibleName, QWidget *parent) : KitButton(parent)
{
    setCheckable(true);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::toggled, this, qOverload<>(&QWidget::update));
}

QSize TemplateSwitch::sizeHint() const
{
    // The 4 extra pixels are the 2-pixel margin on each side of the track, which paintEvent()
    // starts at (2, 2). Change both together or the track is no longer centred.
    return {TemplatePagesStyle::switchWidth + 4, TemplatePagesStyle::switchHeight + 4};
}

void TemplateSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = TemplatePagesStyle::switchHeight;
    const QRectF track(2, 2, TemplatePagesStyle::switchWidth, h);
    QColor fill = isChecked() ? AppTheme::accent() : withAlpha(AppTheme::txtTertiary(this), 0.45);
    if (!isEnabled())
        fill = withAlpha(fill, 0.4);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, h / 2.0, h / 2.0);
    const qreal inset = TemplatePagesStyle::switchKnobInset;
    // The inset is taken off at top and bottom: a height of 24 with an inset of 3 would give a
    // knob of 18.
    const qreal knob = h - 2 * inset;
    // QRectF::right() is the real edge, left plus width, so unlike QRect::right() it needs no
    // one-pixel correction here.
    const qreal x = isChecked() ? track.right() - inset - knob : track.left() + inset;
    p.setBrush(AppTheme::bgCard(this));
    p.drawEllipse(QRectF(x, track.top() + inset, knob, knob));
    if (hasFocus())
        AppTheme::paintFocusRing(p, track, h / 2.0, this);
}

void TemplateSwitch::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // A click, not setChecked(), so that clicked goes out along with toggled, as with the
        // mouse.
        click();
        return;
    }
    KitButton::keyPressEvent(event);
}

// ---- TemplateChoicePicker ----

TemplateChoicePicker::TemplateChoicePicker(QString label, QList<QPair<QString, QString>> entries, QString value,
                                           std::function<void(const QString &)> onChanged, QWidget *parent)
    : QAbstractButton(parent),
      m_label(std::move(label)),
      m_entries(std::move(entries)),
      m_onChanged(std::move(onChanged))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Goes through setValue() so the text and accessible name are set as well. It looks the label
    // up in m_entries, which the initializer list has already filled.
    setValue(value);
    connect(this, &QAbstractButton::clicked, this, [this] { showPicker(); });
}

// The first entry with the code wins; a code that is in no entry comes back unchanged.
QString TemplateChoicePicker::displayName(const QString &code) const
{
    for (const auto &[wire, label] : m_entries) {
        if (wire == code)
            return label;
    }
    return code;
}

// Neither checks the code against the entries nor calls m_onChanged, so setting a value from code
// is silent. Only a choice in the menu reaches the owner.
void TemplateChoicePicker::setValue(const QString &code)
{
    m_value = code;
    setText(displayName(code));
    setAccessibleName(m_label + QStringLiteral(": ") + displayName(code));
    update();
}

void TemplateChoicePicker::setLocked(bool locked, const QString &why)
{
    m_locked = locked;
    // Still reachable by Tab and hover, so the reason can be read.
    setCursor(locked ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setToolTip(locked ? why : QString());
    setAccessibleDescription(locked ? why : QString());
    update();
}

void TemplateChoicePicker::showPicker()
{
    // The lock has to be enforced here: a locked picker is not disabled, so clicks and Enter still
    // arrive.
    if (m_locked)
        return;
    QList<ElegantPopupItem> items;
    for (const auto &[wire, label] : std::as_const(m_entries)) {
        ElegantPopupItem item;
        item.value = wire;
        item.label = label;
        item.selected = wire == m_value;
        items.append(item);
    }
    // The callback may run after the picker is gone, hence the guarded pointer. An invalid value
    // leaves the current choice alone.
    QPointer<TemplateChoicePicker> guard(this);
    showElegantPopup(this, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (!guard || !value.isValid())
                             return;
                         guard->setValue(value.toString());
                         if (guard->m_onChanged) {
                             // Called through a copy because the handler may destroy the picker,
                             // and with it the function being run. The new value is already set,
                             // so a handler that reads value() sees it.
                             const std::function<void(const QString &)> changed = guard->m_onChanged;
                             changed(value.toString());
                         }
                     }));
}

void TemplateChoicePicker::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QSize TemplateChoicePicker::sizeHint() const
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    const int label = QFontMetrics(style.pickerLabel.font()).height();
    const int value = QFontMetrics(style.pickerValue.font()).height();
    // The same sum that paintEvent() lays out: padding, label, gap, value, padding.
    return {TemplatePagesStyle::pickerWidth, label + value + AppTheme::space2 + 2 * TemplatePagesStyle::pickerPadding};
}

void TemplateChoicePicker::paintEvent(QPaintEvent *)
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the one-pixel border falls on whole pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(style.pickerBorder, 1));
    p.setBrush(style.pickerFill);
    p.drawRoundedRect(box, TemplatePagesStyle::pickerRadius, TemplatePagesStyle::pickerRadius);
    if (hasFocus())
        AppTheme::paintFocusRing(p, box, TemplatePagesStyle::pickerRadius, this);

    const int pad = TemplatePagesStyle::pickerPadding;
    const QFont labelFont = style.pickerLabel.font();
    const int labelHeight = QFontMetrics(labelFont).height();
    // Room kept free on the right of both texts: with a padding of 12 and a gap of 8 it would be
    // 12 + 16 + 8 = 36.
    const int right = pad + kChevron + AppTheme::space8;
    p.setFont(labelFont);
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRect(pad, pad, width() - pad - right, labelHeight), Qt::AlignLeft | Qt::AlignVCenter, m_label);
    const QFont valueFont = style.pickerValue.font();
    p.setFont(valueFont);
    p.setPen(m_locked ? AppTheme::txtTertiary(this) : AppTheme::txtPrimary(this));
    const QRect valueRect(pad, pad + labelHeight + AppTheme::space2, width() - pad - right,
                          QFontMetrics(valueFont).height());
    p.drawText(valueRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(valueFont).elidedText(text(), Qt::ElideRight, valueRect.width()));
    const QPixmap icon = LucideIcon::pixmap(m_locked ? Glyph::lock : Glyph::chevronDown, kChevron,
                                            AppTheme::txtTertiary(this), devicePixelRatioF());
    p.drawPixmap(width() - pad - kChevron, (height() - kChevron) / 2, icon);
}

} // namespace solmek
