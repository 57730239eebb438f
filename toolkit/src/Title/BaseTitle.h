#ifndef KIVUI_BASETITLE_H
#define KIVUI_BASETITLE_H

#include "Core/LumoraGlobal.h"
#include "Title/FancyTitle.h"

#include <QIcon>
#include <QString>

#include <memory>

class QAbstractButton;
class QBoxLayout;
namespace Ui {
class BaseTitle;
}

namespace kivui {

// The dialog title bar: application button, title text, a row for extra
// buttons, then option, minimise, maximise and close buttons, each shown or
// hidden per flag. It acts on nothing itself: a click on a button is only
// reported, and the owner (usually kivui::BaseDialog) decides what happens.
class LUMORA_EXPORT BaseTitle : public FancyTitle
{
    Q_OBJECT
    Q_PROPERTY(bool appButtonShow READ appButtonShow WRITE setAppButtonShow NOTIFY signalAppButtonShowChanged)
    Q_PROPERTY(
        bool optionButtonShow READ optionButtonShow WRITE setOptionButtonShow NOTIFY signalOptionButtonShowChanged)
    Q_PROPERTY(bool minButtonShow READ minButtonShow WRITE setMinButtonShow NOTIFY signalMinButtonShowChanged)
    Q_PROPERTY(bool maxButtonShow READ maxButtonShow WRITE setMaxButtonShow NOTIFY signalMaxButtonShowChanged)
    Q_PROPERTY(bool closeButtonShow READ closeButtonShow WRITE setCloseButtonShow NOTIFY signalCloseButtonShowChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY signalTitleChanged)

public:
    // The flags show (and enable) or hide (and disable) the application,
    // option, minimise, maximise and close buttons.
    BaseTitle(bool showApp, bool showOption, bool showMin, bool showMax, bool showClose, QWidget* parent = nullptr);
    explicit BaseTitle(QWidget* parent = nullptr);
    ~BaseTitle() override;

    // True while the button is on screen and enabled: false for every button
    // while the title itself is not shown.
    bool appButtonShow() const;
    bool optionButtonShow() const;
    bool minButtonShow() const;
    bool maxButtonShow() const;
    bool closeButtonShow() const;

    QString title() const;

    // Takes every item out of `layout` and deletes the items, not their widgets.
    void clearLayout(QBoxLayout* layout);

signals:
    // Emitted by the setters with the value given, also when nothing changed.
    void signalAppButtonShowChanged(bool showIt);
    void signalOptionButtonShowChanged(bool showIt);
    void signalMinButtonShowChanged(bool showIt);
    void signalMaxButtonShowChanged(bool showIt);
    void signalCloseButtonShowChanged(bool showIt);
    void signalTitleChanged(const QString& title);
    void signalAppButtonClicked();
    void signalOptionButtonClicked();
    void signalMinButtonClicked();
    void signalMaxButtonClicked();
    void signalCloseButtonClicked();

public slots:
    void setAppButtonShow(bool showIt);
    void setOptionButtonShow(bool showIt);
    void setMinButtonShow(bool showIt);
    void setMaxButtonShow(bool showIt);
    void setCloseButtonShow(bool showIt);
    // Appends `btn` to the extra buttons, left of the option button; the
    // title becomes its parent.
    void addCustomButton(QAbstractButton* btn);
    void setTitle(const QString& title);
    void setTitleIcon(const QIcon& icon);

private:
    const std::unique_ptr<Ui::BaseTitle> ui;
};

} // namespace kivui

#endif // KIVUI_BASETITLE_H
