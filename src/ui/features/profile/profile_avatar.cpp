/*
 * Paints a round picture, letter or icon, choosing afresh at each paint from whether an image has
 * arrived and whether the title is empty. The picture is asked for when the widget is first shown,
 * not when it is built, and the fallback stands in while it loads or after it fails. Both outcomes
 * drop the load, ask for a repaint and then emit shownChanged, so a listener already sees the
 * final state.
 */
#include "features/profile/profile_avatar.h"

#include "features/profile/profile_accessible.h"
#include "features/profile/social_profile_style.h"
#include "kit/svg_asset.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <algorithm>

namespace solmek {

namespace {

using S = SocialProfileStyle;

} // namespace

ProfileAvatar::ProfileAvatar(QString imageUrl, QString title, std::optional<QString> iconAsset, Form form,
                             QWidget *parent)
    : QWidget(parent),
      m_url(std::move(imageUrl)),
      m_title(std::move(title)),
      m_iconAsset(std::move(iconAsset)),
      m_form(form)
{
    // Comes before the name is set, because that notifies assistive technology, which may create
    // the interface at that moment.
    markProfileAccessible(this, QAccessible::Graphic);
    setObjectName(QStringLiteral("profileAvatar"));
    setAccessibleName(m_title.isEmpty() ? QStringLiteral("Profile picture") : m_title);
    setFixedSize(2 * radius(), 2 * radius());
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QString ProfileAvatar::initialOf(const QString &title)
{
    if (title.isEmpty())
        return {};
    // A character outside the basic plane takes two UTF-16 units, and cutting it after one would
    // leave half a character. The size check keeps a lone high surrogate at one unit. Upper-casing
    // may lengthen the result: "ß" becomes "SS".
    const int length = title.at(0).isHighSurrogate() && title.size() > 1 ? 2 : 1;
    return title.left(length).toUpper();
}

ProfileAvatar::Shown ProfileAvatar::shown() const
{
    if (!m_image.isNull())
        return Shown::picture;
    return m_title.isEmpty() ? Shown::icon : Shown::letter;
}

bool ProfileAvatar::isLoading() const { return !m_load.isNull(); }

int ProfileAvatar::radius() const { return m_form == Form::header ? S::headerAvatarRadius : S::cardAvatarRadius; }

void ProfileAvatar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Once a load has begun, hiding and showing again does not repeat it, even after a failure. An
    // empty or refused address leaves the flag unset and is simply checked again at the next show.
    if (!m_requested)
        startLoad();
}

void ProfileAvatar::startLoad()
{
    if (m_url.isEmpty())
        return;
    // Only an outside web address may load; anything else keeps the fallback and asks nothing.
    const QUrl url(m_url);
    if (!PictureLoader::isLoadable(url))
        return;
    m_requested = true;
    // The box is in device pixels, so the picture stays sharp on scaled screens: a 40 wide widget
    // at ratio 1.5 asks for 60.
    const qreal ratio = devicePixelRatioF();
    const QSize box(qRound(width() * ratio), qRound(height() * ratio));
    m_load = PictureLoader::shared()->load(url, this, box);
    connect(m_load, &PictureLoad::loaded, this, [this](const QImage &image) {
        m_image = image;
        // The load is still emitting this signal, so it is deleted later rather than here.
        // Clearing the pointer at once makes isLoading() false before shownChanged goes out.
        if (m_load)
            m_load->deleteLater();
        m_load = nullptr;
        update();
        Q_EMIT shownChanged();
    });
    connect(m_load, &PictureLoad::failed, this, [this](const QString &) {
        if (m_load)
            m_load->deleteLater();
        m_load = nullptr;
        update();
        Q_EMIT shownChanged();
    });
}

void ProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    const bool header = m_form == Form::header;
    QColor ground = header ? AppTheme::accent() : AppTheme::bgSecondary(this);
    if (header)
        ground.setAlphaF(S::headerGroundAlpha);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawEllipse(box);

    switch (shown()) {
    case Shown::picture: {
        QPainterPath circle;
        circle.addEllipse(box);
        p.setClipPath(circle);
        // Cover: the middle of the picture in the shape of the box.
        const QSizeF source = m_image.size();
        // The larger ratio fills the box in both directions. For a 200x100 picture in a 40x40 box
        // the ratios are 0.2 and 0.4; 0.4 wins, the visible part is 100x100, and it starts at x
        // 50, y 0.
        const qreal scale = std::max(box.width() / source.width(), box.height() / source.height());
        const QSizeF shownSize(box.width() / scale, box.height() / scale);
        const QRectF from((source.width() - shownSize.width()) / 2, (source.height() - shownSize.height()) / 2,
                          shownSize.width(), shownSize.height());
        p.drawImage(box, m_image, from);
        break;
    }
    case Shown::letter: {
        const SocialProfileStyle style = S::forWidget(this);
        p.setFont(header ? style.headerLetter.font() : style.cardLetter.font());
        p.setPen(header ? AppTheme::accent() : AppTheme::txtSecondary(this));
        p.drawText(box, Qt::AlignCenter, letter());
        break;
    }
    case Shown::icon: {
        QColor tint = AppTheme::txtSecondary(this);
        tint.setAlphaF(S::iconAlpha);
        const int size = header ? S::headerIcon : S::cardIcon;
        const QRectF iconBox(box.center().x() - size / 2.0, box.center().y() - size / 2.0, size, size);
        // An asset name that resolves to nothing is treated like no asset, so the circle is not
        // left blank.
        if (m_iconAsset && !SvgAsset::resolve(*m_iconAsset).isEmpty()) {
            SvgAsset::paint(p, iconBox, *m_iconAsset, tint);
        } else {
            LucideIcon::paint(p, iconBox, Glyph::user, size, tint);
        }
        break;
    }
    }
}

} // namespace solmek
