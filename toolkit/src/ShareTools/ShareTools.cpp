/*
 * Free functions for layouts, styles, list widgets, codecs, files and rectangles, plus three
 * helpers whose operator<< forwards to the matching free function and returns the helper so
 * arguments can be chained. File failures are logged on lcShareTools and reported as a null array
 * or false.
 */
#include "ShareTools/ShareTools.h"

#include "Core/LumoraLogging_p.h"
#include "Data/WholeFile_p.h"
#include "ShareTools/LayoutFunction.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFileInfo>
#include <QListWidget>
#include <QRectF>
#include <QStyle>
#include <QTextCodec>
#include <QWidget>

namespace ShareTools {

ShareLayoutClearner& ShareLayoutClearner::clearLayoutRealize(QBoxLayout* layout)
{
    // Returning *this lets clearLayout() << a << b clear a, then b.
    clearLayout(layout);
    return *this;
}

ShareStyleReloader& ShareStyleReloader::reloadStyleRealize(QWidget* widget)
{
    reloadStyle(widget);
    return *this;
}

MessgaeDebugger& MessgaeDebugger::debugMessageRealize(const QString& message)
{
    debugMessage(message);
    return *this;
}

// A fixed scale of 1.0, whatever the screen.
double dpi()
{
    return 1.0;
}

void clearLayout(QBoxLayout* layout)
{
    // The assertion only acts in debug builds; in release a null layout reaches RemoveAllItem,
    // which does nothing with it.
    Q_ASSERT_X(layout != nullptr, "src/ShareTools/ShareTools", "layout != NULL");
    kivui::LayoutFunction::RemoveAllItem(layout);
}

ShareLayoutClearner clearLayout()
{
    return ShareLayoutClearner();
}

void reloadStyle(QWidget* w)
{
    Q_ASSERT_X(w != nullptr, "src/ShareTools/ShareTools", "w != NULL");
    // In release builds the assertion is compiled out, so a null widget is stopped here instead.
    if (!w)
        return;
    QStyle* style = w->style();
    style->unpolish(w);
    style->polish(w);
}

ShareStyleReloader reloadStyle()
{
    return ShareStyleReloader();
}

void debugMessage(const QString& message)
{
    Q_UNUSED(message)
}

MessgaeDebugger debugMessage()
{
    return MessgaeDebugger();
}

void addWidgetToListWidget(QListWidget* list, QWidget* widget, QListWidgetItem* item)
{
    // A null widget still adds a plain item; only a null list or item adds nothing.
    if (!list || !item)
        return;
    list->addItem(item);
    if (widget)
        list->setItemWidget(item, widget);
}

bool getListItemFromWidget(QListWidget* list, QWidget* widget, QListWidgetItem** item)
{
    QListWidgetItem* found = nullptr;
    if (list && widget) {
        // The loop stops at the first row whose item widget matches.
        for (int row = 0; row < list->count() && !found; ++row) {
            QListWidgetItem* candidate = list->item(row);
            if (list->itemWidget(candidate) == widget)
                found = candidate;
        }
    }
    if (item)
        *item = found;
    return found != nullptr;
}

quint64 getPointerAddress(void* pointer)
{
    // Goes through quintptr, the integer as wide as a pointer, then widens to 64 bits.
    return quint64(reinterpret_cast<quintptr>(pointer));
}

// Qt 5 knows no codec named "System"; the locale's codec is what it meant.
QString decodeFromSytemEncode(const QByteArray& data)
{
    return QTextCodec::codecForLocale()->toUnicode(data);
}

QByteArray encodeToSytemCodec(const QString& text)
{
    return QTextCodec::codecForLocale()->fromUnicode(text);
}

QByteArray getFileContent(const QString& path)
{
    // Checked before opening so that a missing file and one that fails to open log different
    // messages.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qCWarning(kivui::lcShareTools).noquote() << "ERROR, File" << path << "Not Exists !";
        return QByteArray();
    }
    QByteArray content;
    QString error;
    // Text mode turns \r\n line ends into \n.
    if (!kivui::WholeFile::read(path, &content, &error, kivui::WholeFile::DefaultReadLimit, QIODevice::Text)) {
        qCWarning(kivui::lcShareTools).noquote() << "ERROR, File" << path << "Open Failure !" << error;
        return QByteArray();
    }
    return content;
}

bool saveFileContent(const QString& path, const QByteArray& data)
{
    // A missing file is refused, so saving never creates one.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        qCWarning(kivui::lcShareTools).noquote() << "ERROR, File" << path << "Not Exists !";
        return false;
    }
    // Written beside the file and renamed into place, so that a failure keeps
    // the old content; in place only where the folder takes no new file.
    QString error;
    switch (kivui::WholeFile::write(path, data, &error, kivui::WholeFile::AtomicOrInPlace)) {
    case kivui::WholeFile::Written:
        return true;
    case kivui::WholeFile::NotReplaceable:
    case kivui::WholeFile::OpenFailed:
        qCWarning(kivui::lcShareTools).noquote() << "ERROR, File" << path << "Open Failure !" << error;
        return false;
    case kivui::WholeFile::WriteFailed:
        // A failed write, and any result not listed, falls through to the write-failure log.
        break;
    }
    qCWarning(kivui::lcShareTools).noquote() << "ERROR, File" << path << "Write Failure !" << error;
    return false;
}

bool rectIn(const QRectF& rect, const QPointF& point)
{
    // The negative tolerance admits points just outside: x 0, width 10 and point x 10.00005 give
    // 10 - 10.00005 = -0.00005, above -0.0001, so the point counts as inside.
    constexpr double tolerance = -0.0001;
    return point.x() - rect.x() > tolerance && rect.x() + rect.width() - point.x() > tolerance
        && rect.y() + rect.height() - point.y() > tolerance && point.y() - rect.y() > tolerance;
}

} // namespace ShareTools
