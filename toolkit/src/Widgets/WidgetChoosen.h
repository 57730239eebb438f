#ifndef KIVUI_WIDGETCHOOSEN_H
#define KIVUI_WIDGETCHOOSEN_H

#include "Core/LumoraGlobal.h"

#include <QWidget>

class QHBoxLayout;

namespace kivui {

class CWidgetGroup;
class PushButton;

// A chooser strip: a widget group (at most five widgets shown) between a
// previous and a next arrow button, each enabled while the window can move
// that way.
class LUMORA_EXPORT WidgetChoosen : public QWidget
{
    Q_OBJECT

public:
    explicit WidgetChoosen(QWidget* parent = nullptr);
    ~WidgetChoosen() override;

    void AddWidget(QWidget* widget);
    void SetWidgetVisible(QWidget* widget, bool visible);

    CWidgetGroup* group() const;
    PushButton* previousButton() const;
    PushButton* nextButton() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void OnPreviousGroup();
    void OnNextGroup();
    void OnUpdateGroupIndex(int iGroupCnt, int iGroupIndex);

private:
    void updateArrows();

    QHBoxLayout* m_layout;
    PushButton* m_btnPrevious;
    PushButton* m_btnNext;
    CWidgetGroup* m_group;
};

} // namespace kivui

#endif // KIVUI_WIDGETCHOOSEN_H
