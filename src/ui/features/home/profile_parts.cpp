/*
 * Builds and paints the small widgets that make up the leader profile: avatar, cards, dividers,
 * banner, decision previews, links and the loading placeholder. The user card and the text card
 * arrange child labels in layouts, while the others mostly draw themselves in paintEvent. Where a
 * painted widget also has a sizeHint, both add up the same profile_style gaps and font heights, so
 * a change to one needs the same change in the other. Content is handed over at construction; the
 * avatar alone changes later, when its picture arrives and triggers a repaint. Colours and fonts
 * are looked up again on each paint.
 */
#include "features/home/profile_parts.h"

#include "features/home/profile_style.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/string_extension.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek::home {

namespace st = profile_style;

namespace {

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(c.alphaF() * alpha);
    return c;
}

// A rounded chip: the text in `color` on the same colour at 10 %; its width.
qreal paintChip(QPainter &p, qreal x, qreal y, const QString &text, const QColor &color, const QFont &font)
{
    // The width follows the text plus one padding on each side. It is returned so that the caller
    // can place the next chip, as the preview does with status and priority.
    const qreal w = QFontMetricsF(font).horizontalAdvance(text) + 2 * st::chipPaddingX;
    const QRectF box(x, y, w, st::chipHeight);
    paintRoundedBox(p, box, {.fill = withAlpha(color, st::chipTintAlpha), .radius = st::chipRadius});
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, text);
    return w;
}

} // namespace

// ---- ProfileAvatar

ProfileAvatar::ProfileAvatar(const QString &name, const QString &url, QWidget *parent) : QWidget(parent)
{
    // The fixed square makes the ellipse in paintEvent a true circle, and is the same size the
    // picture is requested in.
    setFixedSize(st::avatar, st::avatar);
    m_initial = StringExtension::initialOf(name, QString());
    setAccessibleName(name.isEmpty() ? QStringLiteral("Profile picture") : name + QStringLiteral("'s picture"));
    // Without an address nothing is loaded, m_picture stays null and paintEvent keeps drawing the
    // gradient with the initial.
    if (url.isEmpty())
        return;
    // Through the shared loader: http(s) only, no credentials of ours, size-limited.
    PictureLoad *load = PictureLoader::shared()->load(QUrl(url), this, QSize(st::avatar, st::avatar));
    // The avatar is the context object, so the connection ends with it and the lambda cannot run
    // on a destroyed widget. The load is released with deleteLater because it is still emitting
    // this signal when the lambda runs.
    connect(load, &PictureLoad::loaded, this, [this, load](const QImage &image) {
        m_picture = image;
        load->deleteLater();
        update();
    });
    // A failed load only has to be released: the avatar still shows the initial, so there is
    // nothing to repaint.
    connect(load, &PictureLoad::failed, load, &QObject::deleteLater);
}

void ProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(rect());
    QPainterPath clip;
    clip.addEllipse(circle);
    // The clip applies to both branches below, which lets the picture and the gradient be drawn as
    // plain rectangles and still come out round.
    p.setClipPath(clip);
    if (!m_picture.isNull()) {
        // Scales to cover the circle and lets the clip cut off the overhang. With an avatar of 50,
        // a 200x100 picture becomes 100x50, and centring it loses 25 on the left and on the right.
        // The aspect ratio is kept.
        const QSize cover = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), cover);
        target.moveCenter(circle.center());
        p.drawImage(target, m_picture);
        return;
    }
    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    gradient.setColorAt(0, st::avatarGradientTop());
    gradient.setColorAt(1, st::avatarGradientBottom());
    p.fillRect(circle, gradient);
    // The initial is empty when initialOf finds none in the name, since an empty fallback is
    // passed to it. The bare gradient is then the whole avatar.
    if (m_initial.isEmpty())
        return;
    p.setFont(st::initial().applyTo(font()));
    p.setPen(st::initialColor());
    p.drawText(circle, Qt::AlignCenter, m_initial);
}

// ---- ProfileUserCard

