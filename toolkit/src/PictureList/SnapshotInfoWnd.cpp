#include "PictureList/SnapshotInfoWnd.h"

#include "Core/FitSize_p.h"
#include "Core/ScreenGeometry_p.h"
#include "Dialogs/WarningDlg.h"
#include "PictureList/PictureFile_p.h"
#include "PictureList/SnapShotDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <cmath>

namespace kivui {

namespace {

// `path` for a browser `width` pixels wide: the file name whole, the folder
// before it given way in its middle to the browser's first line. A file name
// wider than a line wraps onto the next ones.
QString elidedPath(const QFontMetrics& metrics, const QString& path, int width)
{
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return metrics.elidedText(path.left(slash + 1), Qt::ElideMiddle, width) + path.mid(slash + 1);
}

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
    // The notice's height grows where the path needs more lines.
    FitFixedSize(this, -1, height());
    // The link takes the browser's text colour, which a style sheet may
    // change once the notice is polished.
    if (QTextBrowser* browser = pathBrowser())
        browser->installEventFilter(this);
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
    notice->SetFilePath(path);
    // Placed by the size it has once shown: showing fits it to its picture
    // and the lines of its path, and it must not reach below the screen.
    notice->show();
    const QRect area = ScreenAvailableArea(parent);
    if (area.isValid())
        notice->move(ScreenRightBottomPosition(area, notice->size()));
    emit notice->SignalReStartTime();
}

QTextBrowser* SnapshotInfoWnd::pathBrowser() const
{
    return findChild<QTextBrowser*>(QStringLiteral("m_pLabelPath"));
}

void SnapshotInfoWnd::SetFilePath(const QString& path)
{
    m_strFilePath = path;
    showPathLink();

    auto* pictureLabel = findChild<QLabel*>(QStringLiteral("m_pLabelPic"));
    if (!pictureLabel)
        return;
    QPixmap picture;
    if (QFile::exists(path))
        picture = QPixmap::fromImage(PictureFile::Read(path, size()));
    if (picture.isNull())
        picture = QPixmap(QStringLiteral(":images/Import/importStream.png"));
    pictureLabel->setPixmap(picture);
}

void SnapshotInfoWnd::showPathLink()
{
    QTextBrowser* browser = pathBrowser();
    if (!browser)
        return;
    // As the notice's own messages: the path may take more than the form's one line.
    browser->setMaximumHeight(QWIDGETSIZE_MAX);
    // The browser's width is the laid-out one, not that of a notice never shown.
    if (layout())
        layout()->activate();
    browser->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QString& path = m_strFilePath;
    const QString elided = elidedPath(fontMetrics(), path, browser->contentsRect().width() - 8);
    // The part before the last "/"; a path without one stands for itself.
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')));
    const QString href = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
    // The link is what the notice is for: it takes the colour the browser
    // writes text in on its own ground (light on the toolkit's dark sheet,
    // dark on a bare client's white), so it reads in both.
    const QString colour = browser->palette().color(QPalette::Text).name();
    browser->setHtml(QStringLiteral("<a href=\"%1\" style='color: %2;'>%3</a>")
                         .arg(href.toHtmlEscaped(), colour, elided.toHtmlEscaped()));
    // Every line of it shows; the picture above gives way.
    browser->document()->setTextWidth(browser->viewport()->width());
    browser->setFixedHeight(int(std::ceil(browser->document()->size().height())) + 2 * browser->frameWidth());
}

bool SnapshotInfoWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && watched == pathBrowser() && !m_strFilePath.isNull())
        showPathLink();
    return InformationDlg::eventFilter(watched, event);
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
