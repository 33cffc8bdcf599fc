#pragma once

#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "models/playbook_note_entry.h"
#include "services/chat/floating_composer_session.h"
#include "shell/setup_list_page.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

class CoreServices;
class ElegantListControls;
class NoteService;

// The rules the assistant keeps for the user, by kind: searched and filtered in memory, edited in
// place, removed, and a new one started in the floating composer. Reloads quietly when the
// assistant reports changed goals; a save or a removal voids the loads begun before it.
class PlaybooksSetupPage : public SetupListPage {
    Q_OBJECT
public:
    using Buckets = QHash<QString, QList<PlaybookNoteEntry>>;

    static const QString otherKind;
    static const QString loadFailed;
    static const QString addRuleSeed;

    // The eight kinds in the order of the sections and of the category menu.
    static const QStringList &kinds();
    static QString sectionTitle(const QString &kind);
    // The first tag starting "playbook:", or none.
    static std::optional<QString> playbookTag(const Note &note);
    // Its playbook tag when that is one of the seven named kinds, else the catch-all.
    static QString bucketFor(const PlaybookNoteEntry &entry);
    // Each bucket newest update first.
    static Buckets group(const QList<PlaybookNoteEntry> &entries);
    // The kind's rules that pass the category and the search (trimmed, case-insensitive, on the
    // note's title or content).
    static QList<PlaybookNoteEntry> visibleEntries(const Buckets &buckets, const QString &kind,
                                                   const std::optional<QString> &category, const QString &search);
    static QString subjectLabel(const PlaybookNoteEntry &entry);
    // "Valid from 1 Mar 2025 until 31 Mar 2025", "Valid until …", "Valid from …", or empty.
    static QString validityText(const std::optional<QDateTime> &from, const std::optional<QDateTime> &until);
    static QString formatDate(const QDateTime &date);

    explicit PlaybooksSetupPage(CoreServices &services, QWidget *parent = nullptr);

    // The composer "New rule" hands its seed to; the shell's when none is set.
    void setComposer(FloatingComposerSession *composer) { m_composer = composer; }

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &error() const { return m_error; }
    const Buckets &buckets() const { return m_buckets; }
    const std::optional<QString> &editedId() const { return m_editedId; }
    bool isSaving() const { return m_saving; }
    ElegantListControls *controls() const { return m_controls; }
    PrimaryButton *newRuleButton() const { return m_newRule; }
    // The shown edit field, or null.
    ElegantTextField *editField() const { return m_editField; }

private:
    PlaybooksSetupPage(CoreServices &services, ElegantListControls *controls, QWidget *parent);
    static Inputs pageInputs(PlaybooksSetupPage *page, ElegantListControls *controls);
    QCoro::Task<void> load(bool silent = false);
    QCoro::Task<void> save(QString id);
    QCoro::Task<void> remove(QString id);
    void onBus();
    void showState();
    void rebuildList();
    void refreshCategoryPill();
    bool isEmpty() const;
    bool isFiltering() const;
    void summonAddRule();
    void startEditing(const QString &id);
    void cancelEditing();
    void openMenu(QWidget *anchor, const QString &id);
    const PlaybookNoteEntry *find(const QString &id, QString *kind = nullptr) const;
    QWidget *buildItem(int index);
    QWidget *buildSection(const QString &kind);
    QWidget *buildRow(const PlaybookNoteEntry &entry);
    QWidget *buildEditField();
    QWidget *buildEmptyState();

    NoteService &m_notes;
    QPointer<FloatingComposerSession> m_composer;
    ElegantListControls *m_controls = nullptr;
    QPointer<PrimaryButton> m_newRule;
    QPointer<ElegantTextField> m_editField;
    Buckets m_buckets;
    QSet<QString> m_expanded;
    bool m_loading = true;
    std::optional<QString> m_error;
    QString m_search;
    std::optional<QString> m_category;
    std::optional<QString> m_editedId;
    QString m_editText;
    bool m_saving = false;
    int m_seenGoalsTick = 0;
    // Each load takes the next number; a save or removal voids the loads begun before it.
    int m_loadSeq = 0;
    // What the list shows: "" for the empty card, a kind for its section, "-" for the no-match line.
    QStringList m_items;
};

} // namespace solmek