ProfileUserCard::ProfileUserCard(const QString &name, const QString &avatarUrl, const QString &introduction,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("leaderUserCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::captionGap);
    auto *row = new QHBoxLayout;
    row->setSpacing(st::avatarGap);
    m_avatar = new ProfileAvatar(name, avatarUrl, this);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    // This stretch and the one after the role line share the spare height, which keeps both lines
    // vertically centred beside the avatar.
    names->addStretch(1);
    m_name = new ElidedText(name, st::name(), &AppTheme::txtPrimary, 1, this);
    names->addWidget(m_name);
    names->addWidget(new ElidedText(QStringLiteral("Leader • Active"), st::role(), &AppTheme::txtSecondary, 1, this));
    names->addStretch(1);
    // The stretch factor gives the names all the width the avatar leaves.
    row->addLayout(names, 1);
    column->addLayout(row);
    // An empty introduction adds no widget at all, so the column has no extra spacing or blank
    // line under the name row.
    if (!introduction.isEmpty()) {
        m_introduction = new ElidedText(introduction, st::introduction(), &AppTheme::txtSecondary, 0, this);
        column->addWidget(m_introduction);
    }
}

QString ProfileUserCard::name() const { return m_name->text(); }

// ---- ProfileTextCard

ProfileTextCard::ProfileTextCard(const QString &text, const QString &hint, const QString &name, QWidget *parent)
    : ElegantCard(parent), m_hint(text.isEmpty())
{
    setPadding(QMargins(st::cardPadding, st::cardPadding, st::cardPadding, st::cardPadding));
    auto *inner = new QWidget;
    // Clicks pass through the labels to the card beneath, so the whole surface reacts as one
    // target, including "See More", which is a plain label and not a button of its own.
    inner->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(st::captionGap);
    // m_hint is set in the initialiser list from the empty text, and picks both the wording and
    // the colour here, so a placeholder always appears in the secondary colour.
    m_text = new ElidedText(m_hint ? hint : text, st::cardText(),
                            m_hint ? &AppTheme::txtSecondary : &AppTheme::txtPrimary, st::textCardLines, inner);
    column->addWidget(m_text);
    auto *more = new ElidedText(QStringLiteral("See More"), st::seeMore(), &AppTheme::txtPrimary, 1, inner);
    more->setColor(st::accent());
    column->addWidget(more);
    setChild(inner);
    setAccessibleName(name);
    // Has to come after m_text is created, because shownText() reads from it.
    setAccessibleDescription(shownText());
}

// Returns the hint, not an empty string, when the card was built without text.
QString ProfileTextCard::shownText() const { return m_text->text(); }

// ---- ProfileGridCard

ProfileGridCard::ProfileGridCard(QWidget *child, QWidget *parent) : ElegantCard(parent)
{
    // Unlike the text card, the child keeps its mouse events, so the items inside it can be
    // clicked one by one.
    setPadding(QMargins(st::cardPadding, st::cardPadding, st::cardPadding, st::cardPadding));
    setChild(child);
}

// ---- CategoryDivider

CategoryDivider::CategoryDivider(const QString &text, bool muted, QWidget *parent)
    : QWidget(parent), m_text(text), m_muted(muted)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// The height is the 1 px line, the gap and one text line. With a gap of 8 and a font height of 16
// that is 25, and paintEvent then places the caption at y = 9 with 16 left for it.
QSize CategoryDivider::sizeHint() const
{
    const QFontMetrics fm(st::divider().applyTo(font()));
    return {fm.horizontalAdvance(m_text), 1 + st::captionGap + fm.height()};
}

void CategoryDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), 1), withAlpha(AppTheme::bdrNeutral(this), st::dividerLineAlpha));
    // Muted captions use a dimmed secondary text colour; the others use the accent adapted to the
    // widget's theme.
    const QColor color =
        m_muted ? withAlpha(AppTheme::txtSecondary(this), st::mutedAlpha) : AppTheme::accentAdapted(st::accent(), this);
    p.setFont(st::divider().applyTo(font()));
    p.setPen(color);
    p.drawText(QRect(0, 1 + st::captionGap, width(), height() - 1 - st::captionGap), Qt::AlignLeft | Qt::AlignVCenter,
               m_text);
}

// ---- DelegationBanner

