#pragma once

#include <QObject>

namespace solmek {

// Process-wide change counters that tell list pages their records changed elsewhere.
// A counter's value means nothing by itself; listeners compare it with the last one seen.
class EntityRefreshBus : public QObject {
    Q_OBJECT
    Q_PROPERTY(int goalsTick READ goalsTick NOTIFY changed)
    Q_PROPERTY(int sourceAdaptersTick READ sourceAdaptersTick NOTIFY changed)
    Q_PROPERTY(int subjectsTick READ subjectsTick NOTIFY changed)
    Q_PROPERTY(int notesTick READ notesTick NOTIFY changed)
public:
    static EntityRefreshBus *instance();

    int goalsTick() const { return m_goalsTick; }
    int sourceAdaptersTick() const { return m_sourceAdaptersTick; }
    int subjectsTick() const { return m_subjectsTick; }
    // The notes page follows this one; nothing raises it yet (the notes pages reload themselves
    // after their own changes).
    int notesTick() const { return m_notesTick; }

    void notifyGoalsChanged();
    void notifySourceAdaptersChanged();
    void notifySubjectsChanged();

Q_SIGNALS:
    // Listeners run synchronously, in the order they connected.
    void changed();

private:
    EntityRefreshBus() = default;
    int m_goalsTick = 0;
    int m_sourceAdaptersTick = 0;
    int m_subjectsTick = 0;
    int m_notesTick = 0;
};

} // namespace solmek
