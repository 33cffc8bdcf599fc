#pragma once

#include "kit/glyph_button.h"
#include "models/subject.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace solmek {

class ElegantTextField;
class ElidedText;
class PrimaryButton;
class ScopeContextViewModel;
class TextActionButton;

// The singular word of a category in the page's texts (compared upper-cased).
QString operatesCategorySingular(const QString &category);
// "BRANCHS", "CONSTITUENCYS": the word capitalised with "s", always, the whole in capitals.
QString operatesCategoryLabel(const QString &category);
bool operatesIsCanonicalCategory(const QString &category);

struct OperatesGroup {
    QString category;
    QList<Subject> subjects;
};
// Sorted by the lower-cased names' code units, grouped by the exact category in the order of
// each group's first subject.
QList<OperatesGroup> operatesGroups(const QList<Subject> &subjects);

// What a person gave a row: kept by subject id, so a row built again keeps its edit.
struct OperatesSubjectRowState {
    bool editing = false;
    QString text;
    QString shownName; // the name the text was last reset to
};

// One subject: its name, or the rename field while editing.
class OperatesSubjectRow : public QWidget {
    Q_OBJECT
public:
    OperatesSubjectRow(const Subject &subject, OperatesSubjectRowState &state, QWidget *parent = nullptr);

    const Subject &subject() const { return m_subject; }
    ElidedText *nameText() const { return m_name; }
    ElegantTextField *field() const { return m_field; }
    GlyphButton *renameButton() const { return m_rename; }
    GlyphButton *removeButton() const { return m_remove; }
    GlyphButton *saveButton() const { return m_save; }
    GlyphButton *cancelButton() const { return m_cancel; }
    bool isEditing() const { return m_state->editing; }

Q_SIGNALS:
    void renameRequested(const QString &text);
    void removeRequested();

private:
    void sync();
    void commit();

    Subject m_subject;
    OperatesSubjectRowState *m_state;
    ElidedText *m_name = nullptr;
    ElegantTextField *m_field = nullptr;
    GlyphButton *m_rename = nullptr;
    GlyphButton *m_remove = nullptr;
    GlyphButton *m_save = nullptr;
    GlyphButton *m_cancel = nullptr;
};

class OperatesSubjectsPage;
// Joins the reload controls the chrome builds to their page.
struct OperatesReloadLink {
    QPointer<OperatesSubjectsPage> page;
    QList<QPointer<GlyphButton>> pending;
};

// "What you run": the operated subjects of the workspace, grouped by category, with add,
// rename and remove. The list is the scope model's (shared with the scope column).
class OperatesSubjectsPage : public AppScaffold {
    Q_OBJECT
public:
    explicit OperatesSubjectsPage(QWidget *parent = nullptr);
    ~OperatesSubjectsPage() override;

    // The model to show (tests and pictures); otherwise the root's, found when first shown.
    void followScope(ScopeContextViewModel *scope);

    enum class Shown { skeleton, empty, list };
    Shown shown() const;
    bool isLoading() const { return m_loading; }
    QList<OperatesSubjectRow *> rows() const;
    OperatesSubjectRow *rowFor(const QString &id) const;
    QStringList sectionLabels() const;
    QList<TextActionButton *> addAnotherButtons() const;
    PrimaryButton *emptyAddButton() const { return m_emptyAdd; }
    GlyphButton *reloadButton() const { return m_reloadButton; }
    // The top bar's reload control, built by the chrome (again on a width change).
    void attachReloadButton(GlyphButton *button);

Q_SIGNALS:
    void loadingChanged(bool loading);

protected:
    void showEvent(QShowEvent *event) override;

private:
    OperatesSubjectsPage(std::shared_ptr<OperatesReloadLink> link, QWidget *parent);
    void rebuild();
    void reload();
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> openAddFlow(std::optional<QString> category);
    QCoro::Task<void> renameSubject(Subject subject, QString text);
    QCoro::Task<void> removeSubject(Subject subject);

    QPointer<ScopeContextViewModel> m_scope;
    bool m_loading = true;
    QHash<QString, OperatesSubjectRowState> m_rowStates;
    QWidget *m_body = nullptr;
    QWidget *m_content = nullptr;
    PrimaryButton *m_emptyAdd = nullptr;
    QPointer<GlyphButton> m_reloadButton;
};

} // namespace solmek
