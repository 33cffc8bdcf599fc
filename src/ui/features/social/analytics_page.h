#pragma once

#include "kit/kit_button.h"
#include "models/screen_snapshot.h"
#include "shell/app_scaffold.h"
#include "view_models/analytics_view_model.h"

#include <QList>

#include <optional>

namespace solmek {

class CoreServices;
class ScreenContextRegistrar;
class SocialSection;

// One range of the analytics page's selector: read as a radio button, the chosen one filled.
class AnalyticsRangePill : public KitButton {
    Q_OBJECT
public:
    AnalyticsRangePill(TimeRange range, QWidget *parent = nullptr);

    TimeRange range() const { return m_range; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TimeRange m_range;
    bool m_selected = false;
};

// How the user's connected social accounts are doing over a chosen range: four totals, the
// follower growth and one card per account. It loads "1M" as it opens and again at every
// range pill and at F5 while the figures show; closing it drops what is still on the way.
class AnalyticsPage : public AppScaffold {
    Q_OBJECT
public:
    explicit AnalyticsPage(CoreServices &services, QWidget *parent = nullptr);
    ~AnalyticsPage() override;

    AnalyticsViewModel *viewModel() const { return m_model; }
    const QList<AnalyticsRangePill *> &rangePills() const { return m_pills; }
    SocialSection *section() const { return m_section; }

    // "analytics.social": the range, the totals once there are some, and every account.
    std::optional<ScreenSnapshot> buildScreenSnapshot() const;

private:
    void followRange();

    AnalyticsViewModel *m_model = nullptr;
    SocialSection *m_section = nullptr;
    QList<AnalyticsRangePill *> m_pills;
    ScreenContextRegistrar *m_context = nullptr;
};

} // namespace solmek
