#ifndef KIV_TOOLSAPPLICATION_H
#define KIV_TOOLSAPPLICATION_H

#include "Services/FontConfigWarmUp.h"
#include "SingleApplication/QtSingleApplication.h"

#include <QList>
#include <QRect>
#include <QString>

class QFont;

namespace kiv {

// The program's application object: one instance per user, and the whole
// start-up before any window exists.
class ToolsApplication : public SharedTools::QtSingleApplication
{
    Q_OBJECT

public:
    // `applicationId` names the per-user single-instance channel.
    ToolsApplication(const QString& applicationId, int& argc, char** argv);
    ~ToolsApplication() override;

    // Settings, application font, skin, widget style and style sheets, text
    // codec, translators and locale; then the single-instance and screen
    // checks, and the window icon. False when another instance runs (after
    // its hint) or when the screen is small and the user declines to start:
    // the caller then builds no window.
    bool initialize();

    // Whether some screen is at least 1024 pixels wide and some screen (the
    // same or another) at least 768 high; the screens' geometries are given.
    static bool legalResolution(const QList<QRect>& screenGeometries);
    // The same over the screens of this session.
    bool legalResolution() const;

    // Codec, translators and locale: the part of the start-up that hands
    // the older toolkit its set-up.
    void initializeGuiToolkit();
    // Nothing to release: the managers and the skin live for the whole run.
    void release();
    void releaseGuiToolkit();

    // Application font changes never reach the widgets, which keep the fonts
    // they were built with. Widgets other than line edits that carry a tool
    // tip show it, or their own text (or current text) when it is empty;
    // markup shows as written except in a label that shows rich text.
    bool notify(QObject* receiver, QEvent* event) override;

    // The program's font of `family`, 12 points, antialiased sans serif.
    static QFont programFont(const QString& family);
    // The style sheet of the program: every sheet of the older toolkit's
    // folder, in name order, followed by the program's own.
    static QString programStyleSheet();

private:
    void loadConfigFile();
    void loadFont();
    void loadSkin();
    void loadStyle();
    void loadTranslator();
    void showAlreadyRunningHint();
    bool askToStartOnSmallScreen();

    // Started with the application object, so the system fonts are known by
    // the time the first window measures a text.
    FontConfigWarmUp m_fontConfigWarmUp;
};

} // namespace kiv

#endif // KIV_TOOLSAPPLICATION_H
