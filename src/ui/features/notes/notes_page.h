#pragma once

#include "kit/list_page_frame.h"
#include "models/entity_records.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace solmek {

class CoreServices;
class ElidedText;
class NoteCard;
class PageSearchField;
class PollClock;
class PrimaryButton;
class ScreenContextRegistrar;

// The user's notes: searched on the server a moment after the last key, paged, opened, written
// anew, and deleted several at once in a selection mode that a held press starts.
class NotesPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int pageSize = 25;
    static constexpr int searchDelayMs = 350;

    explicit NotesPage(CoreServices &services, QWidget *parent = nullptr);
    // Time (the search delay) from `clock`, which outlives the page.
    NotesPage(CoreServices &services, PollClock &clock, QWidget *parent = nullptr);
    ~NotesPage() override;

    // ---- state, as shown ----
    QString title() const;
    const QString &typedQuery() const { return m_typed; }
    const QString &appliedQuery() const { return m_applied; }
    // The list's identity: it starts again from page 1 whenever this changes.
    QString listKey() const;
    bool inSelectionMode() const { return m_selectionMode; }
    const QSet<QString> &selectedIds() const { return m_selected; }
    bool isDeleting() const { return m_deleting; }
    const ListModel<Note> &model() const { return *m_model; }
    ListPageFrame *frame() const { return m_frame; }
    PageSearchField *searchField() const { return m_search; }
    ElidedText *emptyTitle() const { return m_emptyTitle; }
    ElidedText *emptyLine() const { return m_emptyLine; }
    PrimaryButton *createButton() const { return m_create; }
    // The cards built so far, in order.
    QList<NoteCard *> cards() const;

    // ---- what the user does ----
    void refreshNotes();
    void leaveSelection();
    QCoro::Task<void> deleteSelectedNotes();
    void dismissKeyboard();

Q_SIGNALS:
    void searchFocusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    NotesPage(CoreServices &services, PollClock &clock, HideKeyboardAction keyboard, QWidget *parent);

    QWidget *buildSearch();
    ListPageFrame *buildFrame();
    QWidget *buildEmptyState();
    void onSearchChanged(const QString &text);
    void applySearch();
    void showEmptyTexts();
    void onItemsChanged();
    void onBus();
    void select(const QString &id);
    void toggle(const QString &id);
    void showSelection();
    void showChrome();
    void open(const QString &location);
    void openNote(const Note &note);
    bool isSearchFocused() const { return m_searchFocused; }

    CoreServices &m_services;
    PollClock &m_clock;
    HideKeyboardAction m_keyboard;
    ListModel<Note> *m_model = nullptr;
    QString m_typed;
    QString m_applied;
    int m_version = 0;
    int m_debounceGeneration = 0;
    std::unique_ptr<QObject> m_debounce;
    QSet<QString> m_selected;
    bool m_selectionMode = false;
    bool m_deleting = false;
    bool m_searchFocused = false;
    QString m_shownTitle;

    QWidget *m_body = nullptr;
    PageSearchField *m_search = nullptr;
    ListPageFrame *m_frame = nullptr;
    ElidedText *m_emptyTitle = nullptr;
    ElidedText *m_emptyLine = nullptr;
    PrimaryButton *m_create = nullptr;
    ScreenContextRegistrar *m_context = nullptr;
};

} // namespace solmek
