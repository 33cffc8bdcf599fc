/*
 * Lays out an icon beside a wrapping text and paints a faintly tinted rounded box behind them. The
 * kind given at construction picks the tones, the glyph and the object names, and stays fixed. A
 * caller changes the text through setMessage and shows or hides the widget itself, since an empty
 * message does not hide it.
 */
#include "features/auth/auth_message_box.h"

#include "features/auth/auth_form_style.h"
#include "features/auth/auth_layout_label.h"
#include "kit/box_painter.h"
#include "theme/app_fonts.h"

#include <QHBoxLayout>
#include <QPainter>

namespace solmek {

namespace {
constexpr char32_t kGlyphAlert = Glyph::circleAlert;
constexpr char32_t kGlyphCheck = Glyph::circleCheckBig;
constexpr int kIconSize = 18;
constexpr qreal kRadius = 10;
constexpr qreal kFillAlpha = 0.04;
constexpr qreal kBorderAlpha = 0.12;
TextStyle messageStyle() { return AuthFormStyle::forWidget().message; }
} // namespace

AuthMessageBox::AuthMessageBox(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    row->setSpacing(AppTheme::space8);
    auto *icon = new QLabel(this);
    icon->setFixedSize(kIconSize, kIconSize);
    row->addWidget(icon, 0, Qt::AlignTop);
    // The red or green in the form that reads on the card in the mode in effect.
    m_text = new AuthLayoutLabel(QString(), messageStyle(),
                                 kind == Kind::error ? AuthLayoutLabel::ColorToken([](const QWidget *w) {
                                     // ColorToken is a plain function pointer, so these lambdas
                                     // may capture nothing. That is why the kind picks between two
                                     // of them instead of being tested inside one.
                                     return AppTheme::toneText(AppTheme::schemeError(), w);
                                 })
                                                     : AuthLayoutLabel::ColorToken([](const QWidget *w) {
                                                           return AppTheme::toneText(AppTheme::toastSuccess(), w);
                                                       }),
                                 1.0, this);
    // The pixmap has its colour and pixel ratio baked in, so it has to be drawn again for a new
    // theme, while the label restyles itself.
    const auto paintIcon = [this, icon] {
        icon->setPixmap(LucideIcon::pixmap(
            m_kind == Kind::error ? kGlyphAlert : kGlyphCheck, kIconSize,
            AppTheme::toneText(m_kind == Kind::error ? AppTheme::schemeError() : AppTheme::toastSuccess(), this),
            devicePixelRatioF()));
    };
    paintIcon();
    // With the icon as context the connection ends when the icon is destroyed. The icon is a child
    // of this box, so the captured pointer does not outlive it.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, icon, paintIcon);
    m_text->setWordWrap(true);
    m_text->setObjectName(kind == Kind::error ? QStringLiteral("authErrorText") : QStringLiteral("authSuccessText"));
    row->addWidget(m_text, 1);
    setObjectName(kind == Kind::error ? QStringLiteral("authErrorBox") : QStringLiteral("authSuccessBox"));
}

void AuthMessageBox::setMessage(const QString &message)
{
    m_text->setText(message);
    // The box carries the message as its accessible name too, so both must change together.
    setAccessibleName(message);
}

QString AuthMessageBox::message() const { return m_text->text(); }

void AuthMessageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor tone = m_kind == Kind::error ? AppTheme::schemeError() : AppTheme::toneSuccess();
    paintRoundedBox(p, QRectF(rect()),
                    {.fill = withAlpha(tone, kFillAlpha),
                     .borderColor = withAlpha(tone, kBorderAlpha),
                     .borderWidth = 1,
                     .radius = kRadius});
}

} // namespace solmek
