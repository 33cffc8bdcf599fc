#pragma once

#include "kit/elegant_dialog_frame.h"
#include "models/canonical_constituency.h"
#include "models/subject.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class QComboBox;

namespace solmek {

class ElegantCard;
class ElegantTextField;
class ElidedText;
class PrimaryButton;
class ScopeService;
class TextActionButton;

// Names a new subject of one category; closes with the created subject.
class DiscoveredAddDialog : public ElegantDialogFrame {
    Q_OBJECT
public:
    // The add belongs to the session: it goes through even when the dialog or page is gone.
    DiscoveredAddDialog(ScopeService &service, QString category);

    ElegantTextField *field() const { return m_field; }
    PrimaryButton *addButton() const { return m_add; }
    TextActionButton *cancelButton() const { return m_cancel; }
    bool isSubmitting() const { return m_submitting; }

private:
    void submit();
    void setSubmitting(bool submitting);
    static QCoro::Task<void> send(QPointer<DiscoveredAddDialog> dialog, ScopeService *service, QString name,
                                  QString category);

    ScopeService *m_service;
    QString m_category;
    bool m_submitting = false;
    ElegantTextField *m_field = nullptr;
    PrimaryButton *m_add = nullptr;
    TextActionButton *m_cancel = nullptr;
};

// One catalogue entry; a tap picks it.
class ConstituencyCard : public QWidget {
    Q_OBJECT
public:
    ConstituencyCard(const CanonicalConstituency &constituency, QWidget *parent = nullptr);
    const CanonicalConstituency &constituency() const { return m_constituency; }
    QString detailLine() const { return m_detail; }
    // The name over state, district and level joined by " · ", empty parts left out.
    static QString detailFor(const CanonicalConstituency &constituency);

Q_SIGNALS:
    void picked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    CanonicalConstituency m_constituency;
    QString m_detail;
};

// Picks a constituency from the catalogue, or adds a custom one; closes with the created subject.
class CanonicalPickerDialog : public ElegantDialogFrame {
    Q_OBJECT
public:
    CanonicalPickerDialog(ScopeService &service);
    ~CanonicalPickerDialog() override;

    bool isCustomEntry() const { return m_customEntry; }
    bool isLoading() const { return m_searchLoading; }
    bool isSubmitting() const { return m_submitting; }
    QComboBox *countryBox() const { return m_country; }
    ElegantTextField *stateField() const { return m_stateField; }
    ElegantTextField *levelField() const { return m_levelField; }
    ElegantTextField *searchField() const { return m_search; }
    ElegantTextField *customField() const { return m_customName; }
    QList<ConstituencyCard *> cards() const;
    ElidedText *noMatchText() const { return m_noMatch; }
    TextActionButton *addCustomButton() const { return m_addCustom; }
    TextActionButton *backButton() const { return m_back; }
    PrimaryButton *addButton() const { return m_add; }
    TextActionButton *cancelButton() const { return m_cancel; }
    // Builds the result cards for `results` if `sequence` is the newest search; false when stale.
    bool applyResults(quint64 sequence, const QList<CanonicalConstituency> &results);
    quint64 searchSequence() const { return m_sequence; }

private:
    void buildSearch();
    void buildCustom();
    void setMode(bool custom);
    void runSearch();
    void syncResults();
    void pick(const CanonicalConstituency &constituency);
    void submitCustom();
    void setSubmitting(bool submitting);
    static QCoro::Task<void> search(QPointer<CanonicalPickerDialog> dialog, ScopeService *service, quint64 sequence,
                                    QString country, std::optional<QString> state, std::optional<QString> level,
                                    std::optional<QString> query);
    static QCoro::Task<void> add(QPointer<CanonicalPickerDialog> dialog, ScopeService *service,
                                 std::optional<QString> canonicalId, std::optional<QString> name, QString failureLine);

    ScopeService *m_service;
    QString m_countryValue = QStringLiteral("IN");
    std::optional<QString> m_stateFilter;
    std::optional<QString> m_levelFilter;
    bool m_searchLoading = false;
    bool m_customEntry = false;
    bool m_submitting = false;
    quint64 m_sequence = 0;
    QList<CanonicalConstituency> m_results;
    // A search's own object: a newer search deletes the older one, which aborts its request.
    QPointer<QObject> m_searchOwner;

    QWidget *m_searchView = nullptr;
    QWidget *m_customView = nullptr;
    QComboBox *m_country = nullptr;
    ElegantTextField *m_stateField = nullptr;
    ElegantTextField *m_levelField = nullptr;
    ElegantTextField *m_search = nullptr;
    QWidget *m_resultArea = nullptr;
    QWidget *m_spinner = nullptr;
    ElidedText *m_noMatch = nullptr;
    QWidget *m_list = nullptr;
    QWidget *m_listScroll = nullptr;
    ElegantTextField *m_customName = nullptr;
    TextActionButton *m_addCustom = nullptr;
    TextActionButton *m_back = nullptr;
    TextActionButton *m_cancel = nullptr;
    PrimaryButton *m_add = nullptr;
};

// Each shows its dialog over `context`'s window: the created subject, or nothing.
QCoro::Task<std::optional<Subject>> showDiscoveredAddDialog(QWidget *context, ScopeService &service, QString category);
QCoro::Task<std::optional<Subject>> showCanonicalPickerDialog(QWidget *context, ScopeService &service);

} // namespace solmek
