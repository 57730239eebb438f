/*
 * Routes opening paths and URLs, and the file choosers, through three process-wide replaceable
 * functions, each held in a function-local static. Every call uses its function when one is set
 * and otherwise falls back to QDesktopServices or QFileDialog. The setters move a new function
 * into the static.
 */
#include "Services/DesktopServices.h"
#include "StovixLogging.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QtDebug>

namespace kiv {
namespace {

// Built on first use and empty until a setter fills it.
DesktopServices::OpenUrlFunction& openUrlFunction()
{
    static DesktopServices::OpenUrlFunction function;
    return function;
}

DesktopServices::FileNameFunction& saveFileNameFunction()
{
    static DesktopServices::FileNameFunction function;
    return function;
}

DesktopServices::FileNameFunction& openFileNameFunction()
{
    static DesktopServices::FileNameFunction function;
    return function;
}

} // namespace

// A path that does not exist is logged and never reaches openUrl or its replacement.
bool DesktopServices::openLocalPath(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        qCWarning(lcStovixServices).noquote() << "nothing to open at" << path;
        return false;
    }
    return openUrl(QUrl::fromLocalFile(path));
}

bool DesktopServices::openUrl(const QUrl& url)
{
    // A std::function tests true only when it holds a target, so an unset or cleared one falls
    // through to the desktop's own.
    if (const OpenUrlFunction& function = openUrlFunction())
        return function(url);
    return QDesktopServices::openUrl(url);
}

QString DesktopServices::getSaveFileName(
    QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (const FileNameFunction& function = saveFileNameFunction())
        return function(parent, caption, directory, filter);
    return QFileDialog::getSaveFileName(parent, caption, directory, filter);
}

QString DesktopServices::getOpenFileName(
    QWidget* parent, const QString& caption, const QString& directory, const QString& filter)
{
    if (const FileNameFunction& function = openFileNameFunction())
        return function(parent, caption, directory, filter);
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

void DesktopServices::setOpenUrlFunction(OpenUrlFunction function)
{
    openUrlFunction() = std::move(function);
}

void DesktopServices::setSaveFileNameFunction(FileNameFunction function)
{
    saveFileNameFunction() = std::move(function);
}

void DesktopServices::setOpenFileNameFunction(FileNameFunction function)
{
    openFileNameFunction() = std::move(function);
}

} // namespace kiv
