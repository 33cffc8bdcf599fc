#pragma once

#include "features/onboarding/substeps/substep_cards.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/kit_button.h"
#include "models/onboarding/onboarding_research_records.h"
#include "models/onboarding/pampering_hook.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QVBoxLayout;
class QVariantAnimation;

namespace solmek {

class TextEditingController;

// The tick, name and tag of a module row: the part a tap toggles, a check box to assistive
// technology named by the name and its tag. A disabled row never shows a tick.
class ModuleRowCheck : public KitButton {
    Q_OBJECT
public:
    explicit ModuleRowCheck(QWidget *parent = nullptr);

    void setEntry(const QString &name, const std::optional<QString> &tag, bool disabled);
    void setPicked(bool picked);
    // 0 (unticked) to 1 (ticked): the box's look follows it while the row animates.
    void setTickProgress(qreal progress);
    bool isPicked() const { return m_picked; }
    // What the box shows: picked and not disabled.
    bool isTicked() const { return m_picked && !m_disabled; }
    bool isEntryDisabled() const { return m_disabled; }
    std::optional<QString> tag() const { return m_tag; }
    QString accessibleText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    std::optional<QString> m_tag;
    bool m_disabled = false;
    bool m_picked = false;
    qreal m_tick = 0;
};

// One capability of the picker: the check, "More info" / "Less" with the description, and for a
// picked entry that needs an assisted set-up the note on which tool the user runs. Its
// background moves over 140 ms between the stripe (or the card) and the picked tint.
class ModuleRow : public QWidget {
    Q_OBJECT
public:
    ModuleRow(const CapabilityEntry &entry, bool disabled, bool striped, TextEditingController *note,
              std::function<void()> onPick, std::function<void()> onExpand, QWidget *parent = nullptr);

    void setPicked(bool picked);
    void setExpanded(bool expanded);
    const CapabilityEntry &entry() const { return m_entry; }
    ModuleRowCheck *check() const { return m_check; }
    TextActionButton *moreButton() const { return m_more; }
    QLabel *descriptionLabel() const { return m_description; }
    QWidget *note() const { return m_note; }
    QLabel *noteExplanationLabel() const { return m_noteExplanation; }
    QPlainTextEdit *noteField() const { return m_noteField; }
    bool isStriped() const { return m_striped; }
    bool isTinted() const { return m_picked && !m_disabled; }
    // The background the row settles on: the picked tint, else the stripe or the card.
    QColor targetBackground() const;

    // The hint and explanation of the assisted-setup note for a category.
    static QString noteQuestion(const std::optional<QString> &category);
    static QString noteExplanation(const std::optional<QString> &category);
    // What the note keeps of a longer text.
    static constexpr int noteLimit = 500;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CapabilityEntry m_entry;
    bool m_disabled = false;
    bool m_striped = false;
    bool m_picked = false;
    qreal m_progress = 0;
    std::function<void()> m_onPick;
    QVariantAnimation *m_anim = nullptr;
    ModuleRowCheck *m_check = nullptr;
    TextActionButton *m_more = nullptr;
    QLabel *m_description = nullptr;
    QWidget *m_note = nullptr;
    QLabel *m_noteExplanation = nullptr;
    QPlainTextEdit *m_noteField = nullptr;
};

// A heading and its rows, in the order they are shown.
struct PickerSection {
    QString heading;
    QList<CapabilityEntry> entries;
};

// The capabilities the assistant takes on: a generated catalogue in four outcome sections and a
// catch-all, pre-ticked as the backend recommends. Continue hands back the ticked ids; entries
// that need an assisted set-up are asked of the team instead (each category once per card).
class ModulePickerCard : public QWidget {
    Q_OBJECT
public:
    ModulePickerCard(SubstepDescriptor descriptor, SubstepCommit onCommit, QWidget *parent = nullptr);
    ~ModulePickerCard() override;

    bool isLoading() const { return m_loading; }
    std::optional<QString> loadError() const { return m_error; }
    const QList<CapabilityEntry> &entries() const { return m_entries; }
    QStringList picked() const { return m_picked; }
    bool isExpanded(const QString &id) const { return m_expanded.contains(id); }
    ModuleRow *row(const QString &id) const { return m_rows.value(id); }
    PrimaryButton *continueButton() const { return m_continue; }
    TextActionButton *retryButton() const { return m_retry; }
    QList<QLabel *> sectionHeaders() const { return m_headers; }

    // The sections to show: pickable or coming-soon entries by outcome group, ranked
    // default-checked, other, coming soon (catalogue order within a rank).
    static QList<PickerSection> sections(const QList<CapabilityEntry> &entries);
    static bool isDisabled(const CapabilityEntry &entry);
    // The descriptor's "pamperingHooks" when it is a list (its map elements), else none.
    static QList<PamperingHook> resolvePamperingHooks(const QJsonObject &config);

private:
    QCoro::Task<void> load();
    void applyCatalog(const QList<CapabilityEntry> &entries);
    void onTogglePick(const CapabilityEntry &entry);
    void onToggleExpand(const CapabilityEntry &entry);
    void handleContinue();
    void rebuild();
    void syncContinue();

    SubstepDescriptor m_descriptor;
    SubstepCommit m_onCommit;
    OnboardingWalkerApi m_api;
    QList<CapabilityEntry> m_entries;
    QStringList m_picked;
    QSet<QString> m_expanded;
    bool m_loading = true;
    std::optional<QString> m_error;
    QHash<QString, TextEditingController *> m_controllers;
    QSet<QString> m_requestedCategories;

    QVBoxLayout *m_root = nullptr;
    QHash<QString, QPointer<ModuleRow>> m_rows;
    QList<QLabel *> m_headers;
    QPointer<PrimaryButton> m_continue;
    QPointer<TextActionButton> m_retry;
};

} // namespace solmek
