#ifndef KIV_DESKTOPSERVICES_H
#define KIV_DESKTOPSERVICES_H

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kiv {

// The program's doors to the desktop: opening a file or folder with the
// desktop's handler, and the file choosers. Each goes through a replaceable
// function so that tests (and other front ends) answer in place of a person.
class DesktopServices
{
public:
    using OpenUrlFunction = std::function<bool(const QUrl& url)>;
    using FileNameFunction = std::function<QString(
        QWidget* parent, const QString& caption, const QString& directory, const QString& filter)>;

    // Opens a local file or folder with the desktop. False when it does not
    // exist, or when the desktop could not open it. Desktop launchers report
    // success as soon as they start, even for a file that is not there, so the
    // existence is checked here.
    static bool openLocalPath(const QString& path);
    // QDesktopServices::openUrl unless replaced.
    static bool openUrl(const QUrl& url);
    // QFileDialog::getSaveFileName / getOpenFileName unless replaced; an empty
    // text when the user cancelled.
    static QString getSaveFileName(
        QWidget* parent, const QString& caption, const QString& directory, const QString& filter);
    static QString getOpenFileName(
        QWidget* parent, const QString& caption, const QString& directory, const QString& filter);

    // An empty function restores the desktop's own.
    static void setOpenUrlFunction(OpenUrlFunction function);
    static void setSaveFileNameFunction(FileNameFunction function);
    static void setOpenFileNameFunction(FileNameFunction function);
};

} // namespace kiv

#endif // KIV_DESKTOPSERVICES_H
