#include "pages/auth/auth_message_box.h"

#include "theme/app_fonts.h"
#include "theme/styles/auth_form_style.h"
#include "widgets/auth_layout_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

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
    const QColor text = kind == Kind::error ? AppTheme::schemeError() : AppTheme::toastSuccess();
    auto *icon = new QLabel(this);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setPixmap(
        LucideIcon::pixmap(kind == Kind::error ? kGlyphAlert : kGlyphCheck, kIconSize, text, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);
    m_text = new AuthLayoutLabel(QString(), messageStyle(), nullptr, 1.0, this);
    m_text->setFixedColor(text);
    m_text->setWordWrap(true);
    m_text->setObjectName(kind == Kind::error ? QStringLiteral("authErrorText") : QStringLiteral("authSuccessText"));
    row->addWidget(m_text, 1);
    setObjectName(kind == Kind::error ? QStringLiteral("authErrorBox") : QStringLiteral("authSuccessBox"));
}

void AuthMessageBox::setMessage(const QString &message)
{
    m_text->setText(message);
    setAccessibleName(message);
}

QString AuthMessageBox::message() const { return m_text->text(); }

void AuthMessageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = m_kind == Kind::error ? AppTheme::schemeError() : AppTheme::toneSuccess();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(path, withAlpha(tone, kFillAlpha));
    p.setPen(QPen(withAlpha(tone, kBorderAlpha), 1));
    p.drawPath(path);
}

} // namespace solmek
