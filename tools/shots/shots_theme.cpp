// Theme shots: colour tokens of the mode in effect and the type scale.
#include "shot_registry.h"

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek::shots {
namespace {

using Token = QColor (*)(const QWidget *);

// Two widgets paint directly from AppTheme, so a shot shows the colours and text styles as the
// running theme resolves them. Swatches walks a table of names and getters and draws one chip per
// entry in three columns, while TypeScale walks its list of roles, draws one sample line per role
// and ends with a row of icons. Both call the getters inside paintEvent with themselves as the
// argument, so a repaint picks up the current colours. Each size hint is computed from the same
// table or list that is painted, so the two calculations must be changed together.
struct NamedToken {
    const char *name;
    // This is a plain function pointer, so an entry must be a static function that takes a const
    // QWidget pointer and returns QColor. Storing the getter rather than a colour delays the
    // lookup until there is a widget to ask for.
    Token token;
};

// The order here is the order on the sheet, read left to right and then down. A new entry needs no
// other change, because both the height and the loop use the array's size.
const NamedToken tokens[] = {
    {"txtPrimary", &AppTheme::txtPrimary},
    {"txtSecondary", &AppTheme::txtSecondary},
    {"txtTertiary", &AppTheme::txtTertiary},
    {"txtMuted", &AppTheme::txtMuted},
    {"warmTextNearBlackClr", &AppTheme::warmTextNearBlackClr},
    {"warmTextBodyClr", &AppTheme::warmTextBodyClr},
    {"warmTextMutedClr", &AppTheme::warmTextMutedClr},
    {"bg", &AppTheme::bg},
    {"bgCard", &AppTheme::bgCard},
    {"bgSecondary", &AppTheme::bgSecondary},
    {"bgTertiary", &AppTheme::bgTertiary},
    {"warmSurfaceClr", &AppTheme::warmSurfaceClr},
    {"warmSurfaceMutedClr", &AppTheme::warmSurfaceMutedClr},
    {"panelSurface", &AppTheme::panelSurface},
    {"sidebarBackground", &AppTheme::sidebarBackground},
    {"chatBubbleUser", &AppTheme::chatBubbleUser},
    {"documentCanvas", &AppTheme::documentCanvas},
    {"shimmerBg", &AppTheme::shimmerBg},
    {"shimmerHl", &AppTheme::shimmerHl},
    {"bdrNeutral", &AppTheme::bdrNeutral},
    {"bdrHairline", &AppTheme::bdrHairline},
    {"bdrLight", &AppTheme::bdrLight},
    {"bdrMedium", &AppTheme::bdrMedium},
    {"bdrStrong", &AppTheme::bdrStrong},
    {"warmBorderSubtleClr", &AppTheme::warmBorderSubtleClr},
    {"sidebarBorderColor", &AppTheme::sidebarBorderColor},
    {"dividerClr", &AppTheme::dividerClr},
    {"documentGridLine", &AppTheme::documentGridLine},
    {"successClr", &AppTheme::successClr},
    {"successBg", &AppTheme::successBg},
    {"warningClr", &AppTheme::warningClr},
    {"warningBg", &AppTheme::warningBg},
    {"infoClr", &AppTheme::infoClr},
    {"infoBg", &AppTheme::infoBg},
    {"errorBg", &AppTheme::errorBg},
    {"hitlCardBg", &AppTheme::hitlCardBg},
    {"hitlHeaderColor", &AppTheme::hitlHeaderColor},
    {"hitlBorderColor", &AppTheme::hitlBorderColor},
    {"hitlSeparatorColor", &AppTheme::hitlSeparatorColor},
};

class Swatches : public QWidget {
public:
    QSize sizeHint() const override
    {
        // Adding 2 before dividing rounds up, so a partly filled last row still gets its height.
        // The 39 entries give 41 / 3 = 13 rows, or 572 pixels, and a 40th would give 14 rows.
        const int rows = (int(std::size(tokens)) + 2) / 3;
        return {3 * 300, rows * 44};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont label = AppTheme::labelMedium().font();
        const QFont hex = AppTheme::labelSmall().font();
        for (int i = 0; i < int(std::size(tokens)); ++i) {
            const int col = i % 3;
            const int row = i / 3;
            // Each cell is 300 by 44, and the 36 pixel chip leaves 4 pixels free above and below.
            // Entry 7 lands in column 1, row 2, so its chip starts at (300, 92).
            const QRectF chip(col * 300, row * 44 + 4, 36, 36);
            const QColor c = tokens[i].token(this);
            // A checkerboard shows translucent tokens for what they are.
            p.fillRect(chip, AppTheme::bgCard(this));
            p.setPen(QPen(AppTheme::bdrStrong(this), 1));
            // A translucent colour blends with the card colour filled in beneath it. The chip
            // therefore shows the blend, while the hex text beside it gives the token's own value.
            p.setBrush(c);
            p.drawRoundedRect(chip, 6, 6);
            p.setFont(label);
            p.setPen(AppTheme::txtPrimary(this));
            p.drawText(QPointF(chip.right() + 10, chip.top() + 15), QString::fromLatin1(tokens[i].name));
            p.setFont(hex);
            p.setPen(AppTheme::txtSecondary(this));
            // The value is printed as alpha, red, green, blue, padded to eight digits. Black with
            // alpha 10 reads #0A000000; without the zero padding its leading digit would be lost
            // and the alpha misread.
            p.drawText(QPointF(chip.right() + 10, chip.top() + 31),
                       QStringLiteral("#%1").arg(c.rgba(), 8, 16, QLatin1Char('0')).toUpper());
        }
    }
};

// The text styles are fetched once, when the widget is constructed, but the colours are looked up
// on each paint. A style that changes later shows only in a new widget.
class TypeScale : public QWidget {
public:
    struct Role {
        const char *name;
        TextStyle style;
        Token color;
    };
    QList<Role> roles{
        {"Display large", AppTheme::displayLarge(), &AppTheme::txtPrimary},
        {"Display medium", AppTheme::displayMedium(), &AppTheme::txtPrimary},
        {"Display small", AppTheme::displaySmall(), &AppTheme::txtPrimary},
        {"Headline large", AppTheme::headlineLarge(), &AppTheme::txtPrimary},
        {"Headline medium", AppTheme::headlineMedium(), &AppTheme::txtPrimary},
        {"Headline small", AppTheme::headlineSmall(), &AppTheme::txtPrimary},
        {"Body large", AppTheme::bodyLarge(), &AppTheme::txtPrimary},
        {"Body medium", AppTheme::bodyMedium(), &AppTheme::txtPrimary},
        {"Body small", AppTheme::bodySmall(), &AppTheme::txtSecondary},
        {"Label large", AppTheme::labelLarge(), &AppTheme::txtSecondary},
        {"Label medium", AppTheme::labelMedium(), &AppTheme::txtSecondary},
        {"Label small", AppTheme::labelSmall(), &AppTheme::txtTertiary},
        {"SECTION CAPTION", AppTheme::sectionCaption(), &AppTheme::txtPrimary},
    };

    QSize sizeHint() const override
    {
        // The 40 pixels are for the icon row under the samples. Icons start 4 below the last row
        // and are 28 high, so 8 pixels remain, which also absorb the fraction cut off by the
        // conversion to int.
        qreal h = 40;
        // The step of line height plus 6 has to equal the one in paintEvent, or the last rows and
        // the icons fall outside the hinted height.
        for (const auto &r : roles)
            h += r.style.lineHeightPx() + 6;
        return {900, int(h)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        qreal y = 0;
        for (const auto &r : roles) {
            const qreal lh = r.style.lineHeightPx();
            p.setFont(r.style.font());
            p.setPen(r.color(this));
            // The sample and its figures share one row height and centring, so they line up
            // whatever the font size. The sample ends at 700 and the figures run from 720 to the
            // hinted width of 900.
            p.drawText(QRectF(0, y, 700, lh), Qt::AlignVCenter | Qt::AlignLeft,
                       QStringLiteral("%1 — the quick brown fox").arg(QString::fromLatin1(r.name)));
            p.setFont(AppTheme::labelSmall().font());
            p.setPen(AppTheme::txtTertiary(this));
            // The third figure is the style's lineHeight field, not the result of lineHeightPx()
            // that sets the row's height.
            p.drawText(
                QRectF(720, y, 180, lh), Qt::AlignVCenter | Qt::AlignLeft,
                QStringLiteral("%1 / %2 / %3").arg(r.style.pixelSize).arg(r.style.weight).arg(r.style.lineHeight));
            y += lh + 6;
        }
        // The icon font's kit glyphs.
        const char32_t glyphs[] = {Glyph::check, Glyph::trash2,        Glyph::x,
                                   Glyph::info,  Glyph::triangleAlert, Glyph::moreHorizontal};
        // Icons advance by 36, a 28 pixel box and an 8 pixel gap. After six of them x is 216,
        // which is where the accent-coloured check goes.
        qreal x = 0;
        for (char32_t g : glyphs) {
            LucideIcon::paint(p, QRectF(x, y + 4, 28, 28), g, 20, AppTheme::txtPrimary(this));
            x += 36;
        }
        LucideIcon::paint(p, QRectF(x, y + 4, 28, 28), Glyph::check, 20, AppTheme::accent());
    }
};

} // namespace

SOLMEK_SHOT("theme-palette", [](QWidget *) { return new Swatches(); });
SOLMEK_SHOT("theme-type-scale", [](QWidget *) { return new TypeScale(); });

} // namespace solmek::shots
