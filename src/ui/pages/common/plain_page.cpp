/*
 * Supplies the shared page frame in steps: column() installs the layout, addTopBar() appends the
 * bar to it, and the caller then adds the body below.
 */
#include "pages/common/plain_page.h"

#include "theme/app_fonts.h"
#include "theme/styles/page_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace solmek {

namespace {
constexpr int barPaddingPx = 16;
} // namespace

QVBoxLayout *PlainPage::column(QWidget *page)
{
    // A child widget otherwise lets its parent show through, so the fill has to be switched on for
    // the Window colour to appear.
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// Needs column() to have run on the page: the cast near the end is unchecked and relies on a
// QVBoxLayout being there. The bar lands below whatever the column already holds, so call this
// before adding the body.
QLabel *PlainPage::addTopBar(QWidget *page, const QString &title, const QString &titleName, QWidget *leading)
{
    auto *bar = new QWidget(page);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(barPaddingPx, barPaddingPx, barPaddingPx, barPaddingPx);
    if (leading) {
        leading->setParent(bar);
        barLayout->addWidget(leading);
    }
    auto *label = new QLabel(title, bar);
    label->setObjectName(titleName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(PageStyle::forWidget(page).barTitle.applyTo(label->font()));
    // The title takes the remaining width, which keeps a leading control at the left edge.
    barLayout->addWidget(label, 1);
    static_cast<QVBoxLayout *>(page->layout())->addWidget(bar);
    return label;
}

QLabel *PlainPage::glyph(char32_t icon, int px, QWidget *parent)
{
    auto *label = new QLabel(LucideIcon::text(icon), parent);
    label->setObjectName(QStringLiteral("icon"));
    label->setFont(LucideIcon::font(px));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace solmek
