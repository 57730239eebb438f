#include "ComboBox/PathComboBox.h"

#include "ComboBox/ComboPopupGeometry_p.h"
#include "Core/LumoraLogging_p.h"
#include "LineEdit/MultiStateLineEdit.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kivui {

namespace {

// The width of the press zone at the right end that opens the chooser. It
// is the arrow of the toolkit's skin; some styles draw a narrower arrow, so
// the zone is tested here rather than by the style.
constexpr int kArrowZoneWidth = 23;

QStringList desktopFileDialog(QWidget* parent, QFileDialog::FileMode mode, const QString& caption,
    const QString& startPath, const QString& filter)
{
    switch (mode) {
    case QFileDialog::AnyFile:
        return QStringList(QFileDialog::getSaveFileName(parent, caption, startPath, filter));
    case QFileDialog::ExistingFile:
        return QStringList(QFileDialog::getOpenFileName(parent, caption, startPath, filter));
    case QFileDialog::Directory:
        return QStringList(QFileDialog::getExistingDirectory(parent, caption, startPath, QFileDialog::ShowDirsOnly));
    case QFileDialog::ExistingFiles:
        return QFileDialog::getOpenFileNames(parent, caption, startPath, filter);
    default:
        return QStringList();
    }
}

PathComboBox::FileDialogFunction& fileDialogFunction()
{
    static PathComboBox::FileDialogFunction function;
    return function;
}

// A single chooser answers with one path, empty when cancelled.
bool isCancelled(const QStringList& paths)
{
    return paths.isEmpty() || (paths.size() == 1 && paths.first().isEmpty());
}

} // namespace

PathComboBox::PathComboBox(QWidget* parent)
    : QComboBox(parent)
{
    auto* edit = new MultiStateLineEdit(this);
    setLineEdit(edit);
    edit->setObjectName(QStringLiteral("PathComboBox_LineEdit"));
    // The path comes after the box is shown: it asks for its width then too.
    FollowEntriesWidth(this);
}

PathComboBox::~PathComboBox() = default;

QSize PathComboBox::sizeHint() const
{
    return QComboBox::sizeHint() + QSize(ComboEditChrome(this), 0);
}

QSize PathComboBox::minimumSizeHint() const
{
    // Qt takes the least size by the same measure as the size hint but
    // measures it once (again only when the style changes): entries that
    // shrank would keep the box as wide as they were.
    return QComboBox::sizeHint();
}

void PathComboBox::SetFileMode(QFileDialog::FileMode mode)
{
    m_enumFileMode = mode;
    setToolTip(currentText());
}

void PathComboBox::SetTitle(const QString& title)
{
    m_strTitle = title;
}

void PathComboBox::SetFilter(const QString& filter)
{
    m_strFilter = filter;
}

void PathComboBox::SetDirectory(const QString& directory)
{
    m_strDirectory = directory;
}

void PathComboBox::SetFileDialogFunction(FileDialogFunction function)
{
    fileDialogFunction() = std::move(function);
}

void PathComboBox::showPopup()
{
    const bool knownMode = m_enumFileMode == QFileDialog::AnyFile || m_enumFileMode == QFileDialog::ExistingFile
        || m_enumFileMode == QFileDialog::Directory || m_enumFileMode == QFileDialog::ExistingFiles;
    if (!knownMode) {
        qCDebug(lcViews) << "PathComboBox: no chooser for file mode" << m_enumFileMode;
        return;
    }
    if (m_enumFileMode == QFileDialog::Directory && m_strTitle.isEmpty())
        m_strTitle = tr("Select Directory");

    const QString startPath = currentText().isEmpty() ? m_strDirectory : currentText();
    const FileDialogFunction& function = fileDialogFunction();
    QStringList paths = function ? function(this, m_enumFileMode, m_strTitle, startPath, m_strFilter)
                                 : desktopFileDialog(this, m_enumFileMode, m_strTitle, startPath, m_strFilter);
    if (isCancelled(paths))
        return;

    if (m_enumFileMode == QFileDialog::Directory) {
        QString directory = QDir::fromNativeSeparators(paths.first());
        if (!directory.endsWith(QLatin1Char('/')))
            directory += QLatin1Char('/');
        paths = QStringList(directory);
    }
    showPaths(paths, m_enumFileMode != QFileDialog::ExistingFiles);
}

void PathComboBox::showPaths(const QStringList& paths, bool setToolTipToPath)
{
    clear();
    for (const QString& path : paths)
        addItem(path);
    if (setToolTipToPath)
        setToolTip(paths.first());
}

void PathComboBox::mousePressEvent(QMouseEvent* event)
{
    // Only the arrow zone opens the chooser; the rest of the box is the path text.
    if (event->pos().x() < width() - kArrowZoneWidth)
        return;
    if (event->button() == Qt::LeftButton)
        showPopup();
}

void PathComboBox::keyPressEvent(QKeyEvent* event)
{
    // Space is dropped: it neither types into the path nor opens the chooser.
    if (event->key() == Qt::Key_Space && lineEdit())
        return;
    QComboBox::keyPressEvent(event);
}

} // namespace kivui
