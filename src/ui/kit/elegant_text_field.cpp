/*
 * Builds a form input from a child Qt editor, single-line or multi-line, and paints the box,
 * outline, label and help or error line around it. State lives in the options, the current error
 * and the editor itself, and text is always read from the editor. Text, focus, enabled and theme
 * changes all go through applyEditorStyle(), which recolours the editor, picks the placeholder,
 * places the editor and asks for a repaint. The size hint, editor placement and painting share the
 * same height helpers, so a change to one measure moves all three together.
 */
#include "kit/elegant_text_field.h"

#include "kit/kit_line_edit.h"
#include "kit/kit_style.h"
#include "theme/app_theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QValidator>

#include <cmath>

namespace solmek {

namespace {

constexpr int kPadX = 16;
constexpr int kPadY = 12;
constexpr qreal kRadius = 8;
constexpr int kHelpGap = 4;

TextStyle inputStyle() { return KitStyle::fieldInput(); }
TextStyle labelStyle() { return KitStyle::fieldLabel(); }
TextStyle floatingLabelStyle() { return KitStyle::fieldFloatingLabel(); }
TextStyle helpStyle() { return KitStyle::fieldHelp(); }

// Half the floating label's height, rounded up, is kept free above the box so that the label
// straddles the top outline. A line height of 15 gives 8.
int labelTop() { return int(std::ceil(floatingLabelStyle().lineHeightPx() / 2)); }

} // namespace

ElegantTextField::ElegantTextField(ElegantTextFieldOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    const QString name = m_options.label.value_or(m_options.hint.value_or(QString()));
    // Exactly one of m_line and m_multi is created, and the accessors use m_line to tell which.
    // Any maxLines other than 1, including 0, gives the multi-line editor.
    if (m_options.maxLines == 1) {
        m_line = new KitLineEdit(this);
        m_line->setFrame(false);
        if (m_options.maxLength)
            m_line->setMaxLength(*m_options.maxLength);
        if (m_options.obscureText)
            m_line->setEchoMode(QLineEdit::Password);
        if (m_options.inputValidator) {
            // Reparenting ties the validator's lifetime to this editor, so one instance must not
            // be shared between fields.
            m_options.inputValidator->setParent(m_line);
            m_line->setValidator(m_options.inputValidator);
        }
        m_line->setReadOnly(m_options.readOnly);
        connect(m_line, &QLineEdit::textChanged, this, [this](const QString &t) {
            // The placeholder follows the label, which floats over any text.
            applyEditorStyle();
            if (m_options.onChanged)
                m_options.onChanged(t);
        });
        // With an input validator set, QLineEdit emits returnPressed only when the text is
        // acceptable, so onFieldSubmitted does not run for incomplete input.
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (m_options.onFieldSubmitted)
                m_options.onFieldSubmitted(m_line->text());
        });
    } else {
        m_multi = new QPlainTextEdit(this);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setTabChangesFocus(true);
        m_multi->setReadOnly(m_options.readOnly);
        m_multi->viewport()->setAutoFillBackground(false);
        connect(m_multi, &QPlainTextEdit::textChanged, this, [this] {
            // QPlainTextEdit has no length limit of its own, so surplus text is cut after the
            // change: with a limit of 5, "abcdefg" becomes "abcde". Signals are blocked so that
            // setPlainText() does not re-enter this handler, and the cursor is moved because
            // setPlainText() puts it back at the start.
            if (m_options.maxLength && m_multi->toPlainText().size() > *m_options.maxLength) {
                QSignalBlocker block(m_multi);
                m_multi->setPlainText(m_multi->toPlainText().left(*m_options.maxLength));
                m_multi->moveCursor(QTextCursor::End);
            }
            applyEditorStyle();
            if (m_options.onChanged)
                m_options.onChanged(m_multi->toPlainText());
        });
    }
    QWidget *ed = editor();
    ed->setAccessibleName(name);
    if (m_options.helpText)
        ed->setAccessibleDescription(*m_options.helpText);
    ed->installEventFilter(this);
    ed->setAutoFillBackground(false);
    setFocusProxy(ed);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Virtual calls made during this constructor reach the base versions of editorTextStyle(),
    // inputColor() and relayout(). A subclass that overrides them has to call applyEditorStyle()
    // again once it is constructed.
    applyEditorStyle();
    setFieldEnabled(m_options.enabled);
    if (m_options.autofocus)
        ed->setFocus(Qt::OtherFocusReason);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyEditorStyle(); });
}

