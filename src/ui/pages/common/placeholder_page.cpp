#include "pages/common/placeholder_page.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace {
// Metrics of the page until the kit's app bar and type scale take over.
constexpr int iconPx = 100;
constexpr int iconGapPx = 20;
constexpr int headlineMediumPx = 28;
constexpr int barTitlePx = 20;
constexpr int barPaddingPx = 16;
const QString iconFamily = QStringLiteral("Lucide200");
} // namespace

PlaceholderPage::PlaceholderPage(const QString &title, char32_t icon, const QVariantMap &arguments, QWidget *parent)
    : QWidget(parent), m_title(title), m_icon(icon)
{
    for (auto it = arguments.cbegin(); it != arguments.cend(); ++it) {
        if (!it.value().isValid())
            continue;
        m_arguments.insert(it.key(), it.value());
        setProperty(it.key().toUtf8().constData(), it.value());
    }

    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(barPaddingPx, barPaddingPx, barPaddingPx, barPaddingPx);
    auto *barTitle = new QLabel(title, bar);
    barTitle->setObjectName(QStringLiteral("appBarTitle"));
    barTitle->setTextFormat(Qt::PlainText);
    QFont barFont = barTitle->font();
    barFont.setPixelSize(barTitlePx);
    barTitle->setFont(barFont);
    barLayout->addWidget(barTitle, 1);
    layout->addWidget(bar);

    layout->addStretch(1);
    auto *glyph = new QLabel(QString::fromUcs4(&icon, 1), this);
    glyph->setObjectName(QStringLiteral("icon"));
    QFont glyphFont(iconFamily);
    glyphFont.setPixelSize(iconPx);
    glyph->setFont(glyphFont);
    glyph->setAlignment(Qt::AlignCenter);
    layout->addWidget(glyph);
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
