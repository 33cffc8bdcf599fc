/*
 * Builds the cards of the notification settings, the headings above them and the skeleton shown
 * while loading. The cards do not keep an edit themselves: a handler copies the values last handed
 * in, alters one field and emits the complete copy through changed(). Whoever listens has to pass
 * the accepted values back through setValues(), setHours() or setDigest(), since the next edit
 * starts from what those stored. The same setters bring the controls in line with the values and
 * show or hide the parts that depend on a switch.
 */
#include "features/settings/notification_settings_cards.h"

#include "features/settings/notification_settings_parts.h"
#include "features/settings/notification_settings_style.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "kit/shimmer_loader.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek::notification_settings {

namespace {

using Style = NotificationSettingsStyle;

// These two strings are the entries of suppressedChannels: the chips carry them as their channel
// and setHours() looks for them in the list, so both sides have to use the same spelling.
const QString kPush = QStringLiteral("push");
const QString kEmail = QStringLiteral("email");

// The card surface around `inner`, which the calling widget shows as its only child.
QVBoxLayout *cardColumn(QWidget *owner)
{
    // The returned column is the layout of this widget, not of the owner; callers get the widget
    // back with column->parentWidget() and use it as the parent of what they add.
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Style::rowGap);
    const int pad = Style::cardPadding;
    auto *card = new ElegantCard(inner, QMargins(pad, pad, pad, pad), ElegantElevation::standard, owner);
    // The owner must not have a layout yet, because Qt does not replace an existing one.
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    return column;
}

// A title with its switch on one line.
SettingSwitch *titleWithSwitch(QVBoxLayout *column, const QString &title, QWidget *parent)
{
    const Style s = Style::forWidget(parent);
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    // The title takes all the spare width through its stretch of 1, which pushes the switch to the
    // end of the line.
    row->addWidget(new ElidedText(title, s.cardTitle, &AppTheme::txtPrimary, 1, parent), 1, Qt::AlignVCenter);
    auto *toggle = new SettingSwitch(title, parent);
    row->addWidget(toggle, 0, Qt::AlignVCenter);
    column->addLayout(row);
    return toggle;
}

ElidedText *caption(const QString &text, QWidget *parent)
{
    return new ElidedText(text, Style::forWidget(parent).cardText, &AppTheme::txtSecondary, 0, parent);
}

// QTime is invalid for hours outside 0 to 23, so a stored 24 becomes 23:00 and -1 becomes 00:00.
QTime hourTime(int hour) { return QTime(std::clamp(hour, 0, 23), 0); }

} // namespace

// ---- SectionHeading

SectionHeading::SectionHeading(const QString &text, bool withSaving, QWidget *parent) : QWidget(parent), m_text(text)
{
    const Style s = Style::forWidget(this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, Style::headingTop, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new ElidedText(text, s.heading, &AppTheme::txtPrimary, 0, this), 1, Qt::AlignVCenter);
    // Without the indicator m_saving stays null, so setSaving() does nothing and showsSaving() is
    // false.
    if (!withSaving)
        return;
    m_saving = new QWidget(this);
    m_saving->setObjectName(QStringLiteral("notificationSettingsSaving"));
    auto *saving = new QHBoxLayout(m_saving);
    saving->setContentsMargins(0, 0, 0, 0);
    saving->setSpacing(AppTheme::space6);
    auto *spinner = new CircularLoader(m_saving);
    spinner->setFixedSize(Style::spinner, Style::spinner);
    saving->addWidget(spinner, 0, Qt::AlignVCenter);
    saving->addWidget(new ElidedText(QStringLiteral("Saving…"), s.saving, &AppTheme::txtSecondary, 1, m_saving), 0,
                      Qt::AlignVCenter);
    m_saving->hide();
    row->addWidget(m_saving, 0, Qt::AlignVCenter);
}

void SectionHeading::setSaving(bool saving)
{
    if (m_saving)
        m_saving->setVisible(saving);
}

// isHidden() looks at the indicator's own state, while isVisible() would also be false whenever
// the page around it is not on screen.
bool SectionHeading::showsSaving() const { return m_saving && !m_saving->isHidden(); }

// ---- CategoryCard