QWidget *ElegantTextField::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString ElegantTextField::text() const { return m_line ? m_line->text() : m_multi->toPlainText(); }

// The change goes through the editor's textChanged signal, so onChanged runs here as it does for
// typing.
void ElegantTextField::setText(const QString &text)
{
    if (m_line)
        m_line->setText(text);
    else
        m_multi->setPlainText(text);
}

void ElegantTextField::setFieldEnabled(bool enabled)
{
    // Stored before the editor changes, because setEnabled() can send EnabledChange, and the event
    // filter then restyles from this flag.
    m_options.enabled = enabled;
    editor()->setEnabled(enabled);
    applyEditorStyle();
}

void ElegantTextField::setLabel(const QString &label)
{
    m_options.label = label;
    editor()->setAccessibleName(label);
    applyEditorStyle();
    update();
}

bool ElegantTextField::validate()
{
    // Without a validator the result is true and an error set through setErrorText() stays. With
    // one, its result replaces that error, and an empty optional clears it.
    if (!m_options.validator)
        return true;
    setErrorText(m_options.validator(text()));
    return !m_error.has_value();
}

void ElegantTextField::setErrorText(std::optional<QString> error)
{
    m_error = std::move(error);
    editor()->setAccessibleDescription(m_error.value_or(m_options.helpText.value_or(QString())));
    // An error can add a line below the box when there is no help text, so the layout must ask for
    // the size hint again.
    updateGeometry();
    relayout();
    update();
}

bool ElegantTextField::editorHasFocus() const { return editor()->hasFocus(); }

// A label that is present but empty still counts as a label here.
bool ElegantTextField::isLabelFloating() const { return m_options.label && (editorHasFocus() || !text().isEmpty()); }

QColor ElegantTextField::outlineColor() const
{
    // Disabled wins over an error, and an error wins over focus. outlineWidth() follows the same
    // order.
    if (!m_options.enabled)
        return withAlpha(AppTheme::bdrLight(this), 0.4);
    if (m_error)
        return AppTheme::schemeError();
    if (editorHasFocus())
        return AppTheme::accent();
    return AppTheme::bdrLight(this);
}

qreal ElegantTextField::outlineWidth() const
{
    if (!m_options.enabled)
        return 0.5;
    if (m_error || editorHasFocus())
        return 1.0;
    return 0.6;
}

QColor ElegantTextField::inputColor() const
{
    return m_options.enabled ? AppTheme::txtPrimary(this) : AppTheme::txtTertiary(this);
}

TextStyle ElegantTextField::editorTextStyle() const { return inputStyle(); }

void ElegantTextField::applyEditorStyle()
{
    QWidget *ed = editor();
    ed->setFont(editorTextStyle().font());
    QPalette pal = ed->palette();
    // All three groups get the same colours, since inputColor() already accounts for the disabled
    // state. The transparent base lets the box and the resting label, painted by the parent, show
    // through the editor.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::transparent);
        pal.setColor(group, QPalette::Window, Qt::transparent);
        pal.setColor(group, QPalette::Text, inputColor());
        pal.setColor(group, QPalette::PlaceholderText, AppTheme::txtTertiary(this));
        pal.setColor(group, QPalette::Highlight, withAlpha(AppTheme::accent(), 0.3));
        pal.setColor(group, QPalette::HighlightedText, inputColor());
    }
    ed->setPalette(pal);
    const QString hint = m_options.hint.value_or(QString());
    // The hint shows once the label floats (or when there is no label).
    const QString placeholder = (!m_options.label || isLabelFloating()) ? hint : QString();
    if (m_line)
        m_line->setPlaceholderText(placeholder);
    else
        m_multi->setPlaceholderText(placeholder);
    relayout();
    update();
}

