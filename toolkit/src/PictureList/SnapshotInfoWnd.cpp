#include "PictureList/SnapshotInfoWnd.h"

#include "Core/ScreenGeometry.h"
#include "Dialogs/WarningDlg.h"
#include "PictureList/PictureFile.h"
#include "PictureList/SnapShotDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace kivui {

namespace {

QPointer<SnapshotInfoWnd>& sharedNotice()
{
    static QPointer<SnapshotInfoWnd> notice;
    return notice;
}

QPointer<SnapShotDialog>& sharedPreview()
{
    static QPointer<SnapShotDialog> preview;
    return preview;
}

// Windows without a parent window are deleted with the application.
void deleteSharedWindows()
{
    delete sharedPreview().data();
    delete sharedNotice().data();
}

void deleteWithApplication()
{
    static const bool registered = (qAddPostRoutine(deleteSharedWindows), true);
    Q_UNUSED(registered)
}

} // namespace

SnapshotInfoWnd::SnapshotInfoWnd(QWidget* parent)
    : InformationDlg(parent)
{
    SetPixLabelVisible(true);
    SetTextLabelOpenExternalLinks(true);
    SetPageChangeVisible(false);
}

SnapshotInfoWnd::~SnapshotInfoWnd() = default;

SnapshotInfoWnd* SnapshotInfoWnd::SharedNotice()
{
    return sharedNotice().data();
}

SnapShotDialog* SnapshotInfoWnd::SharedPreview()
{
    return sharedPreview().data();
}

void SnapshotInfoWnd::ShowInformationAtScreenRightBottom(const QString& path, QWidget* parent)
{
    QWidget* window = GetParent(parent);
    QPointer<SnapshotInfoWnd>& notice = sharedNotice();
    if (notice) {
        notice->setParent(window, Qt::ToolTip | Qt::FramelessWindowHint);
    } else {
        deleteWithApplication();
        notice = new SnapshotInfoWnd(window);
        notice->setAttribute(Qt::WA_DeleteOnClose);
    }
    const QRect area = ScreenAvailableArea(parent);
    if (area.isValid())
        notice->move(ScreenRightBottomPosition(area, notice->size()));
    notice->SetFilePath(path);
    notice->show();
    emit notice->SignalReStartTime();
}

void SnapshotInfoWnd::SetFilePath(const QString& path)
{
    m_strFilePath = path;
    // The notice's own form: the path browser and the picture label.
    auto* browser = findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
    auto* pictureLabel = findChild<QLabel*>(QStringLiteral("m_pLabelPic"));
    if (!browser || !pictureLabel)
        return;
    // As the notice's own messages: the path may take more than the form's one line.
    browser->setMaximumHeight(QWIDGETSIZE_MAX);
    const QString elided
        = fontMetrics().elidedText(path, Qt::ElideRight, browser->contentsRect().width() - 8, Qt::TextShowMnemonic);
    // The part before the last "/"; a path without one stands for itself.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    const QString href = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    browser->setHtml(QStringLiteral("<a href=\"%1\" style='color: rgb(255, 255, 255);'>%2</a>")
                         .arg(href.toHtmlEscaped(), elided.toHtmlEscaped()));

    QPixmap picture;
    if (QFile::exists(path))
        picture = QPixmap::fromImage(PictureFile::Read(path, size()));
    if (picture.isNull())
        picture = QPixmap(QStringLiteral(":images/Import/importStream.png"));
    pictureLabel->setPixmap(picture);
}

void SnapshotInfoWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    QPointer<SnapShotDialog>& preview = sharedPreview();
    if (!preview) {
        deleteWithApplication();
        preview = new SnapShotDialog(parentWidget());
    }
    preview->SetSnapFile(m_strFilePath);
    preview->show();
    hide();
    InformationDlg::mouseDoubleClickEvent(event);
}

} // namespace kivui
