#include "widgets/placeholder_page.h"

#include "platform/router/url_router.h"
#include "theme/app_fonts.h"
#include "theme/styles/page_style.h"
#include "widgets/plain_page.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace {
// Metrics of the page until the kit's app bar and type scale take over.
constexpr int iconPx = 100;
constexpr int iconGapPx = 20;
} // namespace

PlaceholderPage::PlaceholderPage(const QString &title, char32_t icon, const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_title(title), m_icon(icon)
{
    m_arguments = PlainPage::keepArguments(this, arguments);

    QVBoxLayout *layout = PlainPage::column(this);
    QWidget *back = PlainPage::backButton(this);
    m_back = back;
    // addTopBar() returns the title label; its parent is the bar itself, which replaceTopBar()
    // needs.
    m_topBar = PlainPage::addTopBar(this, title, QStringLiteral("appBarTitle"), back)->parentWidget();
    layout->addStretch(1);
    layout->addWidget(PlainPage::glyph(icon, iconPx, this));
    layout->addSpacing(iconGapPx);

    auto *headline = new QLabel(title, this);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setTextFormat(Qt::PlainText);
    headline->setFont(PageStyle::forWidget(this).placeholderHeadline.applyTo(headline->font()));
    headline->setAlignment(Qt::AlignCenter);
    layout->addWidget(headline);
    layout->addStretch(1);
}

void PlaceholderPage::replaceTopBar(QWidget *bar)
{
    // The cast holds because PlainPage::column() gave the page a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    const int at = column->indexOf(m_topBar);
    // The old bar is hidden, not deleted: m_back is its child and showEvent() still uses it.
    m_topBar->hide();
    bar->setParent(this);
    column->insertWidget(at, bar);
    m_topBar = bar;
}

void PlaceholderPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const UrlRouter *router = UrlRouter::of(this);
    // Asked anew on each show, as the router's history may have changed since the last one.
    m_back->setVisible(router && router->canPop());
}

} // namespace solmek