int ElegantTextField::editorHeight() const
{
    const int line = int(std::ceil(inputStyle().lineHeightPx()));
    if (m_line)
        return line;
    // The height comes from the options and does not grow with the text. With a line height of 20,
    // maxLines 4 gives 88, and adding minLines 2 gives 48. If maxLines is below 1, three lines are
    // the default.
    const int lines =
        m_options.maxLines > 1 ? m_options.minLines.value_or(m_options.maxLines) : m_options.minLines.value_or(3);
    return line * std::max(1, lines) + 8;
}

QRectF ElegantTextField::outlineRect() const
{
    // The half-pixel inset keeps the stroke inside the widget. At width 280, labelTop 8 and editor
    // height 20, the box is 279 by 43 from (0.5, 8.5).
    return QRectF(0.5, labelTop() + 0.5, width() - 1.0, editorHeight() + 2 * kPadY - 1.0);
}

QSize ElegantTextField::sizeHint() const
{
    int h = labelTop() + editorHeight() + 2 * kPadY;
    // An error and the help text share one line, so having both adds its height once.
    if (m_error || m_options.helpText)
        h += kHelpGap + int(std::ceil(helpStyle().lineHeightPx()));
    return {280, h};
}

QSize ElegantTextField::minimumSizeHint() const { return {120, sizeHint().height()}; }

void ElegantTextField::relayout()
{
    editor()->setGeometry(kPadX, labelTop() + kPadY, std::max(0, width() - 2 * kPadX), editorHeight());
}

void ElegantTextField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool ElegantTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor() && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                                event->type() == QEvent::EnabledChange))
        applyEditorStyle();
    return QWidget::eventFilter(watched, event);
}

void ElegantTextField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        update();
}

void ElegantTextField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = outlineRect();
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(path, AppTheme::bgCard(this));

    const bool floating = isLabelFloating();
    QRectF labelRect;
    if (m_options.label) {
        const TextStyle ls = floating ? floatingLabelStyle() : labelStyle();
        const QFont font = ls.font();
        const QFontMetricsF fm(font);
        const qreal w = std::min(fm.horizontalAdvance(*m_options.label), box.width() - 2 * kPadX);
        // The notch extends 4 pixels past the text on each side. A 60-pixel label clears x 12 to
        // 80 and is drawn from x 16, in line with the editor.
        if (floating)
            labelRect = QRectF(kPadX - 4, 0, w + 8, ls.lineHeightPx());
        else
            labelRect = QRectF(kPadX, labelTop() + kPadY, box.width() - 2 * kPadX,
                               editorHeight() > 40 ? ls.lineHeightPx() : editorHeight());
    }
    // Outline with a notch where the floating label sits.
    p.save();
    // The clip removes the label's area from the outline only. The restore below lifts it, or the
    // label itself would be clipped away.
    if (floating) {
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath notch;
        notch.addRect(labelRect);
        p.setClipPath(clip.subtracted(notch));
    }
    p.setPen(QPen(outlineColor(), outlineWidth()));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();

    if (m_options.label) {
        const TextStyle ls = floating ? floatingLabelStyle() : labelStyle();
        p.setFont(ls.font());
        QColor color = AppTheme::txtSecondary(this);
        if (floating)
            color = AppTheme::toneText(m_error ? AppTheme::schemeError() : AppTheme::accent(), this);
        if (!m_options.enabled)
            color = AppTheme::txtTertiary(this);
        if (floating || text().isEmpty()) {
            p.setPen(color);
            p.drawText(floating ? labelRect.adjusted(4, 0, -4, 0) : labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(ls.font()).elidedText(*m_options.label, Qt::ElideRight, labelRect.width()));
        }
    }
    // An error takes the place of the help text, and whichever is shown is elided to a single
    // line.
    const std::optional<QString> below = m_error ? m_error : m_options.helpText;
    if (below) {
        const QFont font = helpStyle().font();
        p.setFont(font);
        p.setPen(m_error ? AppTheme::toneText(AppTheme::schemeError(), this) : AppTheme::txtTertiary(this));
        const QRectF r(kPadX, box.bottom() + kHelpGap, box.width() - 2 * kPadX, helpStyle().lineHeightPx());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(font).elidedText(*below, Qt::ElideRight, r.width()));
    }
}

} // namespace solmek