DelegationBanner::DelegationBanner(const QString &leaderName, QWidget *parent)
    : QWidget(parent), m_text(QStringLiteral("Acting on behalf of ") + leaderName)
{
    setObjectName(QStringLiteral("delegationBanner"));
    setAccessibleName(m_text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize DelegationBanner::sizeHint() const
{
    const QFontMetrics fm(st::banner().applyTo(font()));
    // Three paddings are counted: before the icon, between icon and text, and after the text. With
    // a padding of 10, an icon of 16 and a text of 100 the width is 146: the text starts at 36,
    // ends at 136 and leaves 10 on the right. The height takes the taller of icon and font.
    return {fm.horizontalAdvance(m_text) + 3 * st::bannerPadding + st::bannerIcon,
            qMax(fm.height(), st::bannerIcon) + 2 * st::bannerPadding};
}

void DelegationBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTheme::accentAdapted(st::accent(), this);
    paintRoundedBox(p, QRectF(rect()), {.fill = withAlpha(accent, st::bannerTintAlpha), .radius = st::chipRadius});
    // Dividing by 2.0 keeps the half pixel when the spare height is odd, so the icon stays exactly
    // centred.
    const QRectF icon(st::bannerPadding, (height() - st::bannerIcon) / 2.0, st::bannerIcon, st::bannerIcon);
    LucideIcon::paint(p, icon, Glyph::userRoundCheck, st::bannerIcon, accent);
    p.setFont(st::banner().applyTo(font()));
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(icon.right() + st::bannerPadding, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
               m_text);
}

// ---- DecisionsEmpty

DecisionsEmpty::DecisionsEmpty(QWidget *parent) : QWidget(parent)
{
    // Both texts are painted, not held in labels, so they are repeated here for screen readers.
    setAccessibleName(QStringLiteral("No decisions yet"));
    setAccessibleDescription(QStringLiteral("Create rules to automate actions"));
}

QSize DecisionsEmpty::sizeHint() const
{
    const QFontMetrics title(st::emptyTitle().applyTo(font()));
    const QFontMetrics body(st::emptyBody().applyTo(font()));
    // The width is a fixed preference; the height stacks icon, gap, title and one body line in the
    // order paintEvent draws them.
    return {240, st::emptyIcon + st::captionGap + title.height() + body.height()};
}

void DecisionsEmpty::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF icon((width() - st::emptyIcon) / 2.0, 0, st::emptyIcon, st::emptyIcon);
    LucideIcon::paint(p, icon, Glyph::workflow, st::emptyIcon, withAlpha(AppTheme::txtSecondary(this), st::mutedAlpha));
    const QFont titleFont = st::emptyTitle().applyTo(font());
    const int titleH = QFontMetrics(titleFont).height();
    const int y = st::emptyIcon + st::captionGap;
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRect(0, y, width(), titleH), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("No decisions yet"));
    p.setFont(st::emptyBody().applyTo(font()));
    p.setPen(AppTheme::txtSecondary(this));
    // The body takes whatever height remains and is aligned to the top, so extra space ends up
    // below it and not between it and the title.
    p.drawText(QRect(0, y + titleH, width(), height() - y - titleH), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Create rules to automate actions"));
}

// ---- DecisionPreview

DecisionPreview::DecisionPreview(Decision decision, QWidget *parent)
    : KitButton(parent), m_decision(std::move(decision))
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The members are read from here on, as the parameter has been moved from. An empty
    // description is replaced so that the button still has a name to announce.
    const QString name = m_decision.description.isEmpty() ? QStringLiteral("Decision") : m_decision.description;
    setText(name);
    setAccessibleName(name);
    // Status and priority exist only as painted chips, so they are spelled out here, for example
    // "Active, High priority".
    setAccessibleDescription(statusLabel(m_decision.status) + QStringLiteral(", ") +
                             priorityLabel(m_decision.priority) + QStringLiteral(" priority"));
}

QString DecisionPreview::statusLabel(DecisionStatus status)
{
    // There is no default case, which lets a compiler warn when an enumerator is added without a
    // label. A value outside the enumerators reaches the return after the switch and reads
    // "Active".
    switch (status) {
    case DecisionStatus::ACTIVE: return QStringLiteral("Active");
    case DecisionStatus::PAUSED: return QStringLiteral("Paused");
    case DecisionStatus::COMPLETED: return QStringLiteral("Completed");
    case DecisionStatus::ARCHIVED: return QStringLiteral("Archived");
    }
    return QStringLiteral("Active");
}

