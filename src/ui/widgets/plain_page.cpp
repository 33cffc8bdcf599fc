/*
 * Supplies the building blocks of simple routed pages: background and column, top bar, back
 * button, glyph and stored arguments. column() must run before addTopBar(), which appends to the
 * layout it installed. The widgets made here belong to the page through Qt's parent chain, save
 * the back button, which has no parent until a bar takes it.
 */
#include "widgets/plain_page.h"

#include "kit/decorative_glyph.h"
#include "kit/glyph_button.h"
#include "platform/router/url_router.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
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
    page->setAutoFillBackground(true);
    page->setBackgroundRole(QPalette::Window);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QVariantMap PlainPage::keepArguments(QWidget *page, const QVariantMap &arguments)
{
    QVariantMap kept;
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        // An invalid value stands for an absent optional argument; it gets neither an entry nor a
        // property.
        if (!it.value().isValid())
            continue;
        kept.insert(it.key(), it.value());
        // A name the page's class does not declare becomes a dynamic property, readable through
        // property() all the same.
        page->setProperty(it.key().toUtf8().constData(), it.value());
    }
    return kept;
}

QWidget *PlainPage::backButton(QWidget *page)
{
    auto *back = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("backButton"));
    // Hidden explicitly, so showing the page does not reveal it; the page has to call setVisible()
    // itself.
    back->hide();
    // With the page as context, the connection ends when the page is deleted.
    QObject::connect(back, &QAbstractButton::clicked, page, [page] {
        if (UrlRouter *router = UrlRouter::of(page))
            router->pop();
    });
    return back;
}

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
    barLayout->addWidget(label, 1);
    // Relies on the page's layout being the QVBoxLayout from column(); the bar lands after
    // whatever was added before.
    static_cast<QVBoxLayout *>(page->layout())->addWidget(bar);
    return label;
}

QLabel *PlainPage::glyph(char32_t icon, int px, QWidget *parent)
{
    auto *label = new QLabel(LucideIcon::text(icon), parent);
    label->setObjectName(QStringLiteral("icon"));
    DecorativeGlyph::mark(label);
    label->setFont(LucideIcon::font(px));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace solmek
