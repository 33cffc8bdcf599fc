#include "features/onboarding/onboarding_skeleton.h"

#include "kit/shimmer_loader.h"
#include "theme/app_theme.h"

#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr qreal kTitleHeight = 28;
constexpr qreal kTitleWidth = 260;
constexpr qreal kLineHeight = 16;
constexpr qreal kLineWidth = 340;
constexpr qreal kBlockHeight = 72;
constexpr int kBlocks = 3;
} // namespace

OnboardingSkeleton::OnboardingSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("onboardingSkeleton"));
    setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ShimmerLoader(kTitleWidth, kTitleHeight, AppTheme::radiusSmall), 0, Qt::AlignLeft);
    column->addWidget(new ShimmerLoader(kLineWidth, kLineHeight, AppTheme::radiusSmall), 0, Qt::AlignLeft);
    column->addSpacing(AppTheme::space12);
    for (int i = 0; i < kBlocks; ++i)
        column->addWidget(new ShimmerLoader(std::nullopt, kBlockHeight, AppTheme::radiusControl));
}

} // namespace solmek
