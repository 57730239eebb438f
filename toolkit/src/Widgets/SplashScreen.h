#ifndef KIVUI_SPLASHSCREEN_H
#define KIVUI_SPLASHSCREEN_H

#include "Core/LumoraGlobal.h"

#include <QColor>
#include <QSplashScreen>

namespace kivui {

// A start-up picture that writes a progress message (in the band 235 to 275
// pixels from the top) and a version line (274 to 357) at fixed places,
// 24 pixels in from both sides, whatever the picture's size. Each change
// shows at once, while the application is still busy; a click does not close it.
class LUMORA_EXPORT SplashScreen : public QSplashScreen
{
    Q_OBJECT

public:
    explicit SplashScreen(const QPixmap& pixmap = QPixmap(), Qt::WindowFlags flags = Qt::WindowFlags());
    SplashScreen(QWidget* parent, const QPixmap& pixmap = QPixmap(), Qt::WindowFlags flags = Qt::WindowFlags());
    ~SplashScreen() override;

    // Repaints at once and handles pending events other than user input.
    void SetMessageInfo(const QString& message, Qt::Alignment alignment, const QColor& color);
    void SetVersionInfo(const QString& version);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void drawContents(QPainter* painter) override;

private:
    void showNow();

    QString m_message;
    QString m_version;
    Qt::Alignment m_messageAlignment = Qt::AlignCenter;
    QColor m_messageColor = Qt::black;
};

} // namespace kivui

#endif // KIVUI_SPLASHSCREEN_H
