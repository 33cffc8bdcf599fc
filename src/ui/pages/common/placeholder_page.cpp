#include "pages/common/placeholder_page.h"

#include "pages/common/page_scaffold.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace {
// Metrics of the page until the kit's app bar and type scale take over.
constexpr int iconPx = 100;
constexpr int iconGapPx = 20;
constexpr int headlineMediumPx = 28;
} // namespace

PlaceholderPage::PlaceholderPage(const QString &title, char32_t icon, const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_title(title), m_icon(icon)
{
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        // An invalid value counts as absent: it gets neither a map entry nor a property. An entry
        // "id" with the value "42" ends up in both.
        if (!it.value().isValid())
            continue;
        m_arguments.insert(it.key(), it.value());
        setProperty(it.key().toUtf8().constData(), it.value());
    }

    QVBoxLayout *layout = PageScaffold::column(this);
    PageScaffold::addTopBar(this, title, QStringLiteral("appBarTitle"));
    // This stretch and the equal one after the headline share the spare height, so with 300 px
    // left over the block has 150 px above and below it.
    layout->addStretch(1);
    layout->addWidget(PageScaffold::glyph(icon, iconPx, this));
    layout->addSpacing(iconGapPx);

    auto *headline = new QLabel(title, this);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setTextFormat(Qt::PlainText);
    QFont headlineFont = headline->font();
    headlineFont.setPixelSize(headlineMediumPx);
    headline->setFont(headlineFont);
    headline->setAlignment(Qt::AlignCenter);
    layout->addWidget(headline);
    layout->addStretch(1);
}

} // namespace solmek
