#pragma once

#include "kit/kit_button.h"
#include "models/ad_campaign_metrics.h"
#include "models/analytics/ads_account_results.h"
#include "models/analytics/ads_platform.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace solmek {

class AdsViewModel;

// The banner over a list whose accounts did not all answer: "One account didn't respond" or
// the count, then one line per account.
QWidget *makeAdsErrorBanner(const QStringList &lines, QWidget *parent = nullptr);
// "One account didn't respond", "2 accounts didn't respond".
QString adsErrorTitle(const QStringList &lines);

// The ads of one ad set, as the view model holds them: a skeleton until they are in (asking
// for them after the frame when nobody has), then the banner, the rows or "No ads under this
// audience yet.".
class AdsOfAdSet : public QWidget {
    Q_OBJECT
public:
    AdsOfAdSet(AdsViewModel &ads, AdsPlatform platform, QString adSetId, QString campaignId, QWidget *parent = nullptr);

    bool showsSkeleton() const { return m_face == Face::skeleton; }
    bool showsEmpty() const { return m_face == Face::empty; }
    QList<QWidget *> adRows() const { return m_rows; }

private:
    enum class Face { none, skeleton, empty, list };
    void sync();

    QPointer<AdsViewModel> m_ads;
    AdsPlatform m_platform;
    QString m_adSetId;
    QString m_campaignId;
    QVBoxLayout *m_column = nullptr;
    Face m_face = Face::none;
    std::optional<AdsResult> m_shown;
    bool m_asked = false;
    QList<QWidget *> m_rows;
};

// One audience: its header (name, status, rejection, reach, budget, goal, spend and CTR) is
// one button that shows or hides its ads; the first showing asks for them.
class AdSetRow : public QWidget {
    Q_OBJECT
public:
    AdSetRow(AdsViewModel &ads, AdSet adSet, AdsPlatform platform, QString campaignId, bool expanded,
             QWidget *parent = nullptr);

    const AdSet &adSet() const { return m_adSet; }
    KitButton *header() const { return m_header; }
    bool isExpanded() const { return m_expanded; }
    AdsOfAdSet *ads() const { return m_list; }

Q_SIGNALS:
    void expandedChanged(const QString &adSetId, bool expanded);

private:
    void toggle();
    void apply();

    QPointer<AdsViewModel> m_ads;
    AdSet m_adSet;
    AdsPlatform m_platform;
    QString m_campaignId;
    bool m_expanded = false;
    KitButton *m_header = nullptr;
    QWidget *m_chevron = nullptr;
    QWidget *m_listHolder = nullptr;
    AdsOfAdSet *m_list = nullptr;
};

// "Audiences in this campaign": the campaign's ad sets as the view model holds them, with the
// same loading rule as their ads. Which rows are open is kept by ad set id, so a rebuilt list
// keeps them open.
class AdSetsSection : public QWidget {
    Q_OBJECT
public:
    AdSetsSection(AdsViewModel &ads, AdCampaignMetrics campaign, AdsPlatform platform, QWidget *parent = nullptr);

    bool showsSkeleton() const { return m_face == Face::skeleton; }
    bool showsEmpty() const { return m_face == Face::empty; }
    QList<AdSetRow *> rows() const { return m_rows; }
    QWidget *banner() const { return m_banner; }
    QString emptyText() const;

    static QString emptyTextFor(AdsPlatform platform);

private:
    enum class Face { none, skeleton, empty, list };
    void sync();

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    AdsPlatform m_platform;
    QVBoxLayout *m_column = nullptr;
    Face m_face = Face::none;
    std::optional<AdSetsResult> m_shown;
    bool m_asked = false;
    QSet<QString> m_expanded;
    QList<AdSetRow *> m_rows;
    QWidget *m_banner = nullptr;
};

} // namespace solmek
