#pragma once

#include <QPointer>

namespace solmek {

class CircularLoader;
class PrimaryButton;

// The busy look of a dialog's "Save": while a change runs its label gives way to a small white
// ring, the button keeping its width so the row does not jump. The dialog ignores presses meanwhile.
class SaveBusyRing {
public:
    explicit SaveBusyRing(PrimaryButton *save);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

private:
    QPointer<PrimaryButton> m_save;
    CircularLoader *m_ring = nullptr;
    bool m_busy = false;
};

} // namespace solmek
