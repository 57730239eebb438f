#ifndef KIVUI_DIALOGABOUT_H
#define KIVUI_DIALOGABOUT_H

#include "Core/LumoraGlobal.h"

#include <QWidgetAction>

#include <memory>

class QFocusEvent;
namespace Ui {
class AboutClass;
}

namespace kivui {

class Widget;

// An about panel to drop into a menu (typically the system menu), not a
// dialog: a program icon (drawn by the style sheet), a name line, a version
// line ending in the build date, a corner button (for example the user help)
// and up to two link-like buttons at the bottom (for example the licences).
// Programs subclass it, fill in the texts, choose the buttons and connect the
// three click signals. The panel's widget is "AboutDialog_ID_FX_CANNOT_BE_MULTI"
// for the style sheets; its parts keep the object names of the form.
class LUMORA_EXPORT DialogAbout : public QWidgetAction
{
    Q_OBJECT

public:
    explicit DialogAbout(QObject* parent = nullptr);
    ~DialogAbout() override;

    // "Name: " followed by the value.
    void SetNameValue(const QString& value);
    // "Version: " followed by the value.
    void SetVersionValue(const QString& value);
    void SetBtn1Text(const QString& text);
    void SetBtn2Text(const QString& text);
    void setConerText(const QString& text);

    // Show or hide one bottom button. The horizontal line above the buttons
    // stays while either button is shown; the vertical line between them only
    // while both are.
    void setBtn1Visible(bool visible);
    void setBtn2Visible(bool visible);
    // Both bottom buttons and both lines together.
    void setBottomBtnsVisible(bool visible);
    void setConerBtnVisible(bool visible);

    // The panel the menu shows; owned by the action.
    QWidget* getContentWidget() const;

signals:
    void siganlBtn1Clicked();
    void siganlBtn2Clicked();
    void signalConerBtnClicked();

protected:
    // Does nothing; a hook for subclasses.
    virtual void focusOutEvent(QFocusEvent* event);

private:
    void updateLines();

    Widget* m_pContentWidget;
    const std::unique_ptr<Ui::AboutClass> m_pUi;
};

} // namespace kivui

#endif // KIVUI_DIALOGABOUT_H