QString DecisionPreview::priorityLabel(DecisionPriority priority)
{
    // Built like statusLabel, with "Medium" for a value outside the enumerators.
    switch (priority) {
    case DecisionPriority::LOW: return QStringLiteral("Low");
    case DecisionPriority::MEDIUM: return QStringLiteral("Medium");
    case DecisionPriority::HIGH: return QStringLiteral("High");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    return QStringLiteral("Medium");
}

// The order matters: the first entry is the title, and sizeHint and paintEvent treat those after
// it as smaller body lines. An entry appended here is measured and painted without further
// changes.
QStringList DecisionPreview::lines() const
{
    return {m_decision.description, QStringLiteral("IF: ") + m_decision.conditionPreview(),
            QStringLiteral("THEN: ") + m_decision.actionPreview()};
}

QSize DecisionPreview::sizeHint() const
{
    const QFontMetrics title(st::previewTitle().applyTo(font()));
    const QFontMetrics line(st::previewLine().applyTo(font()));
    // The title is measured in its own font, so it is taken off the count: three lines leave two
    // body lines.
    const int extra = int(lines().size()) - 1;
    return {320, 2 * st::previewPadding + st::chipHeight + st::chipGap + title.height() + extra * line.height()};
}

void DecisionPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5),
                    {.fill = AppTheme::bgSecondary(this),
                     .borderColor = AppTheme::bdrLight(this),
                     .borderWidth = 0.5,
                     .radius = st::chipRadius * 2});
    // Drawn after the box and before the contents, so the hover tint lies under the text and
    // chips. It needs the same radius as the box, or its corners would not match.
    paintHoverOverlay(p, st::chipRadius * 2);
    const qreal x0 = st::previewPadding;
    qreal y = st::previewPadding;
    const QFont chipFont = st::chip().applyTo(font());
    // Only an active decision gets its own colour. Paused, completed and archived ones share the
    // other and are told apart by the chip's label.
    const QColor status = m_decision.status == DecisionStatus::ACTIVE ? st::activeChip() : st::otherChip();
    const qreal statusW =
        paintChip(p, x0, y, statusLabel(m_decision.status), AppTheme::accentAdapted(status, this), chipFont);
    // Starts where the status chip ended, since its width varies with the label: at x0 = 12, a 50
    // wide status chip and a gap of 6 put this one at 68.
    paintChip(p, x0 + statusW + st::chipGap, y, priorityLabel(m_decision.priority), AppTheme::txtSecondary(this),
              chipFont);
    // Placed against the right padding and centred on the chip row, not on the whole preview.
    LucideIcon::paint(p,
                      QRectF(width() - st::previewPadding - st::chevron, y + (st::chipHeight - st::chevron) / 2.0,
                             st::chevron, st::chevron),
                      Glyph::chevronRight, st::chevron, AppTheme::txtTertiary(this));
    y += st::chipHeight + st::chipGap;
    // Width between the two side paddings; title and body lines are elided to it, so long text
    // ends in an ellipsis and stays on one line.
    const qreal w = width() - 2 * st::previewPadding;
    const QFont titleFont = st::previewTitle().applyTo(font());
    const QFontMetricsF titleFm(titleFont);
    p.setFont(titleFont);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(x0, y, w, titleFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleFm.elidedText(m_decision.description, Qt::ElideRight, w));
    y += titleFm.height();
    const QFont lineFont = st::previewLine().applyTo(font());
    const QFontMetricsF lineFm(lineFont);
    p.setFont(lineFont);
    p.setPen(AppTheme::txtSecondary(this));
    const QStringList all = lines();
    // Starts at 1 because the description, entry 0, has already been drawn as the title.
    for (qsizetype i = 1; i < all.size(); ++i) {
        p.drawText(QRectF(x0, y, w, lineFm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   lineFm.elidedText(all[i], Qt::ElideRight, w));
        y += lineFm.height();
    }
}

