#include "pages/auth/auth_text_field.h"

#include "theme/app_fonts.h"
#include "theme/styles/auth_field_style.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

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
} // namespace

AuthTextField::AuthTextField(Options options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setAccessibleName(m_options.label);
    if (m_options.obscure) {
        m_edit->setEchoMode(QLineEdit::Password);
        // "•" rather than the platform's larger disc; a style sheet would otherwise paint an opaque
        // box over the label drawn behind the edit.
        m_edit->setStyleSheet(QStringLiteral(
            "QLineEdit { lineedit-password-character: 8226; background: transparent; border: none; }"));
        m_edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    } else if (m_options.keyboard == Keyboard::email) {
        m_edit->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    } else if (m_options.keyboard == Keyboard::number) {
        m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    if (m_options.maxLength)
        m_edit->setMaxLength(*m_options.maxLength);
    if (m_options.codeStyle)
        m_edit->setAlignment(Qt::AlignCenter);
    m_edit->installEventFilter(this);
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &t) {
        applyStyle();
        if (m_options.onChanged)
            m_options.onChanged(t);
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted();
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyStyle(); });
    applyStyle();
}

QString AuthTextField::text() const { return m_edit->text(); }
void AuthTextField::setText(const QString &text) { m_edit->setText(text); }

void AuthTextField::setFieldEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    applyStyle();
}

void AuthTextField::setErrorText(std::optional<QString> error)
{
    if (error == m_error)
        return;
    m_error = std::move(error);
    m_edit->setAccessibleDescription(m_error.value_or(QString()));
    updateGeometry();
    update();
}

bool AuthTextField::labelFloats() const { return m_edit->hasFocus() || !m_edit->text().isEmpty(); }

QColor AuthTextField::borderColor() const
{
    if (m_error)
        return AppTheme::schemeError();
    if (m_edit->hasFocus())
        return AppTheme::accent();
    return withAlpha(AppTheme::bdrNeutral(this), 0.5);
}

qreal AuthTextField::borderWidth() const { return m_edit->hasFocus() && !m_error ? kFocusBorder : kRestBorder; }

void AuthTextField::applyStyle()
{
    m_edit->setFont((m_options.codeStyle ? codeInputStyle() : inputStyle()).font());
    QPalette pal = m_edit->palette();
    const QColor textColor = m_edit->isEnabled() ? AppTheme::txtPrimary(this) : AppTheme::txtTertiary(this);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::transparent);
        pal.setColor(group, QPalette::Window, Qt::transparent);
        pal.setColor(group, QPalette::Text, textColor);
        pal.setColor(group, QPalette::PlaceholderText, AppTheme::txtTertiary(this));
        pal.setColor(group, QPalette::Highlight, withAlpha(AppTheme::accent(), 0.3));
        pal.setColor(group, QPalette::HighlightedText, textColor);
    }
    m_edit->setPalette(pal);
    m_edit->setPlaceholderText(labelFloats() ? m_options.hint.value_or(QString()) : QString());
    relayout();
    update();
}

QSize AuthTextField::sizeHint() const
{
    int h = kBoxHeight;
    if (m_error)
        h += kErrorGap + int(std::ceil(errorStyle().lineHeightPx()));
    return {280, h};
}

QSize AuthTextField::minimumSizeHint() const { return {120, sizeHint().height()}; }

void AuthTextField::relayout()
{
    const int left = m_options.icon ? kPadX + kIconSize + kIconGap : kPadX;
    const int editHeight = int(std::ceil((m_options.codeStyle ? codeInputStyle() : inputStyle()).lineHeightPx()));
    // The text sits lower while the label floats above it.
    const int top = labelFloats() ? kBoxHeight - editHeight - 8 : (kBoxHeight - editHeight) / 2;
    m_edit->setGeometry(left, top, std::max(0, width() - left - kPadX), editHeight);
}

void AuthTextField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool AuthTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                              event->type() == QEvent::EnabledChange))
        applyStyle();
    return QWidget::eventFilter(watched, event);
}

void AuthTextField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal bw = borderWidth();
    const QRectF box = QRectF(0, 0, width(), kBoxHeight).adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2);
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(path, AppTheme::bgCard(this));
    p.setPen(QPen(borderColor(), bw));
    p.drawPath(path);

    int left = kPadX;
    if (m_options.icon) {
        LucideIcon::paint(p, QRectF(kPadX, (kBoxHeight - kIconSize) / 2.0, kIconSize, kIconSize), m_options.icon,
                          kIconSize, withAlpha(AppTheme::txtSecondary(this), 0.5));
        left += kIconSize + kIconGap;
    }
    const bool floats = labelFloats();
    const TextStyle ls = floats ? floatingStyle() : labelStyle();
    p.setFont(ls.font());
    QColor labelColor = AppTheme::txtSecondary(this);
    if (floats && m_edit->hasFocus())
        labelColor = AppTheme::accent();
    if (m_error)
        labelColor = AppTheme::schemeError();
    if (!m_edit->isEnabled())
        labelColor = AppTheme::txtTertiary(this);
    p.setPen(labelColor);
    const QRectF labelRect = floats ? QRectF(left, kLabelTop, width() - left - kPadX, ls.lineHeightPx())
                                    : QRectF(left, 0, width() - left - kPadX, kBoxHeight);
    p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(ls.font()).elidedText(m_options.label, Qt::ElideRight, labelRect.width()));

    if (m_error) {
        p.setFont(errorStyle().font());
        p.setPen(AppTheme::schemeError());
        const QRectF r(kPadX, kBoxHeight + kErrorGap, width() - 2 * kPadX, errorStyle().lineHeightPx());
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, *m_error);
    }
}

} // namespace solmek