CategoryPrefs CategoryCard::valuesFor(const NotificationCategoryCatalogEntry &entry, const NotificationPrefs &prefs)
{
    // A stored entry is returned whole and the catalog defaults are not merged into it, so it may
    // come back without a relevance score.
    const auto stored = prefs.categories.constFind(entry.key);
    if (stored != prefs.categories.cend())
        return *stored;
    CategoryPrefs values = entry.defaultChannels;
    // With nothing stored, the catalog's floor is added to its default channels: a default of 60
    // gives a score of 60, no default leaves the score as defaultChannels has it.
    if (entry.defaultMinRelevance)
        values.minRelevanceScore = entry.defaultMinRelevance;
    return values;
}

CategoryCard::CategoryCard(const NotificationCategoryCatalogEntry &entry, QWidget *parent)
    : QWidget(parent), m_key(entry.key), m_label(entry.label), m_defaultMinRelevance(entry.defaultMinRelevance)
{
    setObjectName(QStringLiteral("notificationCategory:") + entry.key);
    const Style s = Style::forWidget(this);
    QVBoxLayout *column = cardColumn(this);
    QWidget *inner = column->parentWidget();
    column->addWidget(new ElidedText(entry.label, s.cardTitle, &AppTheme::txtPrimary, 0, inner));
    if (!entry.description.isEmpty())
        column->addWidget(new ElidedText(entry.description, s.cardText, &AppTheme::txtSecondary, 2, inner));
    column->addSpacing(AppTheme::space4);

    // The member pointer lets one helper build all three rows. The handler inside captures it by
    // value because it runs long after this lambda is gone.
    const auto row = [&](const QString &text, bool CategoryPrefs::*field) {
        auto *channel = new ChannelSwitchRow(text, entry.label + QStringLiteral(": ") + text, inner);
        connect(channel->toggle(), &QAbstractButton::toggled, this, [this, field](bool on) {
            // The other fields travel along unchanged: switching email off emits the same push,
            // inbox and score values as before.
            CategoryPrefs next = m_values;
            next.*field = on;
            Q_EMIT changed(m_key, next);
        });
        column->addWidget(channel);
        return channel;
    };
    m_push = row(QStringLiteral("Send to phone"), &CategoryPrefs::push);
    m_email = row(QStringLiteral("Email me"), &CategoryPrefs::email);
    m_inApp = row(QStringLiteral("Show in my inbox"), &CategoryPrefs::inApp);

    if (entry.breachesQuietHours) {
        m_breach = new BreachCaption(inner);
        column->addWidget(m_breach);
    }
    // A category without a default floor has no slider, even if its stored values contain a score;
    // m_slider is then null.
    if (entry.defaultMinRelevance) {
        column->addSpacing(AppTheme::space4);
        m_slider = new RelevanceSlider(entry.label, inner);
        connect(m_slider, &RelevanceSlider::moved, this, [this](int value) {
            CategoryPrefs next = m_values;
            next.minRelevanceScore = value;
            Q_EMIT changed(m_key, next);
        });
        column->addWidget(m_slider);
    }
}

void CategoryCard::setValues(const CategoryPrefs &values)
{
    // Equal values are skipped, but m_shown lets the first call through even when the values match
    // the initial m_values, as the controls have not been set by then. m_refreshes therefore
    // counts the applied calls, not all of them.
    if (m_shown && values == m_values)
        return;
    m_shown = true;
    // Stored before the controls are touched, so a handler running during the updates below would
    // copy the new values.
    m_values = values;
    ++m_refreshes;
    m_push->toggle()->setOn(values.push);
    m_email->toggle()->setOn(values.email);
    m_inApp->toggle()->setOn(values.inApp);
    // Stored values without a score show the category's default floor.
    const std::optional<int> score = values.minRelevanceScore ? values.minRelevanceScore : m_defaultMinRelevance;
    // The fallback reaches the slider and not m_values: with a default of 40 and no stored score
    // the slider shows 40, yet switching a channel still emits values without a score.
    if (m_slider && score)
        m_slider->setValue(*score);
}

// ---- QuietHoursCard

