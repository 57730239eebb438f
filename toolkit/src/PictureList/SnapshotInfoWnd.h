#ifndef KIVUI_SNAPSHOTINFOWND_H
#define KIVUI_SNAPSHOTINFOWND_H

#include "Notice/InformationDlg.h"

#include <QString>

class QTextBrowser;

namespace kivui {

class SnapShotDialog;

// The notice after a snapshot: the picture, its path elided to fit and a
// link that opens the picture's folder, at the bottom right of the screen.
// One notice serves all calls; a double click on it opens the shared
// snapshot preview (SnapShotDialog) on the picture and hides the notice.
class LUMORA_EXPORT SnapshotInfoWnd : public InformationDlg
{
    Q_OBJECT

public:
    explicit SnapshotInfoWnd(QWidget* parent = nullptr);
    ~SnapshotInfoWnd() override;

    // Shows `path` in the shared notice, made on first use and again after
    // it was closed, in the window `parent` belongs to.
    static void ShowInformationAtScreenRightBottom(const QString& path, QWidget* parent = nullptr);
    void SetFilePath(const QString& path);
    QString GetFilePath() const { return m_strFilePath; }

    // The notice and the preview that all callers share (null when there is none).
    static SnapshotInfoWnd* SharedNotice();
    static SnapShotDialog* SharedPreview();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextBrowser* pathBrowser() const;
    // Writes the path, elided to the browser, as the link to its folder.
    void showPathLink();

    QString m_strFilePath;
};

} // namespace kivui

#endif // KIVUI_SNAPSHOTINFOWND_H
