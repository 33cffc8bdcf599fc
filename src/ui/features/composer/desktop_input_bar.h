#pragma once

#include "features/composer/composer_bar_base.h"
#include "platform/file_picker.h"
#include "state/composer_mode.h"

#include <QCoro/QCoroTask>

namespace solmek {

// The composer's writing area on expanded windows: a growing multi-line field over the owner's
// text controller, a tray of attachments that upload as soon as they are picked, an attach
// button and one round button that sends or dictates. Enter sends, Shift+Enter breaks the line.
// On send it hands the trimmed text and the uploaded attachments to the owner and empties itself.
class DesktopInputBar : public ComposerBarBase {
    Q_OBJECT
public:
    enum class AttachAction { upload, pickFromLibrary };

    struct Params : CommonParams {
        int horizontalPadding = 0; // outer inset at the left and the right
        std::function<void()> onPickFromLibrary;
        ComposerMode mode = ComposerMode::youPlusAiRefine;
    };

    explicit DesktopInputBar(Params params, QWidget *parent = nullptr);

    void setMode(ComposerMode mode);
    ComposerMode mode() const { return m_mode; }

    // Opens the file picker and adds what it returns, one file after another; nothing once the
    // tray holds 10.
    QCoro::Task<void> handleAttachment();
    // Adds one picked file and waits for its upload.
    QCoro::Task<void> addPlatformFile(PickedFile file);

    // The file's MIME type by its extension; "application/octet-stream" when unknown.
    static QString mimeFromExt(const QString &fileName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void refresh() override;

private:
    void handleAttachIconPressed();
    QRect frameRect() const;

    int m_horizontalPadding;
    std::function<void()> m_onPickFromLibrary;
    ComposerMode m_mode;
};

} // namespace solmek
