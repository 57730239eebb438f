#ifndef KIVUI_CUSTOMTOOLBOXPRIVATE_P_H
#define KIVUI_CUSTOMTOOLBOXPRIVATE_P_H

#include <QList>
#include <QObject>

class QVBoxLayout;
class QWidget;

namespace kivui {

class CToolBoxButton;
class CustomToolBox;

// The page list, the layout and the slot work of kivui::CustomToolBox.
// Owned by the tool box; it has no QObject parent.
class CustomToolBoxPrivate : public QObject
{
    Q_OBJECT

public:
    struct Page
    {
        // Owned: deleted when the page goes.
        CToolBoxButton* button = nullptr;
        // In the tool box's widget tree while the page exists.
        QWidget* widget = nullptr;

        bool operator==(const Page& other) const { return widget == other.widget; }
    };

    explicit CustomToolBoxPrivate(CustomToolBox* toolBox);
    ~CustomToolBoxPrivate() override;

    // Null when absent.
    const Page* GetPage(QWidget* widget) const;
    Page* GetPage(int index);
    const Page* GetPage(int index) const;

    // Gives every title button the window background role again.
    void UpdateToolBox();
    // A new layout holding, page by page, the title button and the widget.
    void Relayout();
    void OnButtonClicked();
    void OnWidgetDestroyed(QObject* object);

    CustomToolBox* const q;
    QList<Page> pageList;
    QVBoxLayout* layout = nullptr;

private:
    static QVBoxLayout* newLayout(QWidget* toolBox);
};

} // namespace kivui

#endif // KIVUI_CUSTOMTOOLBOXPRIVATE_P_H
