/*
 * Draws the box, icon, label and error line itself and places the base class's line edit on top of
 * them. The constructor turns its options into the base's options, then sets keyboard hints and
 * alignment on the editor. relayout and paintEvent work out the same left edge separately, so a
 * change to the padding or icon size has to keep them in step. Focus, error, enabled and floating
 * states are read from the base and the editor at each paint.
 */
#include "features/auth/auth_text_field.h"

#include "features/auth/auth_field_style.h"
#include "kit/box_painter.h"
#include "theme/app_fonts.h"

#include <QLineEdit>
#include <QPainter>

#include <cmath>

namespace solmek {

namespace {
constexpr int kPadX = 16;
constexpr int kIconGap = 12;
constexpr qreal kRadius = 12;
constexpr int kErrorGap = 4;
constexpr int kLabelTop = 7;
constexpr qreal kFocusBorder = 1.5;
constexpr qreal kRestBorder = 1.0;
TextStyle inputStyle() { return AuthFieldStyle::forWidget().input; }
TextStyle codeInputStyle() { return AuthFieldStyle::forWidget().codeInput; }
TextStyle labelStyle() { return AuthFieldStyle::forWidget().label; }
TextStyle floatingStyle() { return AuthFieldStyle::forWidget().floatingLabel; }
TextStyle errorStyle() { return AuthFieldStyle::forWidget().error; }

// Icon, keyboard and code style are not passed on, as this class handles them itself.
ElegantTextFieldOptions editorOptions(const AuthTextField::Options &options)
{
    ElegantTextFieldOptions editor;
    editor.label = options.label;
    editor.hint = options.hint;
    editor.maxLength = options.maxLength;
    editor.obscureText = options.obscure;
    editor.onChanged = options.onChanged;
    // The base's callback takes the text, while this field's submit action takes nothing, so a
    // wrapper drops the argument. Without an action the base's callback stays empty.
    if (options.onSubmitted)
        editor.onFieldSubmitted = [submit = options.onSubmitted](const QString &) { submit(); };
    return editor;
}
} // namespace

// The base is initialised first and copies what it needs from the options; after that they can be
// moved into m_options.
AuthTextField::AuthTextField(Options options, QWidget *parent)
    : ElegantTextField(editorOptions(options), parent), m_options(std::move(options))
{
    QLineEdit *edit = lineEdit();
    // An obscured field takes this branch whatever its keyboard is.
    if (m_options.obscure) {
        // "•" rather than the platform's larger disc; a style sheet would otherwise paint an opaque
        // box over the label drawn behind the edit.
        edit->setStyleSheet(
            QStringLiteral("QLineEdit { lineedit-password-character: 8226; background: transparent; border: none; }"));
        edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    } else if (m_options.keyboard == Keyboard::email) {
        edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    } else if (m_options.keyboard == Keyboard::number) {
        // A hint to input methods, not a validator: whoever reads the text still has to check it.
        edit->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    if (m_options.codeStyle)
        edit->setAlignment(Qt::AlignCenter);
    // The base styled the editor before this field's own style and geometry existed.
    applyEditorStyle();
}

QColor AuthTextField::borderColor() const
{
    // An error outranks focus, so a focused field with an error keeps the error colour and the
    // thin border.
    if (errorText())
        return AppTheme::schemeError();
    if (lineEdit()->hasFocus())
        return AppTheme::accent();
    return withAlpha(AppTheme::bdrNeutral(this), 0.5);
}

qreal AuthTextField::borderWidth() const { return lineEdit()->hasFocus() && !errorText() ? kFocusBorder : kRestBorder; }

TextStyle AuthTextField::editorTextStyle() const { return m_options.codeStyle ? codeInputStyle() : inputStyle(); }

QColor AuthTextField::inputColor() const
{
    return lineEdit()->isEnabled() ? AppTheme::txtPrimary(this) : AppTheme::txtTertiary(this);
}

QSize AuthTextField::sizeHint() const
{
    int h = kBoxHeight;
    // Room for one error line is added while there is an error: a line height of 15.6 gives 56 + 4
    // + 16 = 76.
    if (errorText())
        h += kErrorGap + int(std::ceil(errorStyle().lineHeightPx()));
    return {280, h};
}

QSize AuthTextField::minimumSizeHint() const { return {120, sizeHint().height()}; }

void AuthTextField::relayout()
{
    // With an icon the text starts at 16 + 20 + 12 = 48, without one at 16. An icon value of 0
    // means none.
    const int left = m_options.icon ? kPadX + kIconSize + kIconGap : kPadX;
    const int editHeight = int(std::ceil(editorTextStyle().lineHeightPx()));
    // The text sits lower while the label floats above it.
    const int top = isLabelFloating() ? kBoxHeight - editHeight - 8 : (kBoxHeight - editHeight) / 2;
    // An editor 20 high sits at 56 - 20 - 8 = 28 under a floating label and at 18 otherwise. The
    // width is held at 0 when the field is narrower than its paddings.
    lineEdit()->setGeometry(left, top, std::max(0, width() - left - kPadX), editHeight);
}

void AuthTextField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(p, QRectF(0, 0, width(), kBoxHeight),
                    {.fill = AppTheme::bgCard(this),
                     .borderColor = borderColor(),
                     .borderWidth = borderWidth(),
                     .radius = kRadius});

    int left = kPadX;
    if (m_options.icon) {
        LucideIcon::paint(p, QRectF(kPadX, (kBoxHeight - kIconSize) / 2.0, kIconSize, kIconSize), m_options.icon,
                          kIconSize, withAlpha(AppTheme::txtSecondary(this), 0.5));
        left += kIconSize + kIconGap;
    }
    const bool floats = isLabelFloating();
    const TextStyle ls = floats ? floatingStyle() : labelStyle();
    p.setFont(ls.font());
    QColor labelColor = AppTheme::txtSecondary(this);
    if (floats && lineEdit()->hasFocus())
        labelColor = AppTheme::toneText(AppTheme::accent(), this);
    // Later tests win: an error replaces the focus colour, and a disabled field is tertiary even
    // with an error.
    if (errorText())
        labelColor = AppTheme::toneText(AppTheme::schemeError(), this);
    if (!lineEdit()->isEnabled())
        labelColor = AppTheme::txtTertiary(this);
    p.setPen(labelColor);
    // A resting label is centred over the whole box height, where the text will go; a floating one
    // gets a single line near the top.
    const QRectF labelRect = floats ? QRectF(left, kLabelTop, width() - left - kPadX, ls.lineHeightPx())
                                    : QRectF(left, 0, width() - left - kPadX, kBoxHeight);
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(ls.font()).elidedText(m_options.label, Qt::ElideRight, labelRect.width()));

    if (errorText()) {
        p.setFont(errorStyle().font());
        p.setPen(AppTheme::toneText(AppTheme::schemeError(), this));
        // This line lies below the box, in the space sizeHint adds. The message is neither wrapped
        // nor elided, so it should be short.
        const QRectF r(kPadX, kBoxHeight + kErrorGap, width() - 2 * kPadX, errorStyle().lineHeightPx());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, *errorText());
    }
}

} // namespace solmek
