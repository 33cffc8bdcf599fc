/*
 * Shows a centred flag and caption with the application version beneath them. The brand is read
 * once, at construction, so caption and flag stay as they were built. The version is read at
 * construction and again at each show, and its line is hidden while the string is empty.
 */
#include "features/auth/brand_footer.h"

#include "config/brand_config.h"
#include "features/auth/auth_layout_label.h"
#include "features/auth/auth_layout_style.h"
#include "features/auth/auth_layout_svg.h"
#include "services/app/app_version.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kFlagSize = 16;
constexpr int kFlagGap = 6;
TextStyle captionStyle() { return AuthLayoutStyle::forWidget().footerCaption; }
TextStyle versionStyle() { return AuthLayoutStyle::forWidget().footerVersion; }
} // namespace

QString BrandFooter::captionFor(const QString &brandId)
{
    // The match is exact and case-sensitive, and an empty id falls to the other text. flagAssetFor
    // makes the same test, so a new brand has to be added to both.
    return brandId == QLatin1String("velsaron") ? QStringLiteral("Designed and Built in India")
                                                : QStringLiteral("Designed and Built in the USA");
}

QString BrandFooter::flagAssetFor(const QString &brandId)
{
    return brandId == QLatin1String("velsaron") ? QStringLiteral("assets/icons/flag-india.svg")
                                                : QStringLiteral("assets/icons/flag-usa.svg");
}

BrandFooter::BrandFooter(QWidget *parent) : QWidget(parent)
{
    const QString brand = BrandConfig::effectiveBrand();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    // Makes the layout's minimum the widget's own minimum size, so a parent layout does not
    // squeeze the lines.
    column->setSizeConstraint(QLayout::SetMinimumSize);

    auto *row = new QHBoxLayout;
    row->setSpacing(kFlagGap);
    // Equal stretches on both sides keep flag and caption centred as a pair.
    row->addStretch(1);
    auto *flag = new QLabel(this);
    flag->setFixedSize(kFlagSize, kFlagSize);
    // No tint is passed, so the flag keeps its own colours. It is drawn once, for the pixel ratio
    // at construction.
    flag->setPixmap(
        AuthLayoutSvg::render(flagAssetFor(brand), QSize(kFlagSize, kFlagSize), std::nullopt, devicePixelRatioF()));
    flag->setAccessibleName(QStringLiteral("Flag"));
    row->addWidget(flag);
    m_caption = new AuthLayoutLabel(captionFor(brand), captionStyle(), &AppTheme::txtTertiary, 1.0, this);
    row->addWidget(m_caption);
    row->addStretch(1);
    column->addLayout(row);

    // Full strength: faded to 60 % the version no longer reads on the page.
    m_version = new AuthLayoutLabel(QString(), versionStyle(), &AppTheme::txtTertiary, 1.0, this);
    m_version->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_version);
    refreshVersion();
}

QString BrandFooter::caption() const { return m_caption->text(); }

// isHidden() tells whether the label itself was hidden. isVisible() would also be false while the
// footer's window is not yet shown, and a known version would then read as empty.
QString BrandFooter::versionText() const { return m_version->isHidden() ? QString() : m_version->text(); }

void BrandFooter::refreshVersion()
{
    const QString version = AppVersion::displayString();
    m_version->setText(version);
    m_version->setHidden(version.isEmpty());
}

void BrandFooter::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The version may become known after construction, so it is read again here.
    refreshVersion();
}

} // namespace solmek
