/*
 * Builds a feed row as one button out of passive child widgets. The constructor stacks a body
 * (tile, titles, text, optional picture) over an optional relevance footer, and makes both let
 * mouse events through so that the button receives the clicks. paintEvent() then draws the card,
 * the footer strip, the hover overlay and the outline beneath those children, taking the strip's
 * position from the footer widget. The static helpers turn raw inputs into the displayed strings
 * and the icon path.
 */
#include "kit/clean_update_list_item.h"

#include "kit/asset_icon.h"
#include "kit/elided_text.h"
#include "kit/media_image.h"
#include "kit/painted_glyph.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "theme/styles/update_row_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Gives the accent, which does not depend on a widget, the signature of the colour callbacks
// passed to the icon and the relevance text.
QColor accentToken(const QWidget *) { return AppTheme::accent(); }

// The platform's square tile: the accent at low strength behind the icon.
class PlatformTile : public QWidget {
public:
    PlatformTile(const QString &asset, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(UpdateRowStyle::tile, UpdateRowStyle::tile);
        // Taking the inset off both sides and then moving the icon by one inset centres it in the
        // tile.
        auto *icon = new AssetIcon(asset, UpdateRowStyle::tile - 2 * UpdateRowStyle::tileInset, &accentToken, this);
        icon->move(UpdateRowStyle::tileInset, UpdateRowStyle::tileInset);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::accent();
        fill.setAlphaF(UpdateRowStyle::tileAlpha);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(rect(), AppTheme::radiusSmall, AppTheme::radiusSmall);
    }
};

} // namespace

CleanUpdateListItem::CleanUpdateListItem(Inputs inputs, QWidget *parent)
    : KitButton(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("cleanUpdateListItem"));
    QString name = m_inputs.title;
    if (m_inputs.relevanceScore)
        name += QStringLiteral(", ") + relevanceText(*m_inputs.relevanceScore);
    setAccessibleName(name);
    setAccessibleDescription(m_inputs.content);
    // A button is one line high by default; the row is as tall as its text at the width it gets.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *body = new QWidget(this);
    // The attribute also covers child widgets, so a click on the tile, a text or the picture lands
    // on the button underneath.
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space20, AppTheme::space16);
    column->setSpacing(AppTheme::space12);

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space12);
    header->addWidget(new PlatformTile(platformIconPath(m_inputs.platform), body), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(AppTheme::space2);
    auto *title = new ElidedText(m_inputs.title, UpdateRowStyle::title(), AppTheme::txtPrimary, 2, body);
    title->setObjectName(QStringLiteral("updateRowTitle"));
    titles->addWidget(title);
    m_meta = new ElidedText(authorAndDate(m_inputs.author, m_inputs.date), UpdateRowStyle::meta(),
                            AppTheme::txtTertiary, 1, body);
    m_meta->setObjectName(QStringLiteral("updateRowMeta"));
    titles->addWidget(m_meta);
    header->addLayout(titles, 1);
    header->addWidget(new PaintedGlyph(Glyph::chevronRight, UpdateRowStyle::trailingIcon, &AppTheme::txtTertiary, body),
                      0, Qt::AlignTop);
    column->addLayout(header);

    auto *text = new ElidedText(m_inputs.content, UpdateRowStyle::body(), AppTheme::txtPrimary, 2, body);
    text->setObjectName(QStringLiteral("updateRowText"));
    column->addWidget(text);

    // A missing and an empty address are treated alike: neither the picture nor its fallback is
    // built, and image() stays null.
    if (m_inputs.imageUrl && !m_inputs.imageUrl->isEmpty()) {
        m_image = new MediaImage(*m_inputs.imageUrl, MediaImage::Fit::cover, AppTheme::radiusSmall, body);
        m_image->setFixedHeight(UpdateRowStyle::imageHeight);
        auto *fallback = new PaintedGlyph(Glyph::imageOff, UpdateRowStyle::fallbackIcon, &AppTheme::txtSecondary, body);
        fallback->setFixedHeight(UpdateRowStyle::imageHeight);
        fallback->hide();
        // Only one of the two is visible once a state arrives: the fallback on failure, the image
        // in any other state, so a later success brings the picture back. Both have the same fixed
        // height, which keeps the row from changing size when they swap.
        connect(m_image, &MediaImage::stateChanged, fallback, [image = m_image, fallback](MediaImage::State state) {
            const bool failed = state == MediaImage::State::failed;
            image->setVisible(!failed);
            fallback->setVisible(failed);
        });
        column->addWidget(m_image);
        column->addWidget(fallback);
    }
    outer->addWidget(body);

    // The score alone decides whether there is a footer; a reason without a score is not shown.
    // m_footer then stays null, which is how paintEvent() knows to leave out the strip.
    if (m_inputs.relevanceScore) {
        m_footer = new QWidget(this);
        m_footer->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(m_footer);
        row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
        row->setSpacing(AppTheme::space8);
        row->addWidget(new PaintedGlyph(Glyph::trendingUp, UpdateRowStyle::smallIcon, AppTheme::accent(), m_footer));
        m_relevance = new ElidedText(relevanceText(*m_inputs.relevanceScore), UpdateRowStyle::relevance(), &accentToken,
                                     1, m_footer);
        m_relevance->setObjectName(QStringLiteral("updateRowRelevance"));
        row->addWidget(m_relevance);
        if (m_inputs.relevanceReason && !m_inputs.relevanceReason->isEmpty()) {
            auto *reason = new ElidedText(*m_inputs.relevanceReason, UpdateRowStyle::reason(), AppTheme::txtSecondary,
                                          1, m_footer);
            reason->setObjectName(QStringLiteral("updateRowReason"));
            // Either the reason or, without one, the stretch takes the spare width, which keeps
            // the relevance text at its natural width on the left.
            row->addWidget(reason, 1);
        } else {
            row->addStretch(1);
        }
        outer->addWidget(m_footer);
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_inputs.onTap)
            m_inputs.onTap();
    });
}

