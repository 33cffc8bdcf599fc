#pragma once

#include "app/root_scope.h"
#include "kit/toast_queue.h"
#include "models/ad_campaign_metrics.h"
#include "platform/overlay_host.h"
#include "test_widgets.h"
#include "widgets/day_picker.h"
#include "widgets/time_of_day_picker.h"

#include <QLocale>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

namespace solmek::test::ads {

// Answers every day pick with `answer` at once and keeps what each pick offered.
class FakeDayPicker : public DayPicker {
public:
    QList<DayPickRequest> requests;
    std::optional<QDate> answer;

    QCoro::Task<std::optional<QDate>> pickDay(QWidget *, DayPickRequest request) override
    {
        requests << request;
        const std::optional<QDate> picked = answer;
        co_return picked;
    }
};

struct TimePick {
    QTime initial;
    QString helpText;
};

// Answers every time pick with `answer` at once and keeps what each pick offered.
class FakeTimePicker : public TimeOfDayPicker {
public:
    QList<TimePick> requests;
    std::optional<QTime> answer;

    QCoro::Task<std::optional<QTime>> pickTime(QWidget *, QTime initialTime, QString helpText) override
    {
        requests << TimePick{initialTime, helpText};
        const std::optional<QTime> picked = answer;
        co_return picked;
    }
};

// A window with the root models (so the ads view model) and an overlay host.
struct DialogWindow {
    QWidget host;
    RootScope scope;

    DialogWindow()
    {
        host.resize(900, 900);
        holdRootScope(&host, &scope);
        new QVBoxLayout(&host);
        OverlayHost::install(&host);
        host.show();
    }
    template <typename Dialog>
    Dialog *push(Dialog *dialog)
    {
        OverlayHost::of(&host)->push(dialog);
        return dialog;
    }
    OverlayEntry *top() const { return OverlayHost::of(&host)->topEntry(); }
};

inline AdCampaignMetrics campaign(const QString &platform, const QString &name = QStringLiteral("Spring sale"),
                                  const std::optional<QString> &account = QStringLiteral("act_1"))
{
    AdCampaignMetrics c;
    c.id = QStringLiteral("c 1/x");
    c.name = name;
    c.platform = platform;
    c.adAccountId = account;
    return c;
}

inline QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// Sets the default locale for one test and puts the earlier one back after.
struct LocaleScope {
    QLocale before;
    explicit LocaleScope(const QString &name) { QLocale::setDefault(QLocale(name)); }
    ~LocaleScope() { QLocale::setDefault(before); }
};

} // namespace solmek::test::ads
