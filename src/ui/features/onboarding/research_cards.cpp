#include "features/onboarding/research_cards.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/zoom_scope.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

QColor warmAt(qreal alpha) { return withAlpha(AppTheme::accent(), alpha); }

// A glyph, optionally on a tinted tile; its colours are read from the theme when it paints.
class ChoiceGlyph : public QWidget {
public:
    ChoiceGlyph(char32_t glyph, int side, int glyphSize, bool tile, bool highlighted, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_glyphSize(glyphSize), m_tile(tile), m_highlighted(highlighted)
    {
        setFixedSize(side, side);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_tile) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_highlighted ? warmAt(research_style::choiceHighlightAlpha)
                                     : withAlpha(AppTheme::txtTertiary(this), research_style::choicePlainAlpha));
            p.drawRoundedRect(QRectF(rect()), research_style::choiceTileRadius, research_style::choiceTileRadius);
        }
        LucideIcon::paint(p, QRectF(rect()), m_glyph, ZoomScope::scaled(this, m_glyphSize),
                          m_highlighted ? AppTheme::accent() : AppTheme::txtSecondary(this));
    }

private:
    char32_t m_glyph;
    int m_glyphSize;
    bool m_tile;
    bool m_highlighted;
};

QColor tertiaryToken(const QWidget *w) { return AppTheme::txtTertiary(w); }

} // namespace

// ---- the thin-record card ----

ThinFallbackCard::ThinFallbackCard(std::function<void()> onInterview, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("thinFallbackCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space12, AppTheme::space16);
    row->setSpacing(AppTheme::space12);
    auto *glyphColumn = new QVBoxLayout;
    glyphColumn->setContentsMargins(0, AppTheme::space2, 0, 0);
    glyphColumn->addWidget(new PaintedGlyph(Glyph::search, research_style::fallbackGlyph,
                                            warmAt(research_style::fallbackGlyphAlpha), this));
    glyphColumn->addStretch(1);
    row->addLayout(glyphColumn);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(
        research_ui::plain(QStringLiteral("The public record on you is thin, so I'm working from defaults."),
                           research_style::title(), this));
    column->addSpacing(AppTheme::space4);
    QLabel *line = research_ui::plain(
        QStringLiteral("Answer a few focused questions to make this personal. Takes about 2 minutes."),
        research_style::body(), this);
    research_ui::setMuted(line, &AppTheme::txtSecondary);
    column->addWidget(line);
    column->addSpacing(AppTheme::space12);
    auto *answer = new TextActionButton(QStringLiteral("Answer a few questions"), std::move(onInterview), this);
    answer->setObjectName(QStringLiteral("thinFallbackAnswer"));
    answer->setTextStyle(research_style::compactAction());
    answer->setContentColor(AppTheme::accent());
    answer->setPadding(QMargins());
    column->addWidget(answer, 0, Qt::AlignLeft);
    row->addLayout(column, 1);
    auto *close = new GlyphButton(Glyph::x, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("thinFallbackClose"));
    close->setGlyphSize(research_style::fallbackCloseGlyph);
    close->setTapRadius(research_style::fallbackCloseGlyph / 2 + AppTheme::space4);
    close->setColorToken(&tertiaryToken);
    connect(close, &QAbstractButton::clicked, this, [onDismiss = std::move(onDismiss)] {
        if (onDismiss)
            onDismiss();
    });
    row->addWidget(close, 0, Qt::AlignTop);
}

void ThinFallbackCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(warmAt(research_style::fallbackBorderAlpha), 1));
    p.setBrush(warmAt(research_style::fallbackFillAlpha));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::sharedBoxRadius,
                      research_style::sharedBoxRadius);
}

// ---- the research choice ----

ResearchChoiceRow::ResearchChoiceRow(char32_t glyph, const QString &title, const QString &subtitle, bool highlighted,
                                     std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_highlighted(highlighted)
{
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    row->setSpacing(0);
    row->addWidget(
        new ChoiceGlyph(glyph, research_style::choiceTile, research_style::micGlyph, true, highlighted, this), 0,
        Qt::AlignTop);
    row->addSpacing(AppTheme::space16);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    QLabel *name = research_ui::plain(title, research_style::title(), this);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(name);
    QLabel *sub = research_ui::plain(subtitle, research_style::description(), this);
    sub->setAttribute(Qt::WA_TransparentForMouseEvents);
    research_ui::setMuted(sub, &AppTheme::txtSecondary);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    row->addSpacing(AppTheme::space8);
    row->addWidget(new ChoiceGlyph(Glyph::arrowRight, research_style::chevronGlyph, research_style::chevronGlyph, false,
                                   highlighted, this),
                   0, Qt::AlignTop);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

QSize ResearchChoiceRow::sizeHint() const { return layout()->sizeHint(); }
int ResearchChoiceRow::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

void ResearchChoiceRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isHovered() || isDown())
        paintHoverOverlay(p, research_style::boxRadius);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), research_style::boxRadius, this);
}

namespace {
// The clean card box that holds the two rows.
class ChoiceBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        AppTheme::paintDecoration(p, QRectF(rect()), AppTheme::cleanCardDecorationThemed(this));
    }
};
class ChoiceDivider : public QWidget {
public:
    explicit ChoiceDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), withAlpha(AppTheme::bdrLight(this), 0.5));
    }
};
} // namespace

ResearchChoiceCard::ResearchChoiceCard(std::function<void()> onAutomatic, std::function<void()> onInterview,
                                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("researchChoiceCard"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppTheme::space8, 0, 0);
    column->setSpacing(0);
    column->addWidget(research_ui::plain(QStringLiteral("How would you like to fill in your background?"),
                                         research_style::heading(), this));
    column->addSpacing(AppTheme::space8);
    QLabel *lead = research_ui::plain(QStringLiteral("We can look up publicly available information, or you can walk "
                                                     "through a few quick questions yourself."),
                                      research_style::body(), this);
    research_ui::setMuted(lead, &AppTheme::txtSecondary);
    column->addWidget(lead);
    column->addSpacing(AppTheme::space24);
    auto *box = new ChoiceBox(this);
    auto *inner = new QVBoxLayout(box);
    const int pad = research_style::cardPadding;
    inner->setContentsMargins(pad, pad, pad, pad);
    inner->setSpacing(0);
    auto *automatic = new ResearchChoiceRow(
        Glyph::search, QStringLiteral("Look me up automatically"),
        QStringLiteral("We research you from public sources and your connected accounts. You review and edit what we "
                       "find. Takes 2 to 3 minutes."),
        true, std::move(onAutomatic), box);
    automatic->setObjectName(QStringLiteral("choiceAutomatic"));
    inner->addWidget(automatic);
    inner->addSpacing(AppTheme::space12);
    inner->addWidget(new ChoiceDivider(box));
    inner->addSpacing(AppTheme::space12);
    auto *interview = new ResearchChoiceRow(Glyph::pencil, QStringLiteral("I'll tell you myself"),
                                            QStringLiteral("Answer 4 to 6 focused questions. Takes about 2 minutes."),
                                            false, std::move(onInterview), box);
    interview->setObjectName(QStringLiteral("choiceInterview"));
    inner->addWidget(interview);
    inner->addSpacing(AppTheme::space16);
    QLabel *both = research_ui::plain(QStringLiteral("Both paths build the same profile for the engine to work from."),
                                      research_style::description(), box);
    research_ui::setMuted(both, &AppTheme::txtSecondary);
    inner->addWidget(both);
    column->addWidget(box);
    column->addStretch(1);
}

} // namespace solmek
