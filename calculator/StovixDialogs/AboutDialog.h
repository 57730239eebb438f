#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include "About/DialogAbout.h"

#include <memory>

namespace kivui {
class BaseDialog;
}

// The calculator's about panel for its system menu: name, version with the
// build date, a corner button that opens the user manual and a bottom button
// that opens the folder of open-source licences. While one of its hints is
// open it asks its owner to cover the window (signalCover / signalDiscover).
class AboutDialog : public kivui::DialogAbout
{
    Q_OBJECT

public:
    explicit AboutDialog(QObject* parent = nullptr);
    ~AboutDialog() override;

    // The file or folder the help opens for a language: "help.pdf" of the
    // program folder for English and Chinese, the program folder otherwise.
    static QString helpPath(unsigned int language);
    static QString licensePath();
    // `path` as a hint shows it: native separators, and a line may break
    // after each of them but a leading one, and nowhere else (not at the
    // blanks and hyphens of a folder name).
    static QString wrappablePath(const QString& path);
    // `path` with `count` folders taken out of its middle and "…" in their
    // place; the first folder and the file or folder name stay.
    static QString elidedPath(const QString& path, int count);
    // The hint that shows `message` with its "%1" replaced by `path`: it grows
    // to show the path whole, within `room`; where that is too small, folders
    // of the path's middle give way.
    static std::unique_ptr<kivui::BaseDialog> createPathHint(
        const QString& message, const QString& path, const QSize& room);

signals:
    void signalCover();
    void signalDiscover();

public slots:
    // True when the desktop opened the manual.
    bool onGetHelp();
    void onGetOpenSourceLicense();

private:
    // Shows `message` over the window whose menu holds the panel (over the
    // screen when there is none), under that window's cover.
    void showHint(const QString& message);
    // Shows createPathHint's hint, within the room of the owner's screen.
    void showPathHint(const QString& message, const QString& path);
    void runHint(kivui::BaseDialog* hint);
    // The window of the menu that holds the panel; null while none does.
    QWidget* ownerWindow() const;
    void refreshAction();
};

#endif // ABOUTDIALOG_H
