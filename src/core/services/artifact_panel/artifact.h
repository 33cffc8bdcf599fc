#pragma once

#include <QObject>
#include <QString>

namespace solmek {

// Everything the artifact panel can show. Listeners connect to changed(); dispose() releases what
// the artifact owns and its listeners, once. The panel controller owns every artifact.
class Artifact : public QObject {
    Q_OBJECT
public:
    ~Artifact() override;

    // The kind word of the format ("csv", "pdf" …).
    virtual QString kind() const = 0;
    // A second call does nothing.
    void dispose();
    bool isDisposed() const { return m_disposed; }
    // Told when the panel is hidden or shown again.
    virtual void onVisibilityChanged(bool visible);

Q_SIGNALS:
    void changed();

protected:
    explicit Artifact(QObject *parent = nullptr);
    // Tells the listeners, unless the artifact was disposed.
    void notifyListeners();
    // Releases what the subclass owns; runs once, before the listeners are dropped.
    virtual void disposeResources() {}

private:
    bool m_disposed = false;
};

} // namespace solmek
