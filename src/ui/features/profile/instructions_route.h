#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class QStackedLayout;

namespace solmek {

class InstructionsPage;

// "/profile/instructions/:key": loads the prompt named by the key through the JSON cache, then
// shows its editor, whose "Save" stores the text under that key and stays. Of several saves only
// the newest one's answer becomes the route's text.
class InstructionsRoute : public QWidget {
    Q_OBJECT
public:
    explicit InstructionsRoute(const QString &key, QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    // The editor once the text is known, else null.
    InstructionsPage *currentPage() const;

    // The editor's title for a prompt key; an unknown key is its own.
    static QString titleFor(const QString &key);

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> save(QString text);
    void show(const QString &text);

    QString m_key;
    QStackedLayout *m_stack = nullptr;
    QPointer<InstructionsPage> m_page;
    quint64 m_saves = 0;
    quint64 m_appliedSave = 0;
};

} // namespace solmek