QuietHoursCard::QuietHoursCard(TimeOfDayPicker &picker, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notificationQuietHours"));
    QVBoxLayout *column = cardColumn(this);
    QWidget *inner = column->parentWidget();
    m_switch = titleWithSwitch(column, QStringLiteral("Quiet hours"), inner);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        QuietHours next = m_hours;
        next.enabled = on;
        Q_EMIT changed(next);
    });
    column->addWidget(caption(QStringLiteral("I'll hold non-urgent notifications during this window."), inner));

    // Groups the times and the chips so that setHours() can hide them in one step; the caption
    // above and the breach note below stay in view when quiet hours are off.
    m_window = new QWidget(inner);
    auto *window = new QVBoxLayout(m_window);
    window->setContentsMargins(0, AppTheme::space4, 0, 0);
    window->setSpacing(Style::rowGap);
    auto *times = new QHBoxLayout;
    times->setSpacing(AppTheme::space12);
    m_from = new TimeField(QStringLiteral("From"), picker, m_window);
    m_until = new TimeField(QStringLiteral("Until"), picker, m_window);
    // Times are held as minutes since midnight: 22:30 is 22 * 60 + 30 = 1350. Start and end are
    // not compared, so a window over midnight, such as 1320 to 420, is passed on as it is.
    const auto minutesOf = [](QTime t) { return t.hour() * 60 + t.minute(); };
    connect(m_from, &TimeField::picked, this, [this, minutesOf](QTime t) {
        QuietHours next = m_hours;
        next.startMinutes = minutesOf(t);
        Q_EMIT changed(next);
    });
    connect(m_until, &TimeField::picked, this, [this, minutesOf](QTime t) {
        QuietHours next = m_hours;
        next.endMinutes = minutesOf(t);
        Q_EMIT changed(next);
    });
    times->addWidget(m_from, 1);
    times->addWidget(m_until, 1);
    window->addLayout(times);
    window->addWidget(caption(QStringLiteral("What stays silent during the window"), m_window));
    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppTheme::space8);
    m_pushChip = new SuppressedChannelChip(QStringLiteral("Phone push"), kPush, m_window);
    m_emailChip = new SuppressedChannelChip(QStringLiteral("Email"), kEmail, m_window);
    for (SuppressedChannelChip *chip : {m_pushChip, m_emailChip}) {
        // The new state of the chip is not used; toggleChannel() decides from the list in m_hours.
        connect(chip, &QAbstractButton::toggled, this, [this, chip] { toggleChannel(chip->channel()); });
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    window->addLayout(chips);
    column->addWidget(m_window);

    m_breach = new BreachCaption(inner);
    column->addWidget(m_breach);
    // Has to come last, as it sets every control created above; it shows the default hours until
    // real ones are handed in.
    setHours(m_hours);
}

void QuietHoursCard::toggleChannel(const QString &channel)
{
    QuietHours next = m_hours;
    // Flips membership in the copy: for a list with only "email", toggling "push" gives both, and
    // toggling it again leaves "email". removeAll() also clears duplicates, so one toggle is
    // enough to free the channel.
    if (next.suppressedChannels.contains(channel))
        next.suppressedChannels.removeAll(channel);
    else
        next.suppressedChannels.append(channel);
    Q_EMIT changed(next);
}

void QuietHoursCard::setHours(const QuietHours &hours)
{
    // Kept in full even when quiet hours are disabled, so the window and channels are still there
    // when the switch is turned on again.
    m_hours = hours;
    m_switch->setOn(hours.enabled);
    m_window->setVisible(hours.enabled);
    m_from->setTime(minutesToTimeOfDay(hours.startMinutes));
    m_until->setTime(minutesToTimeOfDay(hours.endMinutes));
    m_pushChip->setSelected(hours.suppressedChannels.contains(kPush));
    m_emailChip->setSelected(hours.suppressedChannels.contains(kEmail));
}

// ---- DigestCard

