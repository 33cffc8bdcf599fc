/*
 * Builds the widgets a list page shows in place of its rows: cards with painted bars while
 * loading, and a single card with a glyph, two texts and an optional button for an empty list or a
 * failure. Both kinds go through placed(), which repeats the frame's row geometry, so the caller
 * must pass the same options the frame itself gets. errorView() wraps notice() in a callable that
 * the frame runs later with the failure text and a retry function. The returned views have no
 * parent until the caller places them.
 */
#include "kit/list_page_cards.h"

#include "kit/centered_on_desktop.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"
#include "theme/styles/list_cards_style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek::list_page_cards {

namespace {

using Style = ListCardsStyle;

// Paints both bars itself instead of using child widgets and looks its colours up at each paint,
// so a theme change needs no more than update().
class SkeletonBars : public QWidget {
public:
    explicit SkeletonBars(int lineWidth) : m_lineWidth(lineWidth)
    {
        // The same sum the painting uses: a title bar of 18 px, a gap of 8 and a line of 14 make
        // 40 px. The width is left to the layout.
        setFixedHeight(Style::skeletonTitleHeight + Style::skeletonBarGap + Style::skeletonLineHeight);
        setAccessibleName(QStringLiteral("Loading"));
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.skeletonTitle);
        // The bar gives way to a narrow widget: at a width of 150 px, a 220 px bar is drawn 150 px
        // wide and keeps its rounded right end.
        p.drawRoundedRect(QRectF(0, 0, std::min(Style::skeletonTitleWidth, width()), Style::skeletonTitleHeight),
                          Style::skeletonRadius, Style::skeletonRadius);
        p.setBrush(style.skeletonLine);
        p.drawRoundedRect(QRectF(0, Style::skeletonTitleHeight + Style::skeletonBarGap, std::min(m_lineWidth, width()),
                                 Style::skeletonLineHeight),
                          Style::skeletonRadius, Style::skeletonRadius);
    }

private:
    int m_lineWidth;
};

QMargins cardPadding() { return {Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding}; }

// `column` at the width the frame gives its rows, at the top of the view.
QWidget *placed(QWidget *column, const ListPageFrame::Options &rows)
{
    auto *view = new QWidget;
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(rows.padding);
    layout->setSpacing(0);
    // A sidePadding of 24 with a left and right padding of 16 leaves a side of 8, since the layout
    // margins already take 16 from each edge. Where the padding exceeds the side room, the result
    // stops at 0.
    if (rows.maxRowWidth > 0) {
        // The frame measures the side room from its own edges, this view inside its padding.
        const int side = std::max(0, rows.sidePadding - (rows.padding.left() + rows.padding.right()) / 2);
        layout->addWidget(new CenteredOnDesktop(column, rows.maxRowWidth, side));
    } else {
        layout->addWidget(column);
    }
    // Takes the spare height, so that a few cards keep their own height at the top instead of
    // being spread over the view.
    layout->addStretch(1);
    return view;
}

} // namespace

QWidget *skeleton(int count, int lineWidth, const ListPageFrame::Options &rows)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Style::cardGap);
    for (int i = 0; i < count; ++i)
        layout->addWidget(new ElegantCard(new SkeletonBars(lineWidth), cardPadding()));
    QWidget *view = placed(column, rows);
    view->setObjectName(QStringLiteral("listPageCardsSkeleton"));
    view->setAccessibleName(QStringLiteral("Loading"));
    return view;
}

QWidget *notice(const Notice &notice, const QString &objectName, const ListPageFrame::Options &rows)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Style::cardGap);
    // Copies the flag rather than referring to the notice: the theme connection below keeps this
    // function after notice() has returned, when the caller's struct may be gone.
    const auto glyphColor = [warning = notice.warning](const QWidget *context) {
        const Style style = Style::forWidget(context);
        return warning ? style.warning : style.accentFaded;
    };
    auto *glyph = new PaintedGlyph(notice.glyph, Style::noticeGlyph, glyphColor(column), column);
    glyph->setFixedSize(Style::noticeGlyph, Style::noticeGlyph);
    // The glyph is given a finished colour, so it needs a new one at each theme change. With the
    // glyph as context, the connection ends when the glyph is destroyed.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, glyph,
                     [glyph, glyphColor] { glyph->setColor(glyphColor(glyph)); });
    layout->addWidget(glyph, 0, Qt::AlignHCenter);
    const Style style = Style::forWidget(column);
    auto *heading = new ElidedText(notice.heading, style.noticeHeading, AppTheme::txtPrimary, 0, column);
    heading->setObjectName(objectName + QStringLiteral("Heading"));
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    auto *text = new ElidedText(notice.text, style.body, AppTheme::txtSecondary, 0, column);
    text->setObjectName(objectName + QStringLiteral("Text"));
    text->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    // The label alone decides: when it is empty, onButton is not used even if it is set.
    if (!notice.buttonLabel.isEmpty()) {
        auto *button = new PrimaryButton(notice.buttonLabel, notice.onButton, column);
        button->setObjectName(objectName + QStringLiteral("Button"));
        layout->addWidget(button, 0, Qt::AlignHCenter);
    }
    auto *card = new ElegantCard(column, cardPadding());
    card->setObjectName(objectName);
    QWidget *view = placed(card, rows);
    view->setObjectName(objectName + QStringLiteral("View"));
    return view;
}

ListPageFrame::ErrorViewBuilder errorView(const QString &heading, const QString &buttonLabel, const QString &objectName,
                                          const ListPageFrame::Options &rows)
{
    // Captures by value because the frame calls the builder after errorView() has returned, and
    // may call it again for a later failure.
    return [heading, buttonLabel, objectName, rows](const QString &failure, std::function<void()> retry) {
        Notice shown;
        shown.glyph = Glyph::alertTriangle;
        shown.warning = true;
        shown.heading = heading;
        shown.text = failure;
        shown.buttonLabel = buttonLabel;
        shown.onButton = std::move(retry);
        return notice(shown, objectName, rows);
    };
}

} // namespace solmek::list_page_cards
