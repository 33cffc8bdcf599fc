/*
 * Builds the lists that stand in for a page's own list: placeholder cards and a single notice
 * card. Both hand the list view a row count and a builder callback, which captures its inputs by
 * value so that it does not depend on the caller's arguments staying alive. The cards share one
 * padding.
 */
#include "widgets/kept_list_states.h"

#include "kit/centered_list_view.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "shell/setup_list_page.h"
#include "widgets/kept_list_style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek::kept_list {

namespace {

using Style = KeptListStyle;

// Two rounded bars painted straight onto the widget, with nothing animated; the layout decides the
// width, the height is fixed.
class SkeletonBars : public QWidget {
public:
    explicit SkeletonBars(int lineWidth) : m_lineWidth(lineWidth)
    {
        // Both bars and the gap between them: 18 + 8 + 14 = 40 px.
        setFixedHeight(Style::skeletonTitleHeight + Style::skeletonBarGap + Style::skeletonLineHeight);
        setAccessibleName(QStringLiteral("Loading"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Fetched at each paint rather than stored, so a repaint asks the style for its colours
        // again.
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.skeletonTitle);
        // The bar is cut to the widget's width, so a narrow card still shows its rounded right
        // end.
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

// Wraps a row so that the gap below belongs to the row itself; the last one gets none, which keeps
// the list from ending in extra space. Of three rows, 0 and 1 get 12 px and row 2 gets 0.
QWidget *spaced(QWidget *row, bool last)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, last ? 0 : Style::cardGap);
    layout->addWidget(row);
    return holder;
}

} // namespace

CenteredListView *skeletonList(int count, int lineWidth)
{
    auto *list = new CenteredListView(
        count,
        [count, lineWidth](QWidget *, int index) -> QWidget * {
            return spaced(new ElegantCard(new SkeletonBars(lineWidth), cardPadding()), index + 1 == count);
        },
        SetupListPage::listPadding());
    list->setObjectName(QStringLiteral("keptListSkeleton"));
    list->setAccessibleName(QStringLiteral("Loading"));
    return list;
}

CenteredListView *noticeList(const Notice &notice, const QString &objectName)
{
    auto *list = new CenteredListView(
        1,
        [notice, objectName](QWidget *context, int) -> QWidget * {
            // Resolved inside the builder, where a context widget is at hand to take the style
            // from.
            const Style style = Style::forWidget(context);
            auto *column = new QWidget;
            auto *layout = new QVBoxLayout(column);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(Style::cardGap);
            auto *glyph = new PaintedGlyph(notice.glyph, Style::noticeGlyph,
                                           notice.warning ? style.warning : style.accentFaded, column);
            glyph->setFixedSize(Style::noticeGlyph, Style::noticeGlyph);
            layout->addWidget(glyph, 0, Qt::AlignHCenter);
            auto *heading = new ElidedText(notice.heading, style.noticeHeading, AppTheme::txtPrimary, 0, column);
            heading->setObjectName(objectName + QStringLiteral("Heading"));
            heading->setAlignment(Qt::AlignHCenter);
            layout->addWidget(heading);
            auto *text = new ElidedText(notice.text, style.body, AppTheme::txtSecondary, 0, column);
            text->setObjectName(objectName + QStringLiteral("Text"));
            text->setAlignment(Qt::AlignHCenter);
            layout->addWidget(text);
            // With an empty label no button is made, and `onButton` goes unused.
            if (!notice.buttonLabel.isEmpty()) {
                auto *button = new PrimaryButton(notice.buttonLabel, notice.onButton, column);
                button->setObjectName(objectName + QStringLiteral("Button"));
                layout->addWidget(button, 0, Qt::AlignHCenter);
            }
            auto *card = new ElegantCard(column, cardPadding());
            // The card takes the plain name, its parts and the list a suffixed one: "sources"
            // yields sourcesHeading, sourcesText, sourcesButton and sourcesList.
            card->setObjectName(objectName);
            return card;
        },
        SetupListPage::listPadding());
    list->setObjectName(objectName + QStringLiteral("List"));
    return list;
}

} // namespace solmek::kept_list