DigestCard::DigestCard(TimeOfDayPicker &picker, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notificationDigest"));
    QVBoxLayout *column = cardColumn(this);
    QWidget *inner = column->parentWidget();
    m_switch = titleWithSwitch(column, QStringLiteral("Email digest"), inner);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        DigestPrefs next = m_digest;
        next.emailEnabled = on;
        Q_EMIT changed(next);
    });
    column->addWidget(caption(
        QStringLiteral("A summary of what I've been watching, delivered at the times that work for you."), inner));

    // Holds the three time fields, so that setDigest() can hide them together while the digest is
    // off.
    m_hours = new QWidget(inner);
    auto *hours = new QHBoxLayout(m_hours);
    hours->setContentsMargins(0, AppTheme::space4, 0, 0);
    hours->setSpacing(AppTheme::space12);
    // Builds one field for the hour that the member pointer names, and the handler writes back to
    // that same hour; the other two and the switch keep their values from m_digest.
    const auto field = [&](const QString &name, int DigestPrefs::*hour) {
        auto *time = new TimeField(name, picker, m_hours);
        // Only the hour is kept: the picked minutes are dropped.
        connect(time, &TimeField::picked, this, [this, hour](QTime t) {
            DigestPrefs next = m_digest;
            next.*hour = t.hour();
            Q_EMIT changed(next);
        });
        hours->addWidget(time, 1);
        return time;
    };
    m_morning = field(QStringLiteral("Morning"), &DigestPrefs::morningHour);
    m_midday = field(QStringLiteral("Midday"), &DigestPrefs::middayHour);
    m_evening = field(QStringLiteral("Evening"), &DigestPrefs::eveningHour);
    column->addWidget(m_hours);
    // Needs all three fields to exist, so it follows their creation.
    setDigest(m_digest);
}

void DigestCard::setDigest(const DigestPrefs &digest)
{
    m_digest = digest;
    m_switch->setOn(digest.emailEnabled);
    // Only the display depends on the switch: the hours stay in m_digest and are emitted along
    // with a change of the switch.
    m_hours->setVisible(digest.emailEnabled);
    // Shown on the full hour: after a pick of 8:45 the digest holds 8, and handing it back here
    // sets the field to 8:00.
    m_morning->setTime(hourTime(digest.morningHour));
    m_midday->setTime(hourTime(digest.middayHour));
    m_evening->setTime(hourTime(digest.eveningHour));
}

// ---- skeleton

QWidget *buildSkeleton(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("notificationSettingsLoading"));
    // The placeholder blocks contain no text, so this name is what a screen reader can announce
    // for the loading state.
    view->setAccessibleName(QStringLiteral("Loading your notification settings"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Style::cardGap);
    column->addWidget(new ShimmerLoader(Style::skeletonHeadingWidth, Style::skeletonHeading, AppTheme::radiusSmall,
                                        ShimmerShape::rectangle, {}, view));
    for (int card = 0; card < Style::skeletonCards; ++card) {
        // A fresh widget for each card, since cardColumn() installs a layout on the one it is
        // given. Using the same helper gives the placeholders the padding and row gaps of the real
        // cards.
        auto *box = new QWidget(view);
        QVBoxLayout *lines = cardColumn(box);
        QWidget *inner = lines->parentWidget();
        lines->addWidget(new ShimmerLoader(Style::skeletonTitleWidth, Style::skeletonTitle, AppTheme::radiusSmall,
                                           ShimmerShape::rectangle, {}, inner));
        lines->addWidget(new ShimmerLoader(Style::skeletonTextWidth, Style::skeletonBar, AppTheme::radiusSmall,
                                           ShimmerShape::rectangle, {}, inner));
        for (int row = 0; row < Style::skeletonRows; ++row) {
            auto *line = new QHBoxLayout;
            line->addWidget(new ShimmerLoader(Style::skeletonRowWidth, Style::skeletonBar, AppTheme::radiusSmall,
                                              ShimmerShape::rectangle, {}, inner));
            line->addStretch(1);
            // A radius of half the height rounds the ends fully, giving the block the pill outline
            // of a switch; a height of 24 would give 12.
            line->addWidget(new ShimmerLoader(Style::switchWidth, Style::switchHeight, Style::switchHeight / 2.0,
                                              ShimmerShape::rectangle, {}, inner));
            lines->addLayout(line);
        }
        column->addWidget(box);
    }
    // The parent owns the view; with a null parent the caller has to delete it.
    return view;
}

} // namespace solmek::notification_settings
