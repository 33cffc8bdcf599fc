/*
 * Builds a stack of titled sections of which one shows its body, and shares the height among them.
 * Each section becomes a header and a scroll box, with a divider before all but the first. A
 * header reports a tap by its index; the group works out the new open index and pushes it to every
 * header and box, so the open state is decided in one place. The height limit for the bodies is
 * worked out again after a rebuild, a tap and a resize.
 */
#include "features/dashboard/tile_accordion.h"

#include "features/dashboard/dashboard_accessible.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

TileSectionHeader::TileSectionHeader(const TileSection &section, bool open, QWidget *parent)
    : PressableWidget(parent), m_subtitle(section.subtitle), m_tint(section.tint)
{
    markDashboardAccessible(this, QAccessible::Button);
    setAccessibleName(section.title);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(new ElidedText(section.title, AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, 1, this));
    m_summary = new ElidedText(m_subtitle.value_or(QString()).trimmed(), AppTheme::labelSmall(),
                               &AppTheme::txtSecondary, 1, this);
    texts->addWidget(m_summary);
    row->addLayout(texts, 1);
    // The chevron is a button of its own that takes its clicks itself, so it is wired to the same
    // signal as a press on the header. It takes no focus, which leaves the header as the single
    // tab stop.
    m_chevron = new GlyphButton(Glyph::chevronDown, section.title, this);
    m_chevron->setGlyphSize(16);
    m_chevron->setFocusPolicy(Qt::NoFocus);
    connect(m_chevron, &GlyphButton::clicked, this, &TileSectionHeader::tapped);
    row->addWidget(m_chevron, 0, Qt::AlignVCenter);
    // Comes last because it writes to the summary and the chevron, which must exist by then.
    setOpen(open);
}

void TileSectionHeader::press() { Q_EMIT tapped(); }

void TileSectionHeader::setOpen(bool open)
{
    m_open = open;
    // The summary only while closed, and only when there is one.
    m_summary->setVisible(!open && m_subtitle && !m_subtitle->trimmed().isEmpty());
    m_chevron->setGlyph(open ? Glyph::chevronUp : Glyph::chevronDown);
    // Follows the visible summary: a closed section describes itself with it, an open one has no
    // description.
    setAccessibleDescription(open ? QString() : m_subtitle.value_or(QString()).trimmed());
    setDashboardExpanded(this, open);
}

void TileSectionHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_tint) {
        p.setPen(Qt::NoPen);
        p.setBrush(*m_tint);
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusControl, AppTheme::radiusControl);
    }
    if (hasFocus())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl, this);
}

TileAccordionGroup::TileAccordionGroup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tileAccordion"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

// Each section is charged one header of 56, and the rest goes to the open body. With 400 and three
// sections that is 400 - 168 = 232. With 250 the rest would be 82, so the minimum of 120 applies;
// with 100 the outer limit wins and the result is 100.
int TileAccordionGroup::bodyBudget(int available, int sections)
{
    return std::min(available, std::max(minimumBodyHeight, available - headerBudget * sections));
}

// Tapping the open section falls back to the first, so a tap never closes everything: tapping
// section 0 while it is open leaves it open.
int TileAccordionGroup::openAfterTap(int open, int index) { return index == open ? 0 : index; }

void TileAccordionGroup::setSections(QList<TileSection> sections)
{
    // The old bodies go with their scroll boxes; the new ones are reparented below.
    for (const Built &built : std::as_const(m_built)) {
        // Deleting a scroll box deletes the body it holds, so a caller must not keep using a body
        // it passed in earlier. The first section has no divider, and deleting null does nothing.
        delete built.header;
        delete built.divider;
        delete built.scroll;
    }
    m_built.clear();
    // Clears what the deleted widgets leave in the layout, such as the stretch, which would
    // otherwise pile up with each new list.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    m_sections = std::move(sections);
    // The open section is kept by position, not by title: index 2 survives a new list of three,
    // but falls back to 0 with a list of two.
    if (m_sections.isEmpty())
        m_open = -1;
    else if (m_open < 0 || m_open >= m_sections.size())
        m_open = 0;
    rebuild();
}

void TileAccordionGroup::tapHeader(int index)
{
    if (index < 0 || index >= m_sections.size())
        return;
    m_open = openAfterTap(m_open, index);
    // Every section is set from the one index, so the section that was open closes in the same
    // pass.
    for (int i = 0; i < m_built.size(); ++i) {
        m_built.at(i).header->setOpen(i == m_open);
        m_built.at(i).scroll->setVisible(i == m_open);
    }
    applyBudget();
}

// Expects an empty layout, an empty m_built and an open index that fits the sections; setSections
// sets up all three before the call.
void TileAccordionGroup::rebuild()
{
    for (int i = 0; i < m_sections.size(); ++i) {
        const TileSection &section = m_sections.at(i);
        Built built;
        if (i > 0) {
            built.divider = new QWidget(this);
            built.divider->setFixedHeight(1);
            built.divider->setAutoFillBackground(true);
            QPalette p = built.divider->palette();
            p.setColor(QPalette::Window, AppTheme::bdrLight(this));
            built.divider->setPalette(p);
            m_layout->addWidget(built.divider);
        }
        built.header = new TileSectionHeader(section, i == m_open, this);
        // The index is captured by value and stays right because the headers are replaced together
        // with the list.
        connect(built.header, &TileSectionHeader::tapped, this, [this, i] { tapHeader(i); });
        m_layout->addWidget(built.header);
        built.scroll = new QScrollArea(this);
        built.scroll->setFrameShape(QFrame::NoFrame);
        built.scroll->setWidgetResizable(true);
        built.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        built.scroll->setAutoFillBackground(false);
        built.scroll->viewport()->setAutoFillBackground(false);
        // The scroll box takes ownership of the body. setWidget also turns on the body's
        // background fill, so the fill can be switched off only afterwards. A section without a
        // body keeps an empty box.
        if (section.body) {
            built.scroll->setWidget(section.body);
            // The tile's card shows through (the scroll area fills what it holds).
            section.body->setAutoFillBackground(false);
        }
        built.scroll->setVisible(i == m_open);
        m_layout->addWidget(built.scroll);
        // The headers after the first section sit at the bottom of the tile.
        if (i == 0)
            m_layout->addStretch(1);
        m_built.append(built);
    }
    applyBudget();
}

void TileAccordionGroup::applyBudget()
{
    // The budget is a maximum, so a short body may take less. Closed boxes get it too, and so have
    // the right limit when they open.
    const int budget = bodyBudget(height(), int(m_sections.size()));
    for (const Built &built : std::as_const(m_built))
        built.scroll->setMaximumHeight(std::max(0, budget));
}

void TileAccordionGroup::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyBudget();
}

} // namespace solmek