// ---- ProfileLink

ProfileLink::ProfileLink(const QString &text, char32_t glyph, QWidget *parent) : KitButton(parent), m_glyph(glyph)
{
    // The caption is kept as the button's own text, which sizeHint and paintEvent read back
    // through text().
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ProfileLink::sizeHint() const
{
    const QFontMetrics fm(st::link().applyTo(font()));
    // Of the three gaps, painting puts half of one between text and icon; the remaining two and a
    // half become the side margins. With a gap of 8, a text of 60 and an icon of 16 the width is
    // 100, and the content of 80 starts at x = 10.
    return {fm.horizontalAdvance(text()) + st::linkIcon + 3 * st::captionGap, fm.height() + st::captionGap};
}

void ProfileLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, st::chipRadius);
    const QColor accent = AppTheme::accentAdapted(st::accent(), this);
    // The local name hides the widget's font() function, hence the explicit this->.
    const QFont font = st::link().applyTo(this->font());
    const int textW = QFontMetrics(font).horizontalAdvance(text());
    // Centres text, half gap and icon as one group, so the link stays balanced if it is given more
    // width than its hint.
    const qreal x = (width() - textW - st::linkIcon - st::captionGap / 2.0) / 2;
    p.setFont(font);
    p.setPen(accent);
    p.drawText(QRectF(x, 0, textW, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    LucideIcon::paint(
        p, QRectF(x + textW + st::captionGap / 2.0, (height() - st::linkIcon) / 2.0, st::linkIcon, st::linkIcon),
        m_glyph, st::linkIcon, accent);
}

// ---- ProfileSkeleton

ProfileSkeleton::ProfileSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("leaderProfileSkeleton"));
    setAccessibleName(QStringLiteral("Loading profile"));
}

void ProfileSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = AppTheme::shimmerBg(this);
    const QColor high = AppTheme::shimmerHl(this);
    // y is the running top edge: it moves down past each block, so the sections follow one another
    // without fixed positions.
    qreal y = st::margin;
    const qreal x = st::margin;
    // A radius of half the side turns the square into a circle, standing where the avatar will
    // appear.
    paintRoundedBox(p, QRectF(x, y, st::skeletonCircle, st::skeletonCircle),
                    {.fill = base, .radius = st::skeletonCircle / 2.0});
    const qreal barX = x + st::skeletonCircle + st::avatarGap;
    paintRoundedBox(p, QRectF(QPointF(barX, y + 8), st::skeletonBar1), {.fill = high, .radius = 4});
    // The second bar sits 8 below the bottom of the first, following that bar's height.
    paintRoundedBox(p, QRectF(QPointF(barX, y + 8 + st::skeletonBar1.height() + 8), st::skeletonBar2),
                    {.fill = base, .radius = 4});
    y += st::skeletonCircle + st::wideGap;
    const qreal cardW = width() - 2 * st::margin;
    // One row of squares with the card padding above and below.
    const qreal cardH = st::skeletonSquare + 2 * st::cardPadding;
    for (int s = 0; s < st::skeletonSections; ++s) {
        paintRoundedBox(p, QRectF(QPointF(x, y), st::skeletonCaption), {.fill = high, .radius = 4});
        y += st::skeletonCaption.height() + st::captionGap;
        paintRoundedBox(p, QRectF(x, y, cardW, cardH), {.fill = base, .radius = st::cardRadius});
        // Spreads the width left over by the squares so the last one ends at the right padding. A
        // card of 340 with padding 20 and four squares of 60 leaves 60 for three gaps, 20 each.
        // qMax avoids a division by zero when there is a single square.
        const qreal gap =
            (cardW - 2 * st::cardPadding - st::skeletonSquares * st::skeletonSquare) / qMax(1, st::skeletonSquares - 1);
        for (int i = 0; i < st::skeletonSquares; ++i)
            paintRoundedBox(p,
                            QRectF(x + st::cardPadding + i * (st::skeletonSquare + gap), y + st::cardPadding,
                                   st::skeletonSquare, st::skeletonSquare),
                            {.fill = high, .radius = 8});
        y += cardH + st::sectionGap;
    }
}

} // namespace solmek::home
