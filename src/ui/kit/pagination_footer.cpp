/*
 * Builds a row of page buttons once, from a current page and a page count, and passes a tapped
 * page to a callback. The constructor asks windowedPages() for the entries, then makes a button
 * for a page number and a label for a gap. Each button gets its enabled and selected state when it
 * is made, and its tap closure already holds its target page. Nothing here moves the selection
 * after a tap, so showing another current page takes a new footer.
 */
#include "kit/pagination_footer.h"

#include "kit/elegant_surface_label.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_theme.h"
#include "theme/styles/pagination_style.h"

#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <set>

namespace solmek {

namespace {
constexpr int kFillAnimMs = 200;
const QString kGap = QStringLiteral("\u2026");

TextStyle pageButtonStyle(bool selected)
{
    const PaginationStyle style = PaginationStyle::forWidget();
    return selected ? style.currentPage : style.page;
}
} // namespace

PaginationPageButton::PaginationPageButton(const QString &label, bool enabled, bool selected,
                                           std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_enabled(enabled), m_selected(selected), m_onTap(std::move(onTap))
{
    setText(label);
    setFont(pageButtonStyle(selected).font());
    setEnabled(enabled);
    setCheckable(false);
    setAccessibleName(label);
    if (selected)
        setAccessibleDescription(tr("Current page"));
    // Starts at the end value, so that a selected button shows its tint from the first paint.
    m_fill = selected ? 1 : 0;
    m_fillAnim = new QVariantAnimation(this);
    m_fillAnim->setDuration(kFillAnimMs);
    connect(m_fillAnim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fill = v.toReal();
        update();
    });
    // The current page's button stays enabled and still emits clicked; the isActionable() test is
    // what keeps it from reporting its own page again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isActionable() && m_onTap)
            m_onTap();
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

QColor PaginationPageButton::textColor() const
{
    if (m_selected)
        return AppTheme::toneText(AppTheme::schemePrimary(), this); // the indigo reads on the dark page too
    if (m_enabled)
        return AppTheme::txtPrimary(this);
    return withAlpha(AppTheme::txtTertiary(this), 0.4);
}

QSize PaginationPageButton::sizeHint() const
{
    const TextStyle style = pageButtonStyle(m_selected);
    const QFontMetrics fm(style.font());
    // The font and line height come from the same style that paintEvent() draws with, so the
    // measured width fits the drawn label. A fractional line height is rounded up: 19.2 would
    // count as 20 before the padding.
    return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12,
            int(std::ceil(style.lineHeightPx())) + 2 * AppTheme::space6};
}

void PaginationPageButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_fill > 0) {
        painter.setPen(Qt::NoPen);
        // The tint's opacity scales with m_fill: 0.1 at 1, 0.05 at 0.5.
        painter.setBrush(withAlpha(AppTheme::schemePrimary(), 0.1 * m_fill));
        painter.drawRoundedRect(box, AppTheme::radiusSmall, AppTheme::radiusSmall);
    }
    if (isActionable() && isHovered()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::subtleOverlay(0.05, this));
        painter.drawRoundedRect(box, AppTheme::radiusSmall, AppTheme::radiusSmall);
    }
    painter.setFont(pageButtonStyle(m_selected).font());
    painter.setPen(textColor());
    painter.drawText(box, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, box, AppTheme::radiusSmall, this);
}

// Up to seven pages are all listed, and a count of zero gives an empty list. Beyond that the list
// holds the first page, the last one and up to two neighbours on either side of the current page.
// Page 10 of 20 collects 1, 8 to 12 and 20, and returns 1, 0, 8, 9, 10, 11, 12, 0, 20.
QList<int> PaginationFooter::windowedPages(int currentPage, int totalPages)
{
    QList<int> out;
    if (totalPages <= 7) {
        for (int i = 1; i <= totalPages; ++i)
            out.append(i);
        return out;
    }
    // The set keeps the pages ascending and without duplicates, which the gap test below relies
    // on.
    std::set<int> pages{1, totalPages};
    for (int i = currentPage - 2; i <= currentPage + 2; ++i) {
        // Cuts the window at both ends: for page 1 of 20 the loop tries -1 to 3 and keeps 2 and 3.
        if (i > 1 && i < totalPages)
            pages.insert(i);
    }
    int previous = 0;
    for (int page : pages) {
        // A single skipped page becomes a gap too: page 5 of 20 has 3 after 1, so a gap replaces
        // 2. A previous of 0 means that no page has been written yet.
        if (previous != 0 && page - previous > 1)
            out.append(0);
        out.append(page);
        previous = page;
    }
    return out;
}

PaginationFooter::PaginationFooter(int currentPage, int totalPages, std::function<void(int)> onPageChanged,
                                   QWidget *parent)
    : QWidget(parent)
{
    // With one page or none there is no layout and no button, so prevButton() and nextButton()
    // return null and sizeHint() is zero.
    if (totalPages <= 1) {
        setFixedSize(0, 0);
        return;
    }
    auto *row = new WrapRowLayout(this, AppTheme::space4, AppTheme::space4, Qt::AlignHCenter);
    row->setContentsMargins(AppTheme::space24, AppTheme::space12, AppTheme::space24, AppTheme::space12);
    // Copies the callback and the page into each closure, because the taps come long after the
    // constructor has returned.
    const auto go = [onPageChanged](int page) {
        return [onPageChanged, page] {
            if (onPageChanged)
                onPageChanged(page);
        };
    };
    const auto addButton = [&](const QString &label, bool enabled, bool selected, std::function<void()> tap) {
        auto *button = new PaginationPageButton(label, enabled, selected, std::move(tap));
        m_buttons.append(button);
        m_labels.append(label);
        row->addWidget(button);
    };
    // "Prev" must be added first and "Next" last, since prevButton() and nextButton() take the
    // ends of m_buttons. On page 1 this closure holds page 0, which is never reported because the
    // button is not actionable.
    addButton(QStringLiteral("Prev"), currentPage > 1, false, go(currentPage - 1));
    for (int page : windowedPages(currentPage, totalPages)) {
        if (page == 0) {
            auto *gap = new ElegantSurfaceLabel(kGap, PaginationStyle::forWidget(this).gap,
                                                [](const QWidget *c) { return AppTheme::txtTertiary(c); });
            gap->setContentsMargins(AppTheme::space6, 0, AppTheme::space6, 0);
            gap->setAccessibleName(tr("More pages"));
            // A gap enters m_labels but not m_buttons, so an index into one list does not fit the
            // other.
            m_labels.append(kGap);
            row->addWidget(gap);
            continue;
        }
        const QString label = QString::number(page);
        addButton(label, true, page == currentPage, go(page));
    }
    addButton(QStringLiteral("Next"), currentPage < totalPages, false, go(currentPage + 1));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QStringList PaginationFooter::labels() const { return m_labels; }

QSize PaginationFooter::sizeHint() const { return layout() ? layout()->sizeHint() : QSize(0, 0); }

} // namespace solmek
