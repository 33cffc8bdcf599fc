#include "kit/clean_update_list_item.h"

#include "kit/asset_icon.h"
#include "kit/elided_text.h"
#include "kit/media_image.h"
#include "kit/painted_glyph.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kRadius = 16;
constexpr qreal kBorder = 0.5;
constexpr int kTile = 32;
constexpr int kTileInset = 6;
constexpr int kImageHeight = 100;
constexpr int kTrailingIcon = 18;
constexpr int kSmallIcon = 16;
constexpr int kFallbackIcon = 24;
constexpr qreal kTileAlpha = 0.15;

QColor accentToken(const QWidget *) { return AppTheme::accent(); }

TextStyle titleStyle() { return AppTheme::labelSmallStrong().withSize(13).withLetterSpacing(0.5); }
TextStyle metaStyle() { return AppTheme::labelSmall().withSize(11).withWeight(400); }
TextStyle bodyStyle() { return AppTheme::labelMedium(); }
TextStyle relevanceStyle() { return AppTheme::labelSmallStrong(); }
TextStyle reasonStyle() { return AppTheme::labelSmall().withSize(11).withWeight(400); }

// The platform's square tile: the accent at low strength behind the icon.
class PlatformTile : public QWidget {
public:
    PlatformTile(const QString &asset, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(kTile, kTile);
        auto *icon = new AssetIcon(asset, kTile - 2 * kTileInset, &accentToken, this);
        icon->move(kTileInset, kTileInset);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = AppTheme::accent();
        fill.setAlphaF(kTileAlpha);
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
    setToolTip(QString());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *body = new QWidget(this);
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space20, AppTheme::space16);
    column->setSpacing(AppTheme::space12);

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space12);
    header->addWidget(new PlatformTile(platformIconPath(m_inputs.platform), body), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(AppTheme::space2);
    auto *title = new ElidedText(m_inputs.title, titleStyle(), AppTheme::txtPrimary, 2, body);
    title->setObjectName(QStringLiteral("updateRowTitle"));
    titles->addWidget(title);
    m_meta = new ElidedText(authorAndDate(m_inputs.author, m_inputs.date), metaStyle(), AppTheme::txtTertiary, 1, body);
    m_meta->setObjectName(QStringLiteral("updateRowMeta"));
    titles->addWidget(m_meta);
    header->addLayout(titles, 1);
    header->addWidget(new PaintedGlyph(Glyph::chevronRight, kTrailingIcon, AppTheme::txtTertiary(this), body), 0,
                      Qt::AlignTop);
    column->addLayout(header);

    auto *text = new ElidedText(m_inputs.content, bodyStyle(), AppTheme::txtPrimary, 2, body);
    text->setObjectName(QStringLiteral("updateRowText"));
    column->addWidget(text);

    if (m_inputs.imageUrl && !m_inputs.imageUrl->isEmpty()) {
        m_image = new MediaImage(*m_inputs.imageUrl, MediaImage::Fit::cover, AppTheme::radiusSmall, body);
        m_image->setFixedHeight(kImageHeight);
        auto *fallback = new PaintedGlyph(Glyph::imageOff, kFallbackIcon, AppTheme::txtSecondary(this), body);
        fallback->setFixedHeight(kImageHeight);
        fallback->hide();
        connect(m_image, &MediaImage::stateChanged, fallback, [image = m_image, fallback](MediaImage::State state) {
            const bool failed = state == MediaImage::State::failed;
            image->setVisible(!failed);
            fallback->setVisible(failed);
        });
        column->addWidget(m_image);
        column->addWidget(fallback);
    }
    outer->addWidget(body);

    if (m_inputs.relevanceScore) {
        m_footer = new QWidget(this);
        m_footer->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *row = new QHBoxLayout(m_footer);
        row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
        row->setSpacing(AppTheme::space8);
        row->addWidget(new PaintedGlyph(Glyph::trendingUp, kSmallIcon, AppTheme::accent(), m_footer));
        m_relevance =
            new ElidedText(relevanceText(*m_inputs.relevanceScore), relevanceStyle(), &accentToken, 1, m_footer);
        m_relevance->setObjectName(QStringLiteral("updateRowRelevance"));
        row->addWidget(m_relevance);
        if (m_inputs.relevanceReason && !m_inputs.relevanceReason->isEmpty()) {
            auto *reason =
                new ElidedText(*m_inputs.relevanceReason, reasonStyle(), AppTheme::txtSecondary, 1, m_footer);
            reason->setObjectName(QStringLiteral("updateRowReason"));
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
    const QString key =
        platform.compare(QLatin1String("news"), Qt::CaseInsensitive) == 0 ? QStringLiteral("newspaper") : platform;
    return providerIconAsset(key, QStringLiteral("assets/icons/website.svg")).value_or(QString());
}

QString CleanUpdateListItem::relevanceText(double score)
{
    return QStringLiteral("Relevance: ") + QString::number(score, 'f', 1) + QStringLiteral("/10");
}

void CleanUpdateListItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kBorder, kBorder, -kBorder, -kBorder);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);
    p.fillPath(shape, AppTheme::bgCard(this));
    if (m_footer) {
        p.save();
        p.setClipPath(shape);
        p.fillRect(QRectF(box.left(), m_footer->y(), box.width(), box.bottom() - m_footer->y()),
                   AppTheme::bgSecondary(this));
        p.restore();
    }
    if (isHovered() || isDown()) {
        p.save();
        p.setClipPath(shape);
        paintHoverOverlay(p, kRadius);
        p.restore();
    }
    QPen pen(showsFocusRing() ? AppTheme::accent() : AppTheme::bdrLight(this));
    pen.setWidthF(showsFocusRing() ? 2 * kBorder * 2 : kBorder);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

} // namespace solmek