QString CleanUpdateListItem::authorAndDate(const std::optional<QString> &author, const QString &date)
{
    if (author && !author->isEmpty())
        return *author + QStringLiteral(" | ") + date;
    return date;
}

QString CleanUpdateListItem::platformIconPath(const QString &platform)
{
    // "News" and "NEWS" are also looked up as "newspaper"; other names pass unchanged. If the
    // lookup yields no value, the path is an empty string.
    const QString key =
        platform.compare(QLatin1String("news"), Qt::CaseInsensitive) == 0 ? QStringLiteral("newspaper") : platform;
    return providerIconAsset(key, QStringLiteral("assets/icons/website.svg")).value_or(QString());
}

QString CleanUpdateListItem::relevanceText(double score)
{
    // One decimal is written even for whole scores: 8 gives "Relevance: 8.0/10".
    return QStringLiteral("Relevance: ") + QString::number(score, 'f', 1) + QStringLiteral("/10");
}

void CleanUpdateListItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(UpdateRowStyle::border, UpdateRowStyle::border, -UpdateRowStyle::border,
                                               -UpdateRowStyle::border);
    QPainterPath shape;
    shape.addRoundedRect(box, UpdateRowStyle::radius, UpdateRowStyle::radius);
    p.fillPath(shape, AppTheme::bgCard(this));
    // The footer is a direct child of the row, so its y is already in this painter's coordinates.
    // The strip runs from there to the bottom of the box, and clipping to the shape rounds its
    // lower corners.
    if (m_footer) {
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(box.left(), m_footer->y(), box.width(), box.bottom() - m_footer->y()),
                   AppTheme::bgSecondary(this));
        p.restore();
    }
    // The overlay goes over both fills but under the outline. Its clip is dropped before the
    // outline is drawn, because half of that stroke lies outside the shape and would be cut off.
    if (isHovered() || isDown()) {
        p.save();
        p.setClipPath(shape);
        paintHoverOverlay(p, UpdateRowStyle::radius);
        p.restore();
    }
    QPen pen(showsFocusRing() ? AppTheme::accent() : AppTheme::bdrLight(this));
    pen.setWidthF(showsFocusRing() ? 2 * UpdateRowStyle::border * 2 : UpdateRowStyle::border);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace solmek
